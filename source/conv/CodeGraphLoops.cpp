// Loops: a condition whose branch leaves the loop and a BRA back to the
// condition (while), or a body ending in the condition, its branch and a JMP
// back to the loop start (do-while).
#include "conv/CodeGraph.hpp"
#include "conv/ListingForms.hpp"
#include "conv/Opcodes.hpp"

#include <iterator>

using Conv::CodeGraph;
using Conv::ListingWord;
namespace ListingLines = Conv::ListingLines;

void CodeGraph::FindWhile(FunctionInfo& funcInfo)
{
   ForEachConditionalBranch(funcInfo, [this](GraphIterator iter, GraphIterator beq_iter, GraphIterator stop)
   {
      Uint16 exitPos = beq_iter->opcode_data.jump_target_pos;
      if (exitPos <= beq_iter->m_pos)
         return;

      GraphIterator target = FindPos(exitPos);
      if (target == m_graph.begin())
         return;

      GraphIterator bra = std::prev(target);
      if (!IsUnprocessedOpcode(bra, op_BRA) || bra->opcode_data.jump_target_pos > exitPos)
         return;

      if (iter->m_pos != bra->opcode_data.jump_target_pos)
      {
         // the loop goes back to somewhere else than its condition
         Emit(m_trace, "possible for() statement found on pos %04x\n", bra->opcode_data.jump_target_pos);
         return;
      }

      // the loop is left where its branch goes, after the backward jump
      if (!MayEndInFrontOf(*target) || !NestsInFoundStructures(iter, {}, bra, stop))
         return;

      LoopInfo loop;
      loop.jump_pos = bra->m_pos;
      loop.start_pos = iter->m_pos;
      m_loops.insert(loop);

      AddIndentedStatement(iter, ListingLines::Opening(ListingWord::whileLoop, iter->expression_data.expression), true, 0, 1, roleOpen);
      beq_iter->m_processed = true;
      AddIndentedStatement(bra, ListingLines::Closing(ListingWord::whileLoop), true, -1, 0, roleClose);
   });
}

void CodeGraph::FindDoWhile(FunctionInfo& funcInfo)
{
   ForEachConditionalBranch(funcInfo, [this](GraphIterator iter, GraphIterator beq_iter, GraphIterator stop)
   {
      // the backward jump to the loop start follows the branch directly, and
      // the branch leaves the loop right after it
      GraphIterator jump = std::next(beq_iter);
      if (!IsUnprocessedOpcode(jump, op_JMP) || jump->opcode_data.jump_target_pos > iter->m_pos)
         return;

      // a jump to the backward jump runs the loop again without its test,
      // which the closing line, test and jump in one, has no place for
      if (m_jumpRefs[jump->m_pos] != 0)
         return;

      Uint16 exitPos = beq_iter->opcode_data.jump_target_pos;
      GraphIterator secondJump = std::next(jump);
      bool secondJumpIsDead = exitPos == jump->m_pos + 4 && IsUnprocessedOpcode(secondJump, op_JMP) &&
         m_jumpRefs[secondJump->m_pos] == 0;
      if (exitPos != jump->m_pos + 2 && !secondJumpIsDead)
         return;

      GraphIterator loopStart = FindPos(jump->opcode_data.jump_target_pos);
      if (!MayEndInFrontOf(*FindPos(exitPos)) || !NestsInFoundStructures(loopStart, {}, iter, stop))
         return;

      LoopInfo loop;
      loop.jump_pos = jump->m_pos;
      loop.start_pos = jump->opcode_data.jump_target_pos;
      loop.is_while = false;
      m_loops.insert(loop);

      AddIndentedStatement(loopStart, ListingLines::DoOpening(), false, 0, 1, roleOpen);
      AddIndentedStatement(iter, ListingLines::DoClosing(iter->expression_data.expression), true, -1, 0, roleClose);
      beq_iter->m_processed = true;
      jump->m_processed = true;
      if (secondJumpIsDead)
         secondJump->m_processed = true;
   });
}
