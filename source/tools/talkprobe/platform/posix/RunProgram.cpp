/*
 * Builds a null-terminated argument vector with the program's name first and spawns the program
 * through the PATH with the current environment. It then waits for the program, retrying any wait
 * a signal interrupts. A normal exit gives its status; a failed spawn, a failed wait or an end by
 * signal gives -1 with the reason.
 */
#include "tools/talkprobe/RunProgram.hpp"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace Talkprobe
{
   int RunProgram(const std::string& program, const std::vector<std::string>& arguments, std::string& failure)
   {
      std::vector<std::string> words = { program };
      words.insert(words.end(), arguments.begin(), arguments.end());
      std::vector<char*> argv;
      // The pointers point into words, which stays alive until the spawn; posix_spawnp takes
      // non-const char pointers.
      for (std::string& word : words)
         argv.push_back(word.data());
      argv.push_back(nullptr);

      pid_t child = 0;
      // posix_spawnp returns its error number instead of setting errno, so strerror is given that
      // number.
      int error = posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
      if (error != 0)
      {
         failure = program + " could not be started (" + std::strerror(error) + ")";
         return -1;
      }

      int status = 0;
      while (waitpid(child, &status, 0) == -1)
      {
         // Only an interrupted wait is retried; any other wait error ends the run with -1.
         if (errno != EINTR)
         {
            failure = program + " could not be waited for (" + std::strerror(errno) + ")";
            return -1;
         }
      }

      if (WIFEXITED(status))
         return WEXITSTATUS(status);
      failure = program + " was ended by signal " + std::to_string(WTERMSIG(status));
      return -1;
   }

} // namespace Talkprobe
