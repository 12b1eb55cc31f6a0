// Helpers shared by the control structure passes, and the first of them:
// switch statements made of a chain of "subject == value" comparisons.
#include "conv/CodeGraph.hpp"
#include "conv/ListingForms.hpp"
#include "conv/Opcodes.hpp"
#include "base/Assert.hpp"

#include <algorithm>
#include <iterator>

using Conv::CodeGraph;
using Conv::ListingWord;
namespace ListingLines = Conv::ListingLines;

CodeGraph::GraphIterator CodeGraph::FindBranchAfter(GraphIterator iter, GraphIterator stop)
{
   // the opcode item is the last of its position: the items in front of it
   // come before it, and an item at or after stop's position lies at or
   // after stop, which is the first item of its position
   size_t from = iter->m_type == typeOpcode ? size_t(iter->m_pos) + 1 : iter->m_pos;
   size_t codeEnd = m_opcodeIndex.size();
   size_t limit = stop != m_graph.end() && iter->m_pos < stop->m_pos ? stop->m_pos : codeEnd;

   size_t found = FindUnprocessedOpcodePos(from);
   return found < limit ? m_opcodeIndex[found] : stop;
}

size_t CodeGraph::FindUnprocessedOpcodePos(size_t pos)
{
   size_t codeEnd = m_opcodeIndex.size();
   size_t found = std::min(pos, codeEnd);
   while (found < codeEnd)
   {
      if (m_unprocessedFrom[found] != found)
         found = m_unprocessedFrom[found];
      else if (m_opcodeIndex[found] != m_graph.end() && !m_opcodeIndex[found]->m_processed)
         break;
      else
      {
         m_unprocessedFrom[found] = static_cast<Uint32>(found + 1);
         ++found;
      }
   }

   // every position passed on the way leads straight to the result next time
   for (size_t step = pos; step < found;)
   {
      size_t next = m_unprocessedFrom[step];
      m_unprocessedFrom[step] = static_cast<Uint32>(found);
      step = next;
   }
   return found;
}

bool CodeGraph::IsUnprocessedOpcode(GraphIterator iter, Uint16 opcode) const
{
   return IsOpcode(iter, opcode) && !iter->m_processed;
}

CodeGraph::GraphIterator CodeGraph::AddIndentedStatement(GraphIterator at, const std::string& text,
   bool markProcessed, int indentBefore, int indentAfter, StatementRole role)
{
   GraphIterator statement = AddStatement(at, text, markProcessed);
   statement->statement_data.indent_change_before = indentBefore;
   statement->statement_data.indent_change_after = indentAfter;
   statement->statement_data.role = role;
   return statement;
}

/// A chain of cases that compare one subject, each a comparison, its BEQ to
/// the next comparison and a closing JMP to the switch's end in front of it;
/// then, up to the end, the code that no case takes.
struct CodeGraph::SwitchShape
{
   struct Case
   {
      GraphIterator condition;
      GraphIterator branch;
      /// the JMP that "break;" stands for, and the one directly after it
      /// with the same target, if there is one
      GraphIterator closingJump;
      GraphIterator secondJump;
      std::string value;
   };

   std::string subject;
   std::vector<Case> cases;
   /// the position every closing jump goes to
   Uint16 endPos = 0;
   /// the first item of the code no case takes; the end of the list when
   /// the last case's branch goes to the end
   GraphIterator defaultAt;
};

void CodeGraph::FindSwitchCase(FunctionInfo& funcInfo)
{
   ForEachCondition(funcInfo, [this](GraphIterator condition, GraphIterator stop)
   {
      SwitchShape shape;
      if (MatchSwitch(condition, stop, shape))
         AddSwitch(shape);
   });
}

