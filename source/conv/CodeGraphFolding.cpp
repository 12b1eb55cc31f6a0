// Second expression pass: every operator takes the nearest preceding
// expressions as its operands and is replaced by one expression or statement.
#include "conv/CodeGraph.hpp"
#include "conv/ListingForms.hpp"
#include "conv/Opcodes.hpp"
#include "base/Assert.hpp"
#include "base/StringFunctions.hpp"

#include <algorithm>
#include <cstdlib>
#include <iterator>

using Conv::CodeGraph;
namespace ListingLines = Conv::ListingLines;

void CodeGraph::FoldExpressions(FunctionInfo& funcInfo)
{
   GraphIterator start = FindPos(funcInfo.start_pos);
   GraphIterator stop = FindPos(funcInfo.end_pos);

   // Folding an operator only inserts expressions and statements in front of
   // it and marks items processed; every operator before it is already
   // folded. The next unprocessed operator from the function start is thus
   // the next one after this operator, and the search resumes there.
   GraphIterator iter = start;
   while (iter != stop)
   {
      if (iter->m_type == typeOperator && !iter->m_processed)
         FoldOperator(start, stop, iter, funcInfo);

      ++iter;
   }
}

void CodeGraph::FoldOperator(GraphIterator start, GraphIterator stop, GraphIterator end,
   FunctionInfo& funcInfo)
{
   // operands: the nearest unprocessed expressions before the operator,
   // operand 0 being the value pushed last. An instruction left as it is
   // takes values from the stack and pushes others that the listing does
   // not know: the operands of an operator after it are none of the
   // expressions before it.
   std::vector<GraphIterator> expressions;
   bool statementMet = false;

   GraphIterator iter = end;
   if (end->operator_data.numNeededExpressions != 0)
   {
      --iter;
      while (iter != start && expressions.size() < end->operator_data.numNeededExpressions &&
         !(iter->m_type == typeOpcode && !iter->m_processed))
      {
         if (iter->m_type == typeExpression && !iter->m_processed)
            expressions.push_back(iter);
         else if (iter->m_type == typeStatement)
            statementMet = true;

         --iter;
      }
   }

   // a value only fetched from an address nests no operator more
   Uint32 depth = 0;
   for (GraphIterator expression : expressions)
      depth = std::max(depth, expression->expression_data.depth);
   if (end->operator_data.op != op_FETCHM)
      ++depth;

   // code that pushes too little, or the wrong kind of value, for the
   // operator still runs; the listing shows it as it is, as it does an
   // operator that would nest deeper than an expression may
   if (iter == start || expressions.size() != end->operator_data.numNeededExpressions ||
      !OperandsFit(*end, expressions) ||
      (end->operator_data.returnsExpression && depth > c_maxExpressionDepth))
   {
      LeaveUnfolded(end);
      return;
   }

   // the result replaces the operand run in place, unless statements lie
   // between the operands
   GraphIterator insertPos = end;
   if (!statementMet && !expressions.empty())
      insertPos = expressions.back();

   Uint16 op = end->operator_data.op;
   if (IsBinaryOperator(op))
      AddBinaryExpression(insertPos, end, expressions);
   else switch (op)
   {
   case op_OPNOT:
   case op_OPNEG:
   {
      GxAssert(false == expressions[0]->expression_data.isAddress);
      GraphItem::ExpressionData data = expressions[0]->expression_data;
      // a unary operator binds closer than every binary one
      if (data.level != c_atomLevel)
      {
         data.expression = "(" + data.expression + ")";
         data.level = c_atomLevel;
      }
      data.expression = (op == op_OPNOT ? "!" : "-") + data.expression;
      // an operator's result names no local
      data.local = -1;
      data.isElement = false;
      GraphIterator result = AddExpression(insertPos, data.expression, data.isAddress);
      result->expression_data = data;
      break;
   }

   case op_FETCHM:
   {
      GxAssert(true == expressions[0]->expression_data.isAddress);
      GraphItem::ExpressionData data = expressions[0]->expression_data;
      data.isAddress = false;
      GraphIterator result = AddExpression(insertPos, data.expression, false);
      result->expression_data = data;
      break;
   }

   case op_OFFSET:
   {
      if (expressions[0]->expression_data.is_pushi_imm)
         MakeGlobalAddress(expressions[0]);

      GxAssert(true == expressions[0]->expression_data.isAddress);
      GxAssert(false == expressions[1]->expression_data.isAddress);

      GraphIterator element = AddExpression(insertPos, expressions[0]->expression_data.expression + "[" +
         expressions[1]->expression_data.expression + "]", true);
      element->expression_data.local = expressions[0]->expression_data.local;
      element->expression_data.isElement = true;
      break;
   }

   case op_STO:
      AddAssignment(insertPos, stop, end, expressions);
      break;

   case op_SAVE_REG:
      GxAssert(false == expressions[0]->expression_data.isAddress);
      AddStatement(insertPos, ListingLines::Return(expressions[0]->expression_data.expression), true);
      break;

   case op_SAY_OP:
   {
      GxAssert(true == expressions[0]->expression_data.is_pushi_imm);
      Uint16 string_id = expressions[0]->expression_data.pushi_imm_value;
      GxAssert(string_id < m_strings.size());
      AddStatement(insertPos, ListingLines::Say(m_strings[string_id]), true);
      break;
   }

   case op_CALL:
   case op_CALLI:
      AddCall(start, insertPos, end, expressions, funcInfo);
      break;

   default:
      GxAssert(false);
      break;
   }

   // the result stands right in front of insertPos
   GraphIterator result = std::prev(insertPos);
   if (result->m_type == typeExpression)
      result->expression_data.depth = depth;

   // a label on the first operand goes to the item that now stands first
   if (!expressions.empty())
   {
      GraphIterator farthest = expressions.back();
      if (!farthest->m_labelName.empty() && farthest != insertPos)
         insertPos->m_labelName = farthest->m_labelName;
      farthest->m_labelName.clear();
   }

   end->m_processed = true;
   for (GraphIterator expression : expressions)
      expression->m_processed = true;
}

