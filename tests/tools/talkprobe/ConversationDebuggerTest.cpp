// The debugger's callbacks that need no console input, called directly on a
// machine whose stack the test lays out.

#include "tools/talkprobe/ConversationDebugger.hpp"
#include "conv/Opcodes.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace
{
   // Derives from the debugger so a test can set the machine's code, stack and registers directly
   // and call its callbacks without a console; each case builds its own instance, so nothing
   // carries over between cases.
   class TestDebugger : public ConversationDebugger
   {
   public:
      /// a started run of a one-instruction conversation; the argument values
      /// lie at positions 1, 2, ...; above them their positions and the count
      void StartWithArguments(const std::vector<Uint16>& values, bool verbose)
      {
         // Position 0 is NOP, 1 the CALLI, 2 its operand 0x0003 and 3 EXIT_OP, which is why
         // verbose reports show "0001: CALLI 0003" and "list 1" shows two instructions.
         m_code = { op_NOP, op_CALLI, 0x0003, op_EXIT_OP };
         m_conversationSlot = 0;
         m_globalsReserved = 0;
         m_globals.InsertGlobals(0, {});
         Init(this, m_globals);
         m_instructionPointer = 2; // on the CALLI's operand, as the machine calls
         m_verbose = verbose;

         std::vector<Uint16> positions;
         for (Uint16 value : values)
         {
            // The stack pointer read after each push is kept as the position of the value just
            // pushed; the reports print what these positions point at as *arg2, *arg3.
            m_stack.Push(value);
            positions.push_back(m_stack.GetStackPointer());
         }
         // Pushed in reverse so that, read from the top down, the count comes first and then each
         // value's position in order: for { 0x0004, 0x0011 } set_quest reports arg1=0002,
         // *arg2=0004, *arg3=0011.
         for (auto iter = positions.rbegin(); iter != positions.rend(); ++iter)
            m_stack.Push(*iter);
         m_stack.Push(static_cast<Uint16>(values.size()));
      }

      // Runs the imported function by name and returns what it printed; the flush moves text still
      // buffered in stdout into the capture before it is read back.
      std::string Call(const char* name)
      {
         testing::internal::CaptureStdout();
         ImportedFunc(name);
         std::fflush(stdout);
         return testing::internal::GetCapturedStdout();
      }

      /// what one prompt command prints, with a loaded conversation
      std::string Command(const std::string& command)
      {
         m_conversationLoaded = true;
         std::string lastCommand = command;
         // lastCommand and pendingSteps are locals, so whatever Dispatch writes into them is
         // dropped and only the printed text counts.
         int pendingSteps = 0;
         testing::internal::CaptureStdout();
         Dispatch(command, lastCommand, pendingSteps);
         std::fflush(stdout);
         return testing::internal::GetCapturedStdout();
      }

      const std::vector<Uint16>& Breakpoints() const { return m_breakpoints; }

      ConvGlobals m_globals;
   };
} // unnamed namespace

TEST(ConversationDebuggerTest, GameFunctionsAreReported)
{
   // Lower-case names get their own reports; "Set_quest" differs only in case and falls through to
   // the generic external call, and verbose cases print the trace of the CALLI at 0001 first.
   struct
   {
      const char* name;
      std::vector<Uint16> values;
      bool verbose;
      const char* output;
   } cases[] =
   {
      { "take_from_npc", { 0x0123 }, false, "<NPC gives player an item>\narg1=0001, *arg2=0123\n\n" },
      { "set_quest", { 0x0004, 0x0011 }, false, "<set_quest: arg1=0002, *arg2=0004, *arg3=0011>\n" },
      { "get_quest", { 0x0009 }, false, "<get_quest: arg1=0001, *arg2=0009>\n" },
      { "get_quest", { 0x0009 }, true, "0001: CALLI 0003: \"get_quest\"\n<get_quest: arg1=0001, *arg2=0009>\n" },
      { "Set_quest", { 1, 2 }, false,
         "CodeVM: executing function \"Set_quest\" with 2 arguments\ncalling external function: Set_quest\n" },
      { "gronk_door", { 7 }, true,
         "0001: CALLI 0003: \"gronk_door\"\nCodeVM: executing function \"gronk_door\" with 1 arguments\n"
         "calling external function: gronk_door\n" },
   };

   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.name);
      TestDebugger debugger;
      debugger.StartWithArguments(c.values, c.verbose);
      // A value no call here produces, so the check below can tell the calls that wrote the
      // register from those that left it.
      debugger.SetResultRegister(0x0abc);
      EXPECT_EQ(c.output, debugger.Call(c.name));
      // the reports leave the register alone; ExternalFunc gives 0
      bool reported = std::string(c.name) == "take_from_npc" || std::string(c.name) == "set_quest" ||
         std::string(c.name) == "get_quest";
      EXPECT_EQ(reported ? 0x0abc : 0, debugger.GetResultRegister());
   }
}

