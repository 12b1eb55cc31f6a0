#pragma once

#include <string>
#include <vector>

namespace TestSupport
{
   /// what a run of a built program gave
   struct ProgramResult
   {
      std::string m_output;  ///< standard output
      std::string m_errors;  ///< standard error
      int m_status = -1;     ///< exit status; -1 when a signal ended it
   };

   /// runs the program with the arguments (each quoted for the shell) and an
   /// empty standard input; throws when it cannot be started
   ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments);

   /// the text of a file; throws when it cannot be read
   std::string ReadTextFile(const std::string& path);

} // namespace TestSupport