bool CodeGraph::OperandsFit(const GraphItem& operatorItem, const std::vector<GraphIterator>& expressions) const
{
   auto isAddress = [&expressions](size_t index) { return expressions[index]->expression_data.isAddress; };
   auto isConstant = [&expressions](size_t index) { return expressions[index]->expression_data.is_pushi_imm; };

   Uint16 op = operatorItem.operator_data.op;
   if (IsBinaryOperator(op))
      return !isAddress(0) && !isAddress(1);

   switch (op)
   {
   case op_OPNOT:
   case op_OPNEG:
   case op_SAVE_REG:
      return !isAddress(0);

   case op_FETCHM:
      return isAddress(0);

   case op_OFFSET:
      return (isAddress(0) || isConstant(0)) && !isAddress(1);

   case op_STO:
   {
      size_t target = operatorItem.operator_data.swapArgs ? 0 : 1;
      return (isAddress(target) || isConstant(target)) && !isAddress(1 - target);
   }

   case op_SAY_OP:
      return isConstant(0) && expressions[0]->expression_data.pushi_imm_value < m_strings.size();

   case op_CALL:
   case op_CALLI:
      return true;

   default:
      return false;
   }
}

void CodeGraph::LeaveUnfolded(GraphIterator operatorIter)
{
   operatorIter->m_processed = true;

   // the instructions the operator stands for follow it: the operator's
   // own, and for a call the argument count before and the pops and the
   // result after it; a SWAP before a STO stands in front of it
   const GraphItem::OperatorData& data = operatorIter->operator_data;
   if (data.op == op_STO && data.swapArgs && operatorIter != m_graph.begin() &&
      IsOpcode(std::prev(operatorIter), op_SWAP))
   {
      std::prev(operatorIter)->m_processed = false;
   }

   GraphIterator iter = std::next(operatorIter);
   if (data.op == op_CALLI && IsOpcode(iter, op_PUSHI))
      (iter++)->m_processed = false;
   if (iter == m_graph.end() || iter->m_type != typeOpcode)
      return;
   (iter++)->m_processed = false;

   if (data.op == op_CALL || data.op == op_CALLI || data.op == op_SAVE_REG)
   {
      while (iter != m_graph.end() && iter->m_processed && (IsOpcode(iter, op_POP) || IsOpcode(iter, op_PUSH_REG)))
      {
         bool result = IsOpcode(iter, op_PUSH_REG);
         (iter++)->m_processed = false;
         if (result || data.op == op_SAVE_REG)
            break;
      }
   }
}

