/*
 * Runs a program on Windows, waits for it to end and gives its exit status, or -1 with a message
 * in failure when it cannot be started. Each word of the child's command line is quoted so that it
 * splits back into the same words.
 */
#include "tools/talkprobe/RunProgram.hpp"

#include <process.h>

#include <cerrno>
#include <cstring>

namespace Talkprobe
{
   namespace
   {
      /// the system joins the arguments into one command line: each is quoted,
      /// its quotes and the backslashes before them escaped
      std::string Quote(const std::string& argument)
      {
         std::string quoted = "\"";
         size_t backslashes = 0;
         for (char ch : argument)
         {
            if (ch == '\\')
            {
               ++backslashes;
               continue;
            }
            // A quote gets the backslashes before it doubled, plus one to escape it, so a\"b
            // becomes "a\\\"b"; backslashes before any other character stay as they are.
            quoted.append(ch == '"' ? backslashes * 2 + 1 : backslashes, '\\');
            backslashes = 0;
            quoted += ch;
         }
         quoted.append(backslashes * 2, '\\');
         return quoted + "\"";
      }
   } // unnamed namespace

   int RunProgram(const std::string& program, const std::vector<std::string>& arguments, std::string& failure)
   {
      std::vector<std::string> words = { Quote(program) };
      for (const std::string& argument : arguments)
         words.push_back(Quote(argument));
      // These pointers point into words, so words must outlive the spawn.
      std::vector<const char*> argv;
      for (const std::string& word : words)
         argv.push_back(word.c_str());
      argv.push_back(nullptr);

      // With _P_WAIT the call blocks until the child ends and returns its exit code.
      intptr_t status = _spawnvp(_P_WAIT, program.c_str(), argv.data());
      if (status == -1)
      {
         failure = program + " could not be started (" + std::strerror(errno) + ")";
         return -1;
      }
      return static_cast<int>(status);
   }

} // namespace Talkprobe
