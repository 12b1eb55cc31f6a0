/*
 * Rebuilds the conversation machine's chain of calls for a backtrace and turns it into text.
 * CallFramesOf starts at the instruction pointer and, for each call level the machine reports,
 * records a frame and steps outward by reading a return address and a saved base pointer from the
 * stack. The helpers turn stack reads and code reads that are out of range into no value or 0xFFFF
 * instead of reading past the end. FormatBacktrace then prints each frame by its source line, or
 * by its hexadecimal position where no line is known.
 */
#include "tools/talkprobe/CallFrames.hpp"
#include "conv/Opcodes.hpp"

#include <cstdio>
#include <optional>

namespace Talkprobe
{
   namespace
   {
      std::optional<Uint16> StackWord(const Conv::CodeVM& machine, long position)
      {
         // The position is taken as long so that basePointer - 1 below zero is caught here instead
         // of wrapping to a large Uint16.
         if (position < 0 || position >= long(machine.GetStack().Size()))
            return std::nullopt;
         return machine.GetStack().At(static_cast<Uint16>(position));
      }

      Uint16 OpcodeAt(const Conv::CodeVM& machine, Uint16 position)
      {
         // A position past the end of the code reads as 0xFFFF and is never indexed.
         return position < machine.GetCode().size() ? machine.GetCode()[position] : Uint16(0xFFFF);
      }

      CallFrame FrameAt(const ConversationText& text, Uint16 position)
      {
         CallFrame frame;
         frame.position = position;
         const TextFunction* function = text.FunctionAt(position);
         frame.function = function != nullptr ? function->name : "?";
         frame.line = text.LineAt(position).value_or(0);
         return frame;
      }
   } // unnamed namespace

   std::vector<CallFrame> CallFramesOf(const ConversationText& text, const Conv::CodeVM& machine)
   {
      std::vector<CallFrame> frames;
      Uint16 position = machine.GetInstructionPointer();
      long basePointer = machine.GetBasePointer();
      const long stackPointer = machine.GetStack().GetStackPointer();

      // the innermost function may stand where its frame is not made yet
      // (before its PUSHBP or SPTOBP) or is taken down (at its RET): the
      // return address is then on top of the stack, under the saved base
      // pointer at most
      const Uint16 opcode = OpcodeAt(machine, position);
      bool frameHalfMade = true;
      long returnSlot = stackPointer;
      // At SPTOBP right after PUSHBP the saved base pointer is on top, so the return address lies
      // one slot lower; at PUSHBP or RET the return address is on top itself; at any other opcode
      // the frame is complete and is read through the base pointer.
      if (opcode == op_SPTOBP && position > 0 && OpcodeAt(machine, Uint16(position - 1)) == op_PUSHBP)
         returnSlot = stackPointer - 1;
      else if (opcode != op_PUSHBP && opcode != op_RET)
         frameHalfMade = false;

      // Level 1 is the outermost function, which has no caller, so the loop stops after recording
      // it; an unreadable slot or a return address of 0 ends the walk early with the frames
      // gathered so far.
      for (Uint32 level = machine.GetCallLevel(); level >= 1; --level)
      {
         frames.push_back(FrameAt(text, position));
         if (level == 1)
            break;
         // In a complete frame the saved base pointer is at basePointer and the return address
         // just below it.
         std::optional<Uint16> returnAddress = StackWord(machine, frameHalfMade ? returnSlot : basePointer - 1);
         if (!frameHalfMade)
         {
            std::optional<Uint16> savedBase = StackWord(machine, basePointer);
            if (!returnAddress.has_value() || !savedBase.has_value())
               break;
            basePointer = *savedBase;
         }
         // Only the innermost frame can be half made; every caller's frame is read through the
         // base pointer chain.
         frameHalfMade = false;
         if (!returnAddress.has_value() || *returnAddress == 0)
            break;
         // CALL pushes the position of its operand: the call is a word before
         position = Uint16(*returnAddress - 1);
      }
      return frames;
   }

   std::vector<std::string> FormatBacktrace(const ConversationText& text, const std::vector<CallFrame>& frames)
   {
      std::vector<std::string> lines;
      for (size_t index = 0; index < frames.size(); ++index)
      {
         const CallFrame& frame = frames[index];
         std::string where = text.File() + ":" + std::to_string(frame.line);
         if (frame.line == 0)
         {
            char position[8];
            std::snprintf(position, sizeof position, "%04x", unsigned(frame.position));
            where = std::string("code position ") + position;
         }
         lines.push_back("#" + std::to_string(index) + "  " + frame.function + " at " + where);
      }
      return lines;
   }

} // namespace Talkprobe