void CodeGraph::AddBinaryExpression(GraphIterator insertPos, GraphIterator operatorIter,
   std::vector<GraphIterator>& expressions)
{
   Uint16 op = operatorIter->operator_data.op;
   GraphIterator lvalue = expressions[1];
   GraphIterator rvalue = expressions[0];

   // a comparison with a constant keeps the constant on the right
   if (op == op_TSTEQ && lvalue->expression_data.is_pushi_imm && !rvalue->expression_data.is_pushi_imm)
      std::swap(lvalue, rvalue);

   GxAssert(false == lvalue->expression_data.isAddress);
   GxAssert(false == rvalue->expression_data.isAddress);

   Uint32 level = operatorIter->operator_data.level;

   // operators of one level group to the left: a lower level needs
   // parentheses, and on the right an equal one too
   auto operand = [level](GraphIterator expr, bool right)
   {
      Uint32 operandLevel = expr->expression_data.level;
      if (operandLevel < level || (right && operandLevel == level))
         return "(" + expr->expression_data.expression + ")";
      return expr->expression_data.expression;
   };

   std::string text = operand(lvalue, false) + " " + g_opcodeTable[op].operatorText + " " + operand(rvalue, true);

   GraphIterator result = AddExpression(insertPos, text, false);
   result->expression_data.level = std::min({ lvalue->expression_data.level,
      rvalue->expression_data.level, level });
}

void CodeGraph::AddAssignment(GraphIterator insertPos, GraphIterator stop,
   GraphIterator operatorIter, std::vector<GraphIterator>& expressions)
{
   GraphIterator rvalue = expressions[0];
   GraphIterator lvalue = expressions[1];
   if (operatorIter->operator_data.swapArgs)
      std::swap(lvalue, rvalue);

   if (lvalue->expression_data.is_pushi_imm)
      MakeGlobalAddress(lvalue);

   ApplyMenuStringRule(stop, operatorIter, lvalue, rvalue);

   GxAssert(true == lvalue->expression_data.isAddress);
   GxAssert(false == rvalue->expression_data.isAddress);

   GraphIterator assignment = AddStatement(insertPos, lvalue->expression_data.expression + " = " +
      rvalue->expression_data.expression + ";", true);
   if (!lvalue->expression_data.isElement)
      assignment->statement_data.assignedLocal = lvalue->expression_data.local;
   if (rvalue->expression_data.is_pushi_imm)
      assignment->statement_data.assignedConstant = rvalue->expression_data.pushi_imm_value;
}

void CodeGraph::ApplyMenuStringRule(GraphIterator stop, GraphIterator operatorIter,
   GraphIterator lvalue, GraphIterator rvalue)
{
   GxAssert(rvalue->m_type == typeExpression);
   GxAssert(lvalue->m_type == typeExpression);

   // only constants stored into array elements can be menu strings
   if (!rvalue->expression_data.is_pushi_imm || !lvalue->expression_data.isElement)
      return;

   GraphIterator calliIter = std::next(operatorIter);
   while (calliIter != stop &&
      !(calliIter->m_type == typeOperator && calliIter->operator_data.op == op_CALLI))
      ++calliIter;

   if (calliIter == stop)
      return;

   auto ifunc = m_mapImportedFunctions.find(calliIter->operator_data.op_arg);
   if (ifunc == m_mapImportedFunctions.end())
      return;

   const std::string& name = ifunc->second.name;
   if (name == "babl_menu")
      ApplyStringLiteral(rvalue, false);
   else if (name == "babl_fmenu")
   {
      // the text list is the last argument pushed before the call
      GraphIterator before = std::prev(calliIter);
      if (IsOpcode(before, op_PUSHI_EFF))
      {
         if (lvalue->expression_data.local == static_cast<int>(before->opcode_data.arg))
            ApplyStringLiteral(rvalue, false);
      }
      else
         ApplyStringLiteral(rvalue, false);
   }
}

