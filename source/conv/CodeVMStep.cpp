/*
 * Executes one instruction of the conversation machine. Step reads the opcode at the instruction
 * pointer and, for opcodes that take one, an operand from the next word. It then changes the
 * stack, the base pointer or the result register, or picks the next position. Arithmetic wraps in
 * 16 bits, and binary operators pop their right operand first. At the end the chosen position
 * becomes the instruction pointer. The result is false once EXIT_OP, the outermost RET or a
 * failure has finished the run.
 */
#include "conv/CodeVM.hpp"
#include "conv/ICodeCallback.hpp"
#include "conv/Opcodes.hpp"
#include "base/Assert.hpp"
#include "base/StringFunctions.hpp"

namespace Conv
{
   bool CodeVM::Step()
   {
      // Before Init, and after EXIT_OP, the outermost RET or Fail, nothing is executed.
      if (m_finished)
         return false;

      // A jump to a target beyond the code is only caught here, on the following step.
      GxAssert(m_instructionPointer < m_code.size());
      const Uint16 p = m_instructionPointer;
      const Uint16 op = m_code[p];

      // the operand word of an instruction that has one; a code end that cuts
      // it off is bad data, never a read past the code
      auto operand = [this, p]() -> Uint16
      {
         GxAssertMsg(size_t(p) + 1 < m_code.size(), "operand lies beyond the code end");
         return m_code[p + 1];
      };

      // position of the next instruction, for opcodes without operand
      Uint16 next = Uint16(p + 1);

      switch (op)
      {
      case op_NOP:
      case op_START:
      case op_RESPOND_OP:
         break;

      case op_OPADD:
      {
         // The right operand is on top: pushing 5 then 3 makes OPSUB give 5 - 3 = 2.
         Uint16 b = m_stack.Pop();
         Uint16 a = m_stack.Pop();
         m_stack.Push(Uint16(a + b));
         break;
      }

      case op_OPMUL:
      {
         Uint16 b = m_stack.Pop();
         Uint16 a = m_stack.Pop();
         // Multiplying as unsigned avoids signed overflow after int promotion; 300 * 300 = 90000
         // is cut to 90000 - 65536 = 24464.
         m_stack.Push(Uint16(unsigned(a) * unsigned(b)));
         break;
      }

      case op_OPSUB:
      {
         Uint16 b = m_stack.Pop();
         Uint16 a = m_stack.Pop();
         // A negative result wraps, so 3 - 5 gives 0xFFFE.
         m_stack.Push(Uint16(a - b));
         break;
      }

      case op_OPDIV:
      case op_OPMOD:
      {
         Uint16 b = m_stack.Pop();
         Uint16 a = m_stack.Pop();
         // Both operands have already been popped when the run fails here.
         if (b == 0)
         {
            // the instruction pointer stays on the failing instruction
            Fail(op == op_OPDIV ? "OPDIV: division by zero" : "OPMOD: division by zero");
            return false;
         }
         m_stack.Push(op == op_OPDIV ? Uint16(a / b) : Uint16(a % b));
         break;
      }

      case op_OPOR:
      {
         Uint16 b = m_stack.Pop();
         Uint16 a = m_stack.Pop();
         // The logical operators push only 0 or 1.
         m_stack.Push((a != 0 || b != 0) ? 1 : 0);
         break;
      }

      case op_OPAND:
      {
         Uint16 b = m_stack.Pop();
         Uint16 a = m_stack.Pop();
         m_stack.Push((a != 0 && b != 0) ? 1 : 0);
         break;
      }

      case op_OPNOT:
         m_stack.Push(m_stack.Pop() == 0 ? 1 : 0);
         break;

      case op_TSTGT:
      case op_TSTGE:
      case op_TSTLT:
      case op_TSTLE:
      case op_TSTEQ:
      case op_TSTNE:
      {
         Uint16 b = m_stack.Pop();
         Uint16 a = m_stack.Pop();
         bool result = false;
         // The comparisons are unsigned, so 0xFFFF (a wrapped -1) counts as greater than 1.
         switch (op)
         {
         case op_TSTGT: result = a > b; break;
         case op_TSTGE: result = a >= b; break;
         case op_TSTLT: result = a < b; break;
         case op_TSTLE: result = a <= b; break;
         case op_TSTEQ: result = a == b; break;
         default: result = a != b; break;
         }
         m_stack.Push(result ? 1 : 0);
         break;
      }

      case op_JMP:
         // JMP takes an absolute target, unlike BRA and the branches.
         next = operand();
         break;

      case op_BEQ:
      case op_BNE:
      {
         Uint16 offset = operand();
         Uint16 value = m_stack.Pop();
         // BEQ branches on 0 and BNE on any other value; the offset counts from the operand word,
         // so at p = 10 with offset 5 a taken branch goes to 16 and an untaken one to 12.
         bool taken = (op == op_BEQ) ? value == 0 : value != 0;
         next = taken ? Uint16(p + 1 + offset) : Uint16(p + 2);
         break;
      }

      case op_BRA:
         // BRA is always taken and measures its offset the same way as BEQ and BNE.
         next = Uint16(p + 1 + operand());
         break;

      case op_CALL:
      {
         Uint16 target = operand();
         // The pushed return address is the operand word; RET adds 1 to it, so the caller
         // continues at p + 2.
         m_stack.Push(Uint16(p + 1));
         ++m_callLevel;
         next = target;
         break;
      }

      case op_CALLI:
      {
         Uint16 id = operand();

         // the host sees the instruction pointer on the operand word
         m_instructionPointer = Uint16(p + 1);

         // An unknown id fails with the instruction pointer left on the operand word.
         auto iter = m_mapImportedFunctions.find(id);
         if (iter == m_mapImportedFunctions.end())
         {
            Fail(Base::String::Format("couldn't find imported function 0x%04x", id));
            return false;
         }

         // The argument words stay on the stack here; the result lands in the result register.
         ImportedFunc(iter->second.name.c_str());
         next = Uint16(p + 2);
         break;
      }

      case op_RET:
         // At call level 1 the run ends and no return address is popped.
         --m_callLevel;
         if (m_callLevel == 0)
            m_finished = true;
         else
            next = Uint16(m_stack.Pop() + 1);
         break;

      case op_PUSHI:
         m_stack.Push(operand());
         next = Uint16(p + 2);
         break;

      case op_PUSHI_EFF:
         // The address is relative to the base pointer: with bp 20 an operand of 3 gives 23, and
         // 0xFFFE wraps to bp - 2.
         m_stack.Push(Uint16(m_basePointer + operand()));
         next = Uint16(p + 2);
         break;

      case op_POP:
         m_stack.Pop();
         break;

      case op_SWAP:
      {
         Uint16 b = m_stack.Pop();
         Uint16 a = m_stack.Pop();
         m_stack.Push(b);
         m_stack.Push(a);
         break;
      }

      case op_PUSHBP:
         m_stack.Push(m_basePointer);
         break;

      case op_POPBP:
         // Paired with PUSHBP, this restores a saved base pointer.
         m_basePointer = m_stack.Pop();
         break;

      case op_SPTOBP:
         // The frame base becomes the current top word.
         m_basePointer = m_stack.GetStackPointer();
         break;

      case op_BPTOSP:
         // Every word above the frame base is dropped at once.
         m_stack.SetStackPointer(m_basePointer);
         break;

      case op_ADDSP:
      {
         // The count is popped first and then that many 0xDDDD words are pushed; a count of 0
         // pushes nothing.
         Uint16 count = m_stack.Pop();
         for (unsigned int i = 0; i < count; ++i)
            m_stack.Push(0xDDDD);
         break;
      }

      case op_FETCHM:
      {
         Uint16 address = m_stack.Pop();
         // The value always comes from the stack word; the imported globals are looked up only for
         // the trace.
         Uint16 value = m_stack.At(address);
         if (!m_mapImportedGlobals.empty())
         {
            auto iter = m_mapImportedGlobals.find(address);
            if (iter != m_mapImportedGlobals.end())
               Emit(m_trace, "CodeVM: fetching %s returned %04x\n", iter->second.name.c_str(), value);
         }
         m_stack.Push(value);
         break;
      }

      case op_STO:
      {
         // The value is on top, so code pushes the address first and the value second.
         Uint16 value = m_stack.Pop();
         Uint16 address = m_stack.Pop();
         if (!m_mapImportedGlobals.empty())
         {
            auto iter = m_mapImportedGlobals.find(address);
            if (iter != m_mapImportedGlobals.end())
               Emit(m_trace, "CodeVM: storing: %s = %04x\n", iter->second.name.c_str(), value);
         }
         m_stack.At(address, value);
         break;
      }

      case op_OFFSET:
      {
         Uint16 b = m_stack.Pop();
         Uint16 a = m_stack.Pop();
         // Adding the index to the base and subtracting 1 maps index 1 to the base itself: 30 and
         // 1 give 30.
         m_stack.Push(Uint16(a + b - 1));
         break;
      }

      case op_SAVE_REG:
         // SAVE_REG and PUSH_REG move words between the stack and the result register, where
         // imported functions leave their results.
         m_resultRegister = m_stack.Pop();
         break;

      case op_PUSH_REG:
         m_stack.Push(m_resultRegister);
         break;

      case op_SAY_OP:
      {
         // the host sees the instruction pointer on the SAY_OP itself
         Uint16 index = m_stack.Pop();
         GxAssertMsg(m_codeCallback != nullptr, "no code callback");
         // The popped word is handed over as the string index to say.
         m_codeCallback->Say(index);
         break;
      }

      case op_EXIT_OP:
         // EXIT_OP ends the run at any call level.
         m_finished = true;
         break;

      case op_OPNEG:
         // Negation wraps in 16 bits: 5 becomes 0xFFFB.
         m_stack.Push(Uint16(-m_stack.Pop()));
         break;

      default:
         // STRCMP is never executed, and words from 42 on are no opcodes
         Fail(Base::String::Format("unknown opcode 0x%04x", op));
         break;
      }

      m_instructionPointer = next;
      // False both on a regular end and on a failure; GetFailure tells them apart.
      return !m_finished;
   }

} // namespace Conv
