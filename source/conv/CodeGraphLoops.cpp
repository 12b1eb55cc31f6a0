// Loops: a condition whose branch leaves the loop and a BRA back to the
// condition (while), or a body ending in the condition, its branch and a JMP
// back to the loop start (do-while).
#include "conv/CodeGraph.hpp"
#include "conv/Opcodes.hpp"
#include "base/Assert.hpp"

#include <iterator>

using Conv::CodeGraph;

void CodeGraph::FindWhile(FunctionInfo& funcInfo)
{
   ForEachConditionalBranch(funcInfo, [this](GraphIterator iter, GraphIterator beq_iter, GraphIterator)
   {
      GxAssert(beq_iter->m_pos < beq_iter->opcode_data.jump_target_pos);

      GraphIterator target = FindPos(beq_iter->opcode_data.jump_target_pos);
      if (target == m_graph.begin())
         return;

      GraphIterator bra = std::prev(target);
      if (!IsUnprocessedOpcode(bra, op_BRA) ||
         bra->opcode_data.jump_target_pos > beq_iter->opcode_data.jump_target_pos)
      {
         return;
      }

      if (iter->m_pos != bra->opcode_data.jump_target_pos)
      {
         // the loop goes back to somewhere else than its condition
         Emit(m_trace, "possible for() statement found on pos %04x\n", bra->opcode_data.jump_target_pos);
         return;
      }

      LoopInfo loop;
      loop.jump_pos = bra->m_pos;
      loop.start_pos = iter->m_pos;
      m_loops.insert(loop);

      AddIndentedStatement(iter, "while (" + iter->expression_data.expression + ") {", true, 0, 1);
      beq_iter->m_processed = true;
      AddIndentedStatement(bra, "} // end-while", true, -1, 0);
   });
}

void CodeGraph::FindDoWhile(FunctionInfo& funcInfo)
{
   ForEachConditionalBranch(funcInfo, [this](GraphIterator iter, GraphIterator beq_iter, GraphIterator)
   {
      GxAssert(beq_iter->m_pos < beq_iter->opcode_data.jump_target_pos);

      // the backward jump to the loop start follows the branch directly
      GraphIterator jump = std::next(beq_iter);
      if (!IsUnprocessedOpcode(jump, op_JMP) || jump->opcode_data.jump_target_pos > beq_iter->m_pos)
         return;

      LoopInfo loop;
      loop.jump_pos = jump->m_pos;
      loop.start_pos = jump->opcode_data.jump_target_pos;
      m_loops.insert(loop);

      AddIndentedStatement(FindPos(jump->opcode_data.jump_target_pos), "do {", false, 0, 1);
      AddIndentedStatement(iter, "} while (" + iter->expression_data.expression + ");", true, -1, 0);
      beq_iter->m_processed = true;
      jump->m_processed = true;

      GraphIterator afterJump = std::next(jump);
      if (IsUnprocessedOpcode(afterJump, op_JMP))
         afterJump->m_processed = true;
   });
}
