// Helpers shared by the control structure passes, and the first of them:
// switch statements made of a chain of "subject == value" comparisons.
#include "conv/CodeGraph.hpp"
#include "conv/Opcodes.hpp"
#include "base/Assert.hpp"

#include <algorithm>
#include <iterator>

using Conv::CodeGraph;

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
   bool markProcessed, int indentBefore, int indentAfter)
{
   GraphIterator statement = AddStatement(at, text, markProcessed);
   statement->statement_data.indent_change_before = indentBefore;
   statement->statement_data.indent_change_after = indentAfter;
   return statement;
}

void CodeGraph::FindSwitchCase(FunctionInfo& funcInfo)
{
   ForEachCondition(funcInfo, [this](GraphIterator iter, GraphIterator stop)
   {
      bool inSwitch = false;
      Uint16 switchEnd = 0;
      GraphIterator condition = iter;

      while (FindSwitchCaseRule(condition, stop, inSwitch, switchEnd))
      {
         // the next case's condition lies at the branch target
         if (condition->m_type == typeExpression && !condition->m_processed &&
            condition->m_pos < switchEnd)
         {
            continue;
         }

         AddIndentedStatement(std::prev(condition), "} // end-switch", false, 0, 0);
         break;
      }
   });
}

bool CodeGraph::FindSwitchCaseRule(GraphIterator& condition, GraphIterator stop, bool& inSwitch,
   Uint16& switchEnd)
{
   GraphIterator branch = FindBranchAfter(condition, stop);
   if (branch == stop || !IsOpcode(branch, op_BEQ))
      return false;

   GraphIterator target = FindPos(branch->opcode_data.jump_target_pos);
   if (target == m_graph.begin())
      return false;

   // the case's closing jump stands directly before the branch target
   GraphIterator closingJump = std::prev(target);
   if (!IsUnprocessedOpcode(closingJump, op_JMP))
      return false;

   // a second closing jump with the same target directly before it
   GraphIterator earlierJump = m_graph.end();
   if (closingJump != m_graph.begin())
   {
      GraphIterator before = std::prev(closingJump);
      if (before != stop && IsUnprocessedOpcode(before, op_JMP) &&
         before->opcode_data.jump_target_pos == closingJump->opcode_data.jump_target_pos)
      {
         earlierJump = before;
      }
   }

   // the first case needs the next case's comparison at its branch target
   if (!inSwitch && (target->m_type != typeExpression || target->m_processed ||
      target->expression_data.expression.find(" == ") == std::string::npos))
   {
      return false;
   }

   const std::string& text = condition->expression_data.expression;
   size_t equalsPos = text.find(" == ");
   if (equalsPos == std::string::npos)
   {
      if (!inSwitch)
         return false;

      // a later case that compares nothing
      GxAssert(false);
   }

   // the rule holds from here on: consume the instructions
   if (earlierJump != m_graph.end())
   {
      closingJump->m_processed = true;
      earlierJump->m_processed = true;
      closingJump = earlierJump;
   }

   if (switchEnd == 0)
      switchEnd = closingJump->opcode_data.jump_target_pos;

   std::string subject = text.substr(0, equalsPos);
   std::string value = text.substr(equalsPos + 4);

   GraphIterator caseAt = condition;
   if (!inSwitch)
   {
      AddIndentedStatement(condition, "switch (" + subject + ") {", true, 0, 0);
      inSwitch = true;
      caseAt = std::next(condition);
   }

   AddIndentedStatement(caseAt, "case " + value + ":", true, 0, 1);
   branch->m_processed = true;
   AddIndentedStatement(closingJump, "break;", true, 0, -1);

   condition = target;
   return true;
}
