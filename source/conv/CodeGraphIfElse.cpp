// If statements: a condition and its BEQ over the then part, which ends in a
// BRA over the else part (plain form); or a BEQ over a JMP to the part
// executed when the condition holds (inverted form).
#include "conv/CodeGraph.hpp"
#include "conv/ListingForms.hpp"
#include "conv/Opcodes.hpp"

#include <iterator>

using Conv::CodeGraph;
using Conv::ListingWord;
namespace ListingLines = Conv::ListingLines;

/// The items an if is printed at and the jumps it stands for.
struct CodeGraph::IfShape
{
   GraphIterator condition;
   GraphIterator branch;
   bool inverted = false;
   /// the jumps that the structure's lines stand for, or that it makes
   /// needless: a jump to the if's end right before the if's end
   std::vector<GraphIterator> consumed;
   /// where "} else {" goes; the end of the list when there is no such line
   GraphIterator elseAt;
   /// where ListingLines::Closing(ListingWord::ifCondition) goes
   GraphIterator endAt;
};

void CodeGraph::FindIfElse(FunctionInfo& funcInfo)
{
   ForEachConditionalBranch(funcInfo, [this](GraphIterator condition, GraphIterator branch, GraphIterator stop)
   {
      // the forms in the order they are tried: the fullest form whose lines
      // nest in the structures around it; a branch that fits none is left
      // for the goto pass
      static const struct { bool inverted; bool withElse; } c_forms[] =
      {
         { true, true }, { true, false }, { false, true }, { false, false },
      };

      for (const auto& form : c_forms)
      {
         IfShape shape;
         if (MatchIf(condition, branch, stop, form.inverted, form.withElse, shape))
         {
            AddIf(shape);
            return;
         }
      }
   });
}

bool CodeGraph::MatchIf(GraphIterator condition, GraphIterator branch, GraphIterator stop,
   bool inverted, bool withElse, IfShape& shape)
{
   shape.condition = condition;
   shape.branch = branch;
   shape.inverted = inverted;
   shape.elseAt = m_graph.end();

   Uint16 branchTargetPos = branch->opcode_data.jump_target_pos;
   if (branchTargetPos <= branch->m_pos)
      return false;

   // the part run when the branch is not taken ends in front of "target"
   GraphIterator target = FindPos(branchTargetPos);
   if (inverted)
   {
      // the branch goes over a jump to the part run when the condition holds
      // (and nothing else jumps to that jump: the opening line, which
      // stands for it, has no place for a label)
      GraphIterator jump = std::next(branch);
      if (!IsUnprocessedOpcode(jump, op_JMP) || jump->opcode_data.jump_target_pos < branchTargetPos ||
         branchTargetPos != jump->m_pos + 2 || m_jumpRefs[jump->m_pos] != 0)
      {
         return false;
      }
      shape.consumed.push_back(jump);
      target = FindPos(jump->opcode_data.jump_target_pos);

      // a jump to the instruction directly after it, where the branch goes,
      // changes nothing
      GraphIterator atBranchTarget = FindPos(branchTargetPos);
      if ((IsUnprocessedOpcode(atBranchTarget, op_JMP) || IsUnprocessedOpcode(atBranchTarget, op_BRA)) &&
         atBranchTarget->opcode_data.jump_target_pos == Uint16(atBranchTarget->m_pos + 2))
      {
         shape.consumed.push_back(atBranchTarget);
      }
   }

   shape.endAt = target;
   if (withElse)
   {
      // the first part ends in a jump over the else part to the if's end
      if (target == m_graph.begin())
         return false;
      GraphIterator elseJump = std::prev(target);
      if (!IsUnprocessedOpcode(elseJump, inverted ? op_JMP : op_BRA) ||
         elseJump->opcode_data.jump_target_pos < target->m_pos ||
         (inverted && elseJump == shape.consumed.front()))
      {
         return false;
      }

      Uint16 endPos = elseJump->opcode_data.jump_target_pos;
      shape.consumed.push_back(elseJump);
      shape.elseAt = inverted ? elseJump : target;
      shape.endAt = FindPos(endPos);

      // jumps to the same end directly before that jump and at the end of
      // the else part are part of the structure
      if (elseJump != m_graph.begin())
      {
         GraphIterator jumpBefore = std::prev(elseJump);
         if (IsUnprocessedOpcode(jumpBefore, op_JMP) && jumpBefore->opcode_data.jump_target_pos == endPos)
            shape.consumed.push_back(jumpBefore);
      }

      GraphIterator lastOpcode = shape.endAt;
      while (lastOpcode != m_graph.begin() && lastOpcode->m_type != typeOpcode)
         --lastOpcode;
      if (IsUnprocessedOpcode(lastOpcode, op_JMP) && lastOpcode->opcode_data.jump_target_pos == endPos &&
         lastOpcode->m_pos < endPos)
      {
         shape.consumed.push_back(lastOpcode);
      }

      // a jump to its own end makes no else part
      if (shape.elseAt == shape.endAt)
         shape.elseAt = m_graph.end();
   }

   // an if whose last part ends with a switch or an if found before it
   // closes after them
   shape.endAt = EndAnchor(condition, shape.endAt);

   std::vector<GraphIterator> partsAt;
   if (shape.elseAt != m_graph.end())
      partsAt.push_back(shape.elseAt);

   return MayEndInFrontOf(*shape.endAt) && NestsInFoundStructures(condition, partsAt, shape.endAt, stop);
}

void CodeGraph::AddIf(const IfShape& shape)
{
   shape.branch->m_processed = true;
   for (GraphIterator jump : shape.consumed)
      jump->m_processed = true;

   const GraphItem::ExpressionData& data = shape.condition->expression_data;
   std::string condition = data.expression;
   if (shape.inverted)
   {
      // a "!" that applies to the whole condition goes, with the
      // parentheses it put around an operator; anything else is negated
      // as a whole
      if (condition.starts_with("!(") && data.level == c_atomLevel)
         condition = condition.substr(2, condition.size() - 3);
      else if (condition.starts_with("!") && data.level == c_atomLevel)
         condition.erase(0, 1);
      else
         condition = "!(" + condition + ")";
   }

   AddIndentedStatement(shape.condition, ListingLines::Opening(ListingWord::ifCondition, condition), true, 0, 1, roleOpen);
   if (shape.elseAt != m_graph.end())
   {
      AddIndentedStatement(shape.elseAt, ListingLines::Else(), false, -1, 1,
         shape.inverted ? roleElseJump : roleElse);
   }
   AddIndentedStatement(shape.endAt, ListingLines::Closing(ListingWord::ifCondition), false, -1, 0, roleClose);
}

bool CodeGraph::IsInvertedIfJump(GraphIterator jump, GraphIterator start, GraphIterator stop)
{
   // a BEQ right before it that goes to the instruction after it, and the
   // condition of that BEQ
   GraphIterator branch = std::prev(jump);
   if (!IsUnprocessedOpcode(branch, op_BEQ) || branch->opcode_data.jump_target_pos != jump->m_pos + 2)
      return false;
   GraphIterator condition = std::prev(branch);
   while (condition != start && condition->m_processed)
      --condition;
   if (condition == start || condition->m_type != typeExpression)
      return false;

   IfShape shape;
   return MatchIf(condition, branch, stop, true, true, shape) || MatchIf(condition, branch, stop, true, false, shape);
}
