// The calls the machine is in, read from its stack: in the middle of a
// function, and where the frame is half made or taken down.

#include "tools/talkprobe/CallFrames.hpp"
#include "tools/talkprobe/TwoFunctionsText.hpp"
#include "conv/Opcodes.hpp"
#include "underworld/ConvGlobals.hpp"

#include <gtest/gtest.h>

#include <vector>

using namespace Talkprobe;

namespace
{
   /// the machine of TwoFunctionsText's code, its registers and stack set by the test
   class StoppedMachine : public Conv::CodeVM
   {
   public:
      StoppedMachine()
      {
         Conv::LoadedConversation conversation;
         conversation.code.assign(18, op_NOP);
         conversation.code[9] = op_PUSHBP;
         conversation.code[10] = op_SPTOBP;
         conversation.code[17] = op_RET;
         Load(conversation);
         ConvGlobals globals;
         globals.InsertGlobals(0, {});
         Init(nullptr, globals);
      }

      /// stands at the position, in the call level, with the base pointer
      /// and the stack words from position 18 up to the top
      void StandAt(Uint16 position, Uint32 level, Uint16 basePointer, const std::vector<Uint16>& words)
      {
         m_instructionPointer = position;
         m_callLevel = level;
         m_basePointer = basePointer;
         for (size_t index = 0; index < words.size(); ++index)
            m_stack.At(static_cast<Uint16>(18 + index), words[index]);
         m_stack.SetStackPointer(static_cast<Uint16>(18 + words.size() - 1));
      }
   };
} // unnamed namespace

TEST(CallFramesTest, ReadsTheCallsInnermostFirst)
{
   ConversationText text = TalkprobeTest::TwoFunctionsText();
   const std::vector<std::string> inHelper = { "#0  helper at x.c:9", "#1  main at x.c:3" };
   struct
   {
      const char* name;
      Uint16 position;
      Uint32 level;
      Uint16 basePointer;
      /// from stack position 18 up: main's frame word, the return address
      /// (the call's operand, 4), the saved base pointer
      std::vector<Uint16> words;
      std::vector<std::string> backtrace;
   } cases[] =
   {
      { "main alone", 5, 1, 7, { 0 }, { "#0  main at x.c:4" } },
      { "a statement of helper", 12, 2, 20, { 0, 4, 7 }, inHelper },
      { "helper's first instruction: the return address on top", 9, 2, 7, { 0, 4 },
         { "#0  helper at x.c:7", "#1  main at x.c:3" } },
      { "after PUSHBP: the base pointer saved on top of it", 10, 2, 7, { 0, 4, 7 },
         { "#0  helper at x.c:7", "#1  main at x.c:3" } },
      { "at RET: the caller's base pointer back", 17, 2, 7, { 0, 4 }, { "#0  helper at x.c:10", "#1  main at x.c:3" } },
      { "a return address of no call", 12, 2, 20, { 0, 0, 7 }, { "#0  helper at x.c:9" } },
      { "a base pointer past the stack", 12, 2, 0xFFF0, { 0, 4, 7 }, { "#0  helper at x.c:9" } },
   };

   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.name);
      StoppedMachine machine;
      machine.StandAt(c.position, c.level, c.basePointer, c.words);
      EXPECT_EQ(c.backtrace, FormatBacktrace(text, CallFramesOf(text, machine)));
   }
}