void CodeGraph::AddCall(GraphIterator start, GraphIterator insertPos, GraphIterator operatorIter,
   std::vector<GraphIterator>& expressions, FunctionInfo& funcInfo)
{
   const GraphItem::OperatorData& opData = operatorIter->operator_data;

   std::string text;
   if (opData.op == op_CALLI)
   {
      Uint16 val = opData.op_arg;
      GxAssert(m_mapImportedFunctions.find(val) != m_mapImportedFunctions.end());
      text = m_mapImportedFunctions[val].name;
   }
   else
      text = GetFunctionName(opData.op_arg);

   text += "(";
   for (size_t n = 0; n < expressions.size(); ++n)
   {
      GraphIterator argIter = expressions[n];

      DataType type = dataTypeInt;
      if (!operatorIter->operator_data.expressionTypes.empty())
      {
         GxAssertMsg(n < operatorIter->operator_data.expressionTypes.size(),
            "number of expression types must match number of expressions");
         type = operatorIter->operator_data.expressionTypes[n];
      }

      // an element's array is read through it: only a plain local's constant goes
      if (argIter->expression_data.isAddress && argIter->expression_data.local >= 0 &&
         !argIter->expression_data.isElement)
      {
         InlineConstant(start, argIter, type, funcInfo);
      }

      // arguments are addresses, so a constant argument names a global
      if (argIter->expression_data.is_pushi_imm)
         MakeGlobalAddress(argIter);

      if (n > 0)
         text += ", ";
      text += argIter->expression_data.expression;
   }

   if (opData.returnsExpression)
      AddExpression(insertPos, text + ")", false);
   else
      AddStatement(insertPos, text + ");", true);
}

void CodeGraph::MakeGlobalAddress(GraphIterator iter)
{
   GxAssert(iter->m_type == typeExpression);
   GxAssert(true == iter->expression_data.is_pushi_imm);
   GxAssert(false == iter->expression_data.isAddress);

   iter->expression_data.expression = GetGlobalName(iter->expression_data.pushi_imm_value);
   iter->expression_data.is_pushi_imm = false;
   iter->expression_data.pushi_imm_value = 0;
   iter->expression_data.isAddress = true;
}

void CodeGraph::InlineConstant(GraphIterator start, GraphIterator argIter, DataType type,
   FunctionInfo& funcInfo)
{
   int local = argIter->expression_data.local;

   // the nearest store into the local before the use
   GraphIterator assignment = argIter;
   bool found = false;
   while (assignment != start)
   {
      --assignment;
      if (assignment == start)
         break;
      if (assignment->m_type == typeStatement && assignment->statement_data.assignedLocal == local)
      {
         found = true;
         break;
      }
   }

   // the stored value reaches the use only if nothing jumps in between
   if (!found || IsJumpTargetBetween(assignment->m_pos, argIter->m_pos))
      return;

   // a constant the code pushes, not one that an operator computes (a minus
   // comes from OPNEG). The store may go from the listing only if nothing
   // else reads the local (a walk over the function: the last test).
   std::optional<Uint16> constant = assignment->statement_data.assignedConstant;
   if (!constant.has_value() || IsLocalRead(funcInfo, static_cast<unsigned int>(local)))
      return;

   // a local that only carries constants to calls is no longer declared:
   // each constant took two of its references, the store and the argument
   size_t localNumber = static_cast<size_t>(local);
   if (localNumber < funcInfo.local_references.size())
   {
      unsigned int& references = funcInfo.local_references[localNumber];
      references = references > 2 ? references - 2 : 0;
      if (references == 0 && localNumber < funcInfo.locals_types.size())
         funcInfo.locals_types[localNumber] = dataTypeUnknown;
   }

   argIter->expression_data.expression = std::to_string(*constant);
   argIter->expression_data.isAddress = false;
   argIter->expression_data.is_pushi_imm = false;
   argIter->expression_data.local = -1;

   if (type == dataTypeString)
   {
      argIter->expression_data.pushi_imm_value = *constant;
      ApplyStringLiteral(argIter, true);
   }

   assignment->m_processed = true;
   assignment->statement_data.statement = "// " + assignment->statement_data.statement;
   assignment->statement_data.assignedLocal = -1;
}

