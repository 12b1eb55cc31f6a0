// If statements: a condition and its BEQ over the then part, which ends in a
// BRA over the else part (plain form); or a BEQ over a JMP to the part
// executed when the condition holds (inverted form).
#include "conv/CodeGraph.hpp"
#include "conv/Opcodes.hpp"
#include "base/Assert.hpp"

#include <iterator>

using Conv::CodeGraph;

void CodeGraph::FindIfElse(FunctionInfo& funcInfo)
{
   ForEachConditionalBranch(funcInfo, [this](GraphIterator iter, GraphIterator beq_iter, GraphIterator stop)
   {
      Uint16 beq_target_pos = beq_iter->opcode_data.jump_target_pos;
      GxAssert(beq_iter->m_pos < beq_target_pos);
      beq_iter->m_processed = true;

      GraphIterator target = FindPos(beq_target_pos);
      GraphIterator next = std::next(beq_iter);
      bool inverted = false;
      GraphIterator elsePart = stop;

      if (IsUnprocessedOpcode(next, op_JMP) && next->opcode_data.jump_target_pos >= target->m_pos)
      {
         next->m_processed = true;
         target = FindPos(next->opcode_data.jump_target_pos);
         inverted = true;
         elsePart = target;

         GraphIterator afterJump = std::next(next);
         if (IsUnprocessedOpcode(afterJump, op_BRA))
            afterJump->m_processed = true;

         // a jump to the instruction directly after it changes nothing
         GraphIterator atBeqTarget = FindPos(beq_target_pos);
         if (IsUnprocessedOpcode(atBeqTarget, op_JMP) &&
            atBeqTarget->opcode_data.jump_target_pos == Uint16(atBeqTarget->m_pos + 2))
         {
            atBeqTarget->m_processed = true;
         }
      }

      GraphIterator end = target;
      if (target != m_graph.begin())
      {
         GraphIterator before = std::prev(target);
         if (IsUnprocessedOpcode(before, inverted ? op_JMP : op_BRA))
         {
            Uint16 bra_jmp_target_pos = before->opcode_data.jump_target_pos;
            GxAssertMsg(bra_jmp_target_pos > beq_target_pos, "BRA or JMP must jump below BEQ target");
            before->m_processed = true;

            elsePart = inverted ? before : target;
            end = FindPos(bra_jmp_target_pos);

            // jumps to the same end directly before it and at the end of the
            // else part are part of the structure
            if (before != m_graph.begin())
            {
               GraphIterator jumpBefore = std::prev(before);
               if (IsUnprocessedOpcode(jumpBefore, op_JMP) &&
                  jumpBefore->opcode_data.jump_target_pos == bra_jmp_target_pos)
               {
                  jumpBefore->m_processed = true;
               }
            }

            GraphIterator lastOpcode = end;
            while (lastOpcode != m_graph.begin() && lastOpcode->m_type != typeOpcode)
               --lastOpcode;
            if (IsUnprocessedOpcode(lastOpcode, op_JMP) &&
               lastOpcode->opcode_data.jump_target_pos == bra_jmp_target_pos)
            {
               lastOpcode->m_processed = true;
            }
         }
      }

      std::string condition = iter->expression_data.expression;
      if (inverted)
      {
         if (!condition.empty() && condition[0] == '!')
            condition.erase(0, 1);
         else
            condition = "!(" + condition + ")";
      }

      AddIndentedStatement(iter, "if (" + condition + ") {", true, 0, 1);
      if (elsePart != stop && elsePart != end)
         AddIndentedStatement(elsePart, "} else {", false, -1, 1);
      AddIndentedStatement(end, "} // end-if", false, -1, 0);
   });
}
