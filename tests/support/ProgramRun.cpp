/*
 * Runs a built program through the shell and collects what it gave. Each word of the command is
 * quoted, standard output comes back through the popen pipe, and standard error goes to a file in
 * a temporary folder that is read once the program has ended. ReadTextFile reads any file whole,
 * in binary mode.
 */
#include "support/ProgramRun.hpp"
#include "support/TempFolder.hpp"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace
{
   std::string ShellQuote(const std::string& text)
   {
      std::string quoted = "'";
      for (char ch : text)
      {
         // A single quote cannot stand inside single quotes, so it closes the quoting, adds an
         // escaped quote and reopens it: it's becomes 'it'\''s'.
         if (ch == '\'')
            quoted += "'\\''";
         else
            quoted += ch;
      }
      return quoted + "'";
   }
} // unnamed namespace

namespace TestSupport
{
   ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments)
   {
      TempFolder folder;
      std::string errorsFile = folder.Path() + "stderr.txt";

      std::string command = ShellQuote(program);
      for (const std::string& argument : arguments)
         command += " " + ShellQuote(argument);
      // Standard input comes from /dev/null, so a program that reads it meets the end at once
      // instead of waiting.
      command += " 2>" + ShellQuote(errorsFile) + " </dev/null";

      FILE* pipe = popen(command.c_str(), "r");
      if (pipe == nullptr)
         throw std::runtime_error("cannot run " + command);

      ProgramResult result;
      char buffer[4096];
      size_t count;
      while ((count = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0)
         result.m_output.append(buffer, count);

      int status = pclose(pipe);
      // WIFEXITED is false when a signal ended the program; the result then keeps -1.
      result.m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      // The errors file is read only after pclose, when the program has finished writing it.
      result.m_errors = ReadTextFile(errorsFile);
      return result;
   }

   std::string ReadTextFile(const std::string& path)
   {
      std::ifstream file(path, std::ios::binary);
      if (!file)
         throw std::runtime_error("cannot read " + path);
      std::ostringstream text;
      text << file.rdbuf();
      return text.str();
   }

} // namespace TestSupport
