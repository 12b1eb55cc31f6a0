// Loops: a condition whose branch leaves the loop and a BRA back to the
// condition (while), or a body ending in the condition, its branch and a JMP
// back to the loop start (do-while); then the jumps in them that are break
// and continue.
#include "conv/CodeGraph.hpp"
#include "conv/ListingForms.hpp"
#include "conv/Opcodes.hpp"

#include <algorithm>
#include <iterator>
#include <set>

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
      loop.continue_pos = iter->m_pos;
      loop.exit_pos = exitPos;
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
      loop.continue_pos = iter->m_pos;
      loop.exit_pos = exitPos;
      m_loops.insert(loop);

      AddIndentedStatement(loopStart, ListingLines::DoOpening(), false, 0, 1, roleOpen);
      AddIndentedStatement(iter, ListingLines::DoClosing(iter->expression_data.expression), true, -1, 0, roleClose);
      beq_iter->m_processed = true;
      jump->m_processed = true;
      if (secondJumpIsDead)
         secondJump->m_processed = true;
   });
}

void CodeGraph::FindLoopJumps(FunctionInfo& funcInfo)
{
   GraphIterator start = FindPos(funcInfo.start_pos);
   GraphIterator stop = FindPos(funcInfo.end_pos);

   // the jumps that an if's lines will stand for are left to the if pass:
   // the jump over an else part, in front of the target of a branch (a BRA)
   // or of the jump that follows a branch (a JMP)
   std::set<Uint16> ifJumps;
   for (GraphIterator iter = start; iter != stop; ++iter)
   {
      if (!IsUnprocessedOpcode(iter, op_BEQ) || iter->opcode_data.jump_target_pos <= iter->m_pos)
         continue;
      GraphIterator beforeTarget = std::prev(FindPos(iter->opcode_data.jump_target_pos));
      if (IsUnprocessedOpcode(beforeTarget, op_BRA))
         ifJumps.insert(beforeTarget->m_pos);
      GraphIterator next = std::next(iter);
      if (IsUnprocessedOpcode(next, op_JMP) && next->opcode_data.jump_target_pos > next->m_pos)
      {
         GraphIterator beforeThen = std::prev(FindPos(next->opcode_data.jump_target_pos));
         if (IsUnprocessedOpcode(beforeThen, op_JMP) && beforeThen != next)
            ifJumps.insert(beforeThen->m_pos);
      }
   }

   for (GraphIterator iter = start; iter != stop; ++iter)
   {
      bool branch = IsUnprocessedOpcode(iter, op_BNE);
      if (!(branch || IsUnprocessedOpcode(iter, op_JMP) || IsUnprocessedOpcode(iter, op_BRA)) ||
         ifJumps.count(iter->m_pos) != 0)
      {
         continue;
      }

      const LoopInfo* loop = InnermostLoop(iter->m_pos);
      if (loop == nullptr)
         continue;
      Uint16 target = iter->opcode_data.jump_target_pos;
      ListingWord word = ListingWord::say;
      if (target == loop->continue_pos)
         word = ListingWord::continueLoop;
      // in a switch, break leaves the switch, not the loop
      else if (target == loop->exit_pos && !InSwitchWithin(*loop, iter->m_pos))
         word = ListingWord::breakLoop;
      else
         continue;

      if (!branch)
      {
         if (!IsInvertedIfJump(iter, start, stop))
            AddStatement(iter, ListingLines::Plain(word), true);
         continue;
      }
      // a BNE that leaves the loop when its condition holds, which stands
      // right before it: an if of the jump alone, as the compiler makes it
      // (no if takes a BNE)
      GraphIterator condition = std::prev(iter);
      while (condition != start && condition->m_processed)
         --condition;
      if (condition == start || condition->m_type != typeExpression || condition->expression_data.isAddress)
         continue;
      std::string test = condition->expression_data.expression;
      AddIndentedStatement(condition, ListingLines::Opening(ListingWord::ifCondition, test), true, 0, 1, roleOpen);
      AddStatement(condition, ListingLines::Plain(word), false);
      AddIndentedStatement(condition, ListingLines::Closing(ListingWord::ifCondition), false, -1, 0, roleClose);
      iter->m_processed = true;
   }
}

const Conv::LoopInfo* CodeGraph::InnermostLoop(Uint16 pos) const
{
   // loops nest, so the innermost is the one that starts last, and of
   // two that start together (a do-while as the first statement of
   // another) the one that ends first; a do-while's body starts at its
   // start position
   const LoopInfo* innermost = nullptr;
   for (const LoopInfo& loop : m_loops)
   {
      if (loop.start_pos <= pos && pos < loop.jump_pos &&
         (innermost == nullptr || loop.start_pos > innermost->start_pos || loop.jump_pos < innermost->jump_pos))
      {
         innermost = &loop;
      }
   }
   return innermost;
}

bool CodeGraph::InSwitchWithin(const LoopInfo& loop, Uint16 pos) const
{
   return std::any_of(m_switches.begin(), m_switches.end(), [&loop, pos](const SwitchSpan& span)
      { return loop.start_pos <= span.start_pos && span.start_pos <= pos && pos < span.end_pos; });
}
