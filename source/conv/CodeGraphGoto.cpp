// The last control structure pass: every jump that no structure consumed
// becomes return or goto, and every branch an if with a goto.
// Instructions that nothing took stay in the listing as they are.
#include "conv/CodeGraph.hpp"
#include "conv/ListingForms.hpp"
#include "conv/Opcodes.hpp"

#include <iterator>

using Conv::CodeGraph;
using Conv::ListingWord;
namespace ListingLines = Conv::ListingLines;

void CodeGraph::FindGotoJumps(FunctionInfo& funcInfo)
{
   GraphIterator start = FindPos(funcInfo.start_pos);
   GraphIterator stop = FindPos(funcInfo.end_pos);

   for (GraphIterator iter = start; iter != stop; ++iter)
   {
      if (iter->m_type != typeOpcode || iter->m_processed)
         continue;

      Uint16 opcode = iter->opcode_data.opcode;
      if (opcode == op_BEQ || opcode == op_BNE)
      {
         AddConditionalGoto(iter, start, funcInfo.end_pos);
         continue;
      }
      if (opcode != op_JMP && opcode != op_BRA)
         continue;

      Uint16 targetPos = iter->opcode_data.jump_target_pos;
      // the function's end: the lines that close its structures stand in
      // front of its end item, at its position
      if (targetPos == funcInfo.end_pos)
      {
         AddStatement(iter, ListingLines::Plain(ListingWord::returnFromFunction), true);
         continue;
      }

      const std::string& label = iter->opcode_data.jump_target;
      AddStatement(iter, ListingLines::Goto(label), true);
      AddLabelLine(targetPos, label);
   }
}

void CodeGraph::AddConditionalGoto(GraphIterator branch, GraphIterator start, Uint16 endPos)
{
   Uint16 targetPos = branch->opcode_data.jump_target_pos;
   std::string label = branch->opcode_data.jump_target;

   // the condition is the value pushed right before the branch
   GraphIterator condition = std::prev(branch);
   while (condition != start && condition->m_processed)
      --condition;

   bool isReturn = targetPos == endPos;
   if (condition == start || condition->m_type != typeExpression || condition->expression_data.isAddress)
   {
      // nothing to test in the listing: the branch stays an instruction,
      // whose target needs its label line
      AddLabelLine(targetPos, label);
      return;
   }

   std::string jump = isReturn ? ListingLines::Plain(ListingWord::returnFromFunction) : ListingLines::Goto(label);
   std::string test = branch->opcode_data.opcode == op_BEQ ?
      "!(" + condition->expression_data.expression + ")" : condition->expression_data.expression;
   AddStatement(condition, ListingLines::ConditionalJump(test, jump), true);
   branch->m_processed = true;
   if (!isReturn)
      AddLabelLine(targetPos, label);
}