bool CodeGraph::MatchSwitch(GraphIterator first, GraphIterator stop, SwitchShape& shape)
{
   shape.defaultAt = m_graph.end();

   // the cases, as long as they compare the first case's subject and close
   // with a jump to the first case's end
   GraphIterator condition = first;
   for (;;)
   {
      if (condition->m_type != typeExpression || condition->m_processed)
         break;

      // "subject == N": a case compares with a number, which stands last
      const std::string& text = condition->expression_data.expression;
      size_t equalsPos = text.rfind(" == ");
      if (equalsPos == std::string::npos || text.size() == equalsPos + 4 ||
         text.find_first_not_of("0123456789", equalsPos + 4) != std::string::npos)
      {
         break;
      }
      std::string subject = text.substr(0, equalsPos);
      if (!shape.cases.empty() && subject != shape.subject)
         break;

      // a later case's comparison is reached only from the case before:
      // a jump to it could not be written in front of its "case" line
      if (!shape.cases.empty() && m_jumpRefs[condition->m_pos] != 1)
         break;

      GraphIterator branch = FindBranchAfter(condition, stop);
      if (branch == stop || !IsOpcode(branch, op_BEQ) ||
         branch->opcode_data.jump_target_pos <= branch->m_pos)
      {
         break;
      }

      Uint16 targetPos = branch->opcode_data.jump_target_pos;
      GraphIterator target = FindPos(targetPos);
      GraphIterator closingJump = std::prev(target);
      if (!IsUnprocessedOpcode(closingJump, op_JMP))
         break;

      Uint16 endPos = closingJump->opcode_data.jump_target_pos;
      if (shape.cases.empty())
         shape.endPos = endPos;
      if (endPos != shape.endPos || targetPos > shape.endPos)
         break;

      // a value that an earlier case took starts the code no case takes
      std::string value = text.substr(equalsPos + 4);
      if (std::any_of(shape.cases.begin(), shape.cases.end(),
         [&value](const SwitchShape::Case& earlier) { return earlier.value == value; }))
      {
         break;
      }

      SwitchShape::Case switchCase;
      switchCase.condition = condition;
      switchCase.branch = branch;
      switchCase.closingJump = closingJump;
      switchCase.secondJump = m_graph.end();
      switchCase.value = value;

      // a second closing jump to the same end directly before it: the
      // earlier one closes the case, the later one is never reached
      GraphIterator before = std::prev(closingJump);
      if (before != stop && IsUnprocessedOpcode(before, op_JMP) &&
         before->opcode_data.jump_target_pos == endPos && m_jumpRefs[closingJump->m_pos] == 0)
      {
         switchCase.secondJump = closingJump;
         switchCase.closingJump = before;
      }

      shape.subject = subject;
      shape.cases.push_back(switchCase);

      if (targetPos == shape.endPos)
         break;
      condition = target;
   }

   if (shape.cases.empty())
      return false;

   // one case is a switch only when the next comparison tests its subject
   Uint16 afterCases = shape.cases.back().branch->opcode_data.jump_target_pos;
   if (shape.cases.size() == 1)
   {
      GraphIterator next = FindPos(afterCases);
      if (next->m_type != typeExpression || next->m_processed ||
         !next->expression_data.expression.starts_with(shape.subject + " == "))
      {
         return false;
      }
   }

   if (afterCases != shape.endPos)
      shape.defaultAt = FindPos(afterCases);

   std::vector<GraphIterator> partsAt;
   for (size_t index = 1; index < shape.cases.size(); ++index)
      partsAt.push_back(shape.cases[index].condition);
   if (shape.defaultAt != m_graph.end())
      partsAt.push_back(shape.defaultAt);

   // what follows the switch is the code at its end
   return MayEndInFrontOf(*FindPos(shape.endPos)) &&
      NestsInFoundStructures(first, partsAt, EndSwitchAnchor(shape), stop);
}

CodeGraph::GraphIterator CodeGraph::EndSwitchAnchor(const SwitchShape& shape)
{
   // without a default the end follows the last case's closing jump
   if (shape.defaultAt == m_graph.end())
      return std::prev(FindPos(shape.endPos));
   return FindPos(shape.endPos);
}

void CodeGraph::AddSwitch(const SwitchShape& shape)
{
   GraphIterator closeAt = EndSwitchAnchor(shape);
   m_switches.push_back({ shape.cases.front().condition->m_pos, shape.endPos });

   for (size_t index = 0; index < shape.cases.size(); ++index)
   {
      const SwitchShape::Case& switchCase = shape.cases[index];
      GraphIterator caseAt = switchCase.condition;
      if (index == 0)
      {
         AddIndentedStatement(switchCase.condition, ListingLines::Opening(ListingWord::switchSubject, shape.subject), true, 0, 0,
            roleOpen);
         caseAt = std::next(switchCase.condition);
      }

      AddIndentedStatement(caseAt, ListingLines::Case(switchCase.value), true, 0, 1, roleCase);
      switchCase.branch->m_processed = true;
      AddIndentedStatement(switchCase.closingJump, ListingLines::Plain(ListingWord::breakLoop), true, 0, -1);
      if (switchCase.secondJump != m_graph.end())
         switchCase.secondJump->m_processed = true;
   }

   bool hasDefault = shape.defaultAt != m_graph.end();
   if (hasDefault)
      AddIndentedStatement(shape.defaultAt, ListingLines::Default(), false, 0, 1, roleDefault);
   AddIndentedStatement(closeAt, ListingLines::Closing(ListingWord::switchSubject), false, hasDefault ? -1 : 0, 0, roleClose);
}
