// The code debugger value object: positions, commands and source file names.
#include "DebugClient.hpp"
#include "SimHost.hpp"
#include "TestFolders.hpp"

#include <gtest/gtest.h>

namespace
{
   // Each test gets a fresh SimHost with the default config and a DebugClient connected to it in
   // SetUp; a failed Init stops the test.
   class CodeDebuggerTest : public testing::Test
   {
   protected:
      CodeDebuggerTest()
         : m_host(SimHostConfig{})
      {
      }

      void SetUp() override
      {
         ASSERT_TRUE(m_client.Init(&m_host));
      }

      SimHost m_host;
      DebugClient m_client;
   };

   TEST_F(CodeDebuggerTest, CurrentPositionKeepsOnlyTheFieldThatApplies)
   {
      // For a source file the code position reads back as -1; otherwise the file index is -1 and
      // the code position is kept, so {3, 7, 0x1234, false} reads as {-1, 7, 0x1234}. The line is
      // kept either way.
      const struct
      {
         int fileIndex;
         int line;
         int codePosition;
         bool isSourceFile;
         CodeDebuggerLocation expected;
      } cases[] = {
         { 1, 12, 0x40, true, { 1, 12, -1 } },
         { 0, 1, 0, true, { 0, 1, -1 } },
         { 3, 7, 0x1234, false, { -1, 7, 0x1234 } },
         { -1, -1, 0, false, { -1, -1, 0 } },
      };

      SimCodeDebugger* sim = m_host.GetSimCodeDebugger(SimHost::c_luaDebuggerId);
      DebugClientCodeDebugger debugger = m_client.GetCodeDebugger(SimHost::c_luaDebuggerId);
      for (const auto& entry : cases)
      {
         sim->SetPosition(entry.fileIndex, entry.line, entry.codePosition, entry.isSourceFile);
         CodeDebuggerLocation location = debugger.GetCurrentPos();
         EXPECT_EQ(location.sourceFileIndex, entry.expected.sourceFileIndex);
         EXPECT_EQ(location.line, entry.expected.line);
         EXPECT_EQ(location.codePosition, entry.expected.codePosition);
      }
   }

   TEST_F(CodeDebuggerTest, CommandSetsTheStateToRunning)
   {
      SimCodeDebugger* sim = m_host.GetSimCodeDebugger(SimHost::c_conversationDebuggerId);
      // The state is forced to break first, so the check shows that the command moved it to
      // running.
      sim->ForceState(codeDebuggerBreak);

      DebugClientCodeDebugger debugger = m_client.GetCodeDebugger(SimHost::c_conversationDebuggerId);
      // The conversation debugger reports type 0; the Lua debugger, checked at the end, reports 1.
      EXPECT_EQ(debugger.GetDebuggerType(), 0u);
      {
         // The command is sent with the client's lock held, and the lock is released when the
         // block ends, before the results are read.
         DebugClient::Lock lock(m_client);
         debugger.SetDebuggerCommand(codeDebuggerCommandStepOut);
      }

      EXPECT_EQ(sim->GetLastCommand(), 3u);
      EXPECT_EQ(debugger.GetDebuggerState(), static_cast<unsigned int>(codeDebuggerRunning));
      EXPECT_EQ(m_client.GetCodeDebugger(SimHost::c_luaDebuggerId).GetDebuggerType(), 1u);
   }

   TEST_F(CodeDebuggerTest, SourceFileNamesFollowThePathRules)
   {
      const struct
      {
         std::string hostName;
         std::wstring expected;
      } cases[] = {
         { "scripts/main.lua", CurrentFolder() + L"scripts\\main.lua" },   // relative: made absolute
         { "main.lua", CurrentFolder() + L"main.lua" },
         { "C:/game/scripts/main.lua", L"C:\\game\\scripts\\main.lua" },   // absolute: slashes only
         { "C:/game/scripts/../quests.lua", L"C:\\game\\quests.lua" },
         { "\\scripts\\x.lua", L"\\scripts\\x.lua" },
         { "", L"" },
      };

      // All host names go to the simulated debugger in one call, so index i of the client's list
      // matches case i.
      std::vector<std::string> names;
      for (const auto& entry : cases)
         names.push_back(entry.hostName);
      m_host.GetSimCodeDebugger(SimHost::c_luaDebuggerId)->SetSourceFileNames(names);

      DebugClientCodeDebugger debugger = m_client.GetCodeDebugger(SimHost::c_luaDebuggerId);
      ASSERT_EQ(debugger.GetNumSourceFiles(), names.size());
      for (unsigned int index = 0; index < names.size(); ++index)
         EXPECT_EQ(debugger.GetSourceFileName(index), cases[index].expected) << cases[index].hostName;
      // An index past the list gives an empty name.
      EXPECT_EQ(debugger.GetSourceFileName(99), L"");
   }

   TEST_F(CodeDebuggerTest, UnknownDebuggerAnswersAsInactive)
   {
      // Id 77 names no debugger of the host: every read gives an inactive default, the command and
      // PrepareDebugInfo calls must return normally, and GetClient still returns the client.
      DebugClientCodeDebugger debugger = m_client.GetCodeDebugger(77);
      EXPECT_FALSE(debugger.IsAvailable());
      EXPECT_EQ(debugger.GetDebuggerState(), static_cast<unsigned int>(codeDebuggerInactive));
      EXPECT_EQ(debugger.GetNumSourceFiles(), 0u);
      EXPECT_EQ(debugger.GetSourceFileName(0), L"");
      CodeDebuggerLocation location = debugger.GetCurrentPos();
      EXPECT_EQ(location.sourceFileIndex, -1);
      debugger.SetDebuggerCommand(codeDebuggerCommandRun);
      debugger.PrepareDebugInfo();
      EXPECT_EQ(debugger.GetClient(), &m_client);
   }
}
