#pragma once

// For the usage tests of the console tools, which link gtest themselves.
#include "support/ProgramRun.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TestSupport
{
   /// the stream a command line's answer goes to
   enum class UsageStream
   {
      output,
      errors,
   };

   /// a command line of a built program that asks for help or cannot be
   /// carried out, and what it must give
   struct UsageCase
   {
      std::vector<std::string> arguments;
      int status;
      UsageStream stream;
      std::vector<std::string> parts; ///< each a part of the stream's text
   };

   /// Runs the program with each case's arguments: the case's exit status,
   /// each part on its stream and nothing on the other (gtest expectations,
   /// each traced with the command line).
   inline void ExpectUsage(const std::string& program, const std::string& name, const std::vector<UsageCase>& cases)
   {
      for (const UsageCase& c : cases)
      {
         std::string line;
         for (const std::string& argument : c.arguments)
            line += " '" + argument + "'";
         SCOPED_TRACE(name + line);

         ProgramResult result = RunProgram(program, c.arguments);
         EXPECT_EQ(c.status, result.m_status);
         const std::string& told = c.stream == UsageStream::output ? result.m_output : result.m_errors;
         const std::string& other = c.stream == UsageStream::output ? result.m_errors : result.m_output;
         for (const std::string& part : c.parts)
            EXPECT_NE(std::string::npos, told.find(part)) << told;
         EXPECT_EQ("", other);
      }
   }

} // namespace TestSupport