TEST(ConversationDebuggerTest, GlobalsAreReportedAndStartAtZero)
{
   // A plain debugger with no Init: GetGlobal answers 0 before anything is set, and SetGlobal
   // prints the value in decimal, so 0xFFFF appears as 65535.
   ConversationDebugger debugger;
   testing::internal::CaptureStdout();
   Uint16 value = debugger.GetGlobal("play_hunger");
   debugger.SetGlobal("play_hunger", 0xFFFF);
   std::fflush(stdout);
   EXPECT_EQ("querying global value: play_hunger\nsetting global value: play_hunger to value 65535\n",
      testing::internal::GetCapturedStdout());
   EXPECT_EQ(0, value);
}

TEST(ConversationDebuggerTest, EmptyMenusAreAnsweredWithZero)
{
   TestDebugger debugger;
   // The single argument value 0 gives babl_fmenu a menu with no answers; calling BablMenu with an
   // empty list below prints the same and returns 0.
   debugger.StartWithArguments({ 0 }, false);
   debugger.SetResultRegister(0x0abc);
   EXPECT_EQ("menu without answers; response: 0\n\n", debugger.Call("babl_fmenu"));
   EXPECT_EQ(0, debugger.GetResultRegister());

   testing::internal::CaptureStdout();
   Uint16 answer = debugger.BablMenu({});
   std::fflush(stdout);
   EXPECT_EQ("menu without answers; response: 0\n\n", testing::internal::GetCapturedStdout());
   EXPECT_EQ(0, answer);
}

TEST(ConversationDebuggerTest, SayPrintsTheTextOfTheStringBlock)
{
   TestDebugger debugger;
   debugger.StartWithArguments({}, true);
   testing::internal::CaptureStdout();
   // The trace shows the instruction pointer 2 left by StartWithArguments.
   debugger.Say(3);
   std::fflush(stdout);
   // no strings loaded: the lookup message and an empty text
   EXPECT_EQ("0002: SAY (0003)\nstring block 0000 cannot be found\n\n\n", testing::internal::GetCapturedStdout());
}

TEST(ConversationDebuggerTest, PositionsOfListAndBreakAreHexadecimalOrRefused)
{
   // Positions are read as hexadecimal: "break 12345" keeps the low 16 bits, 0x12345 becoming
   // 0x2345, "break 0" prints and adds nothing, and "list 1" runs past the last word at 0003,
   // reporting an error at 0004 for each line still to list.
   struct
   {
      const char* command;
      const char* output;
      std::vector<Uint16> breakpoints;
   } cases[] =
   {
      { "break 2", "added breakpoint at 0002\n", { 2 } },
      { "break 0x3", "added breakpoint at 0003\n", { 3 } },
      { "break zz", "break n: n is a code position in hexadecimal, not \"zz\"\n", {} },
      { "break 2zz", "break n: n is a code position in hexadecimal, not \"2zz\"\n", {} },
      { "break 12345", "added breakpoint at 2345\n", { 0x2345 } },
      { "break 0", "", {} },
      { "list 1", "0001 0014 0003    CALLI $0003\n0003 0026         EXIT_OP\nerror listing code at 0004!\n"
         "error listing code at 0004!\nerror listing code at 0004!\n", {} },
      { "list zz", "list n: n is a code position in hexadecimal, not \"zz\"\n", {} },
   };

   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.command);
      TestDebugger debugger;
      debugger.StartWithArguments({}, false);
      EXPECT_EQ(c.output, debugger.Command(c.command));
      EXPECT_EQ(c.breakpoints, debugger.Breakpoints());
   }
}