bool CodeGraph::IsLocalRead(const FunctionInfo& funcInfo, unsigned int local)
{
   // an array's first local is read through the array
   for (const ArrayInfo& array : funcInfo.array_info)
   {
      if (array.local_start == local)
         return true;
   }

   // a callee may change the local it is given: a value that a call is
   // given without a store since the call before may be one a callee left
   if (IsPassedOn(funcInfo, local))
      return true;

   // every value of the local that the code reads became an expression of
   // it, folded or not
   GraphIterator stop = FindPos(funcInfo.end_pos);
   for (GraphIterator iter = FindPos(funcInfo.start_pos); iter != stop; ++iter)
   {
      if (iter->m_type == typeExpression && !iter->expression_data.isAddress && !iter->expression_data.isElement &&
         iter->expression_data.local == static_cast<int>(local))
      {
         return true;
      }
   }
   return false;
}

void CodeGraph::ApplyStringLiteral(GraphIterator iter, bool commentForm)
{
   Uint16 id = iter->expression_data.pushi_imm_value;
   if (id >= m_strings.size() || id == 0)
      return;

   std::string text = ListingLines::Literal(m_strings[id]);
   if (commentForm)
      text += Base::String::Format(" /* %u */", static_cast<unsigned int>(id));
   else
      text += Base::String::Format("; // %u", static_cast<unsigned int>(id));

   iter->expression_data.expression = text;
   iter->expression_data.is_pushi_imm = false;
}

bool CodeGraph::IsPassedOn(const FunctionInfo& funcInfo, unsigned long local) const
{
   // the function's instructions in order
   std::vector<const GraphItem*> opcodes;
   for (size_t pos = funcInfo.start_pos; pos < funcInfo.end_pos && pos < m_opcodeIndex.size(); ++pos)
   {
      if (m_opcodeIndex[pos] != m_graph.end())
         opcodes.push_back(&*m_opcodeIndex[pos]);
   }
   auto is = [&opcodes](size_t index, Uint16 opcode)
      { return index < opcodes.size() && opcodes[index]->opcode_data.opcode == opcode; };

   // whether a constant was stored in the local since the last call
   bool stored = false;
   for (size_t index = 0; index < opcodes.size(); ++index)
   {
      if (is(index, op_PUSHI_EFF) && opcodes[index]->opcode_data.arg == local && is(index + 1, op_PUSHI) &&
         is(index + 2, op_STO))
      {
         stored = true;
      }
      bool imported = is(index, op_CALLI);
      if (!imported && !is(index, op_CALL))
         continue;

      // a call drops its arguments after it, and an import's count too,
      // which is pushed right before it
      size_t arguments = 0;
      while (is(index + 1 + arguments, op_POP))
         ++arguments;
      size_t at = index;
      if (imported && arguments > 0 && index > 0 && is(index - 1, op_PUSHI))
      {
         --arguments;
         --at;
      }
      // each argument is one address: a local's PUSHI_EFF, a global's
      // PUSHI, or a parameter's PUSHI_EFF and FETCHM. A local given twice
      // to one call is changed through either.
      unsigned int given = 0;
      for (; arguments > 0 && at > 0; --arguments)
      {
         --at;
         if (is(at, op_FETCHM) && at > 0 && is(at - 1, op_PUSHI_EFF))
            --at;
         else if (is(at, op_PUSHI_EFF) && opcodes[at]->opcode_data.arg == local)
            ++given;
      }
      if (given > 1 || (given == 1 && !stored))
         return true;
      stored = false;
   }
   return false;
}
