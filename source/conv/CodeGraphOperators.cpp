// First expression pass: every instruction of a function becomes an
// expression (constant, variable, address), an operator that waits for its
// operands, or directly a statement.
#include "conv/CodeGraph.hpp"
#include "conv/ListingNames.hpp"
#include "conv/ListingForms.hpp"
#include "conv/Opcodes.hpp"
#include "base/Assert.hpp"
#include "base/StringFunctions.hpp"

#include <algorithm>
#include <iterator>

using Conv::CodeGraph;
using Conv::ListingWord;
namespace ListingLines = Conv::ListingLines;

namespace Conv
{
   // Parameter types of intrinsics, looked up by the CALLI's target name; a list is applied only
   // when the call's argument count equals its length.
   const std::map<std::string, std::vector<DataType>> g_mapIntrinsicParamTypes =
   {
      { "babl_fmenu", { dataTypeString, dataTypeInt } },
      { "babl_menu", { dataTypeString } },
      { "compare", { dataTypeString, dataTypeString } },
      { "contains", { dataTypeString, dataTypeString } },
      { "length", { dataTypeString } },
      { "print", { dataTypeString } },
      { "sex", { dataTypeString, dataTypeString } },
   };
} // namespace Conv

// Walks the function's items from start to stop and handles only unprocessed instructions:
// multi-instruction patterns first, then single opcodes. Helpers that take iter by reference move
// it onto the last instruction they consumed, so the loop's increment resumes after that
// instruction.
void CodeGraph::CollectOperators(FunctionInfo& funcInfo)
{
   GraphIterator start = FindPos(funcInfo.start_pos);
   GraphIterator stop = FindPos(funcInfo.end_pos);

   for (GraphIterator iter = start; iter != stop; ++iter)
   {
      if (iter->m_type != typeOpcode || iter->m_processed)
         continue;

      Uint16 opcode = iter->opcode_data.opcode;

      // local array element: PUSHI index, PUSHI_EFF local, OFFSET
      if (opcode == op_PUSHI)
      {
         GraphIterator second = std::next(iter);
         // The index must fit in 15 bits, which AddLocalArrayElement asserts; a larger PUSHI
         // argument falls through to the plain-immediate handling.
         if (IsOpcode(second, op_PUSHI_EFF) && IsOpcode(std::next(second), op_OFFSET) &&
            iter->opcode_data.arg <= 0x7fff)
         {
            AddLocalArrayElement(iter, funcInfo);
            // A pattern that ends on stop must break here, because incrementing past stop would
            // never meet the loop's end test.
            iter = std::next(second); // the OFFSET
            if (iter == stop)
               break;
            continue;
         }
      }

      // return value: SAVE_REG, POP
      if (opcode == op_SAVE_REG && IsOpcode(std::next(iter), op_POP))
      {
         GraphIterator pop = std::next(iter);
         // SAVE_REG becomes a one-operand operator with no result, and the function is then typed
         // as returning an int.
         AddOperator(iter, 1, false, dataTypeVoid);
         pop->m_processed = true;
         funcInfo.return_type = dataTypeInt;
         iter = pop;
         if (iter == stop)
            break;
         continue;
      }

      switch (opcode)
      {
      case op_OPADD:
      case op_OPMUL:
      case op_OPSUB:
      case op_OPDIV:
      case op_OPMOD:
      case op_OPOR:
      case op_OPAND:
      case op_TSTGT:
      case op_TSTGE:
      case op_TSTLT:
      case op_TSTLE:
      case op_TSTEQ:
      case op_TSTNE:
      case op_OFFSET:
         // Operators taking two operands and yielding an int value, printed once their operands
         // are collected.
         AddOperator(iter, 2, true, dataTypeInt);
         break;

      case op_OPNOT:
      case op_FETCHM:
      case op_OPNEG:
         AddOperator(iter, 1, true, dataTypeInt);
         break;

      case op_SAY_OP:
         AddOperator(iter, 1, false, dataTypeVoid);
         break;

      case op_STO:
      {
         iter->m_processed = true;
         GxAssert(iter != m_graph.begin());

         // A SWAP right before STO is absorbed into the store, which records that its two operands
         // come in reverse order.
         bool swapArgs = false;
         GraphIterator before = std::prev(iter);
         if (IsOpcode(before, op_SWAP))
         {
            before->m_processed = true;
            swapArgs = true;
         }

         GraphIterator op = AddOperator(iter, 2, false, dataTypeVoid);
         op->operator_data.swapArgs = swapArgs;
         break;
      }

      case op_EXIT_OP:
         AddStatement(iter, ListingLines::Plain(ListingWord::exit), true);
         break;

      case op_BPTOSP:
         // a return before the function's end does what a jump to its end
         // does, which the listing writes as "return;"
         if (IsOpcode(std::next(iter), op_POPBP) && IsOpcode(std::next(iter, 2), op_RET))
         {
            AddStatement(iter, ListingLines::Plain(ListingWord::returnFromFunction), false);
            // BPTOSP, POPBP and RET are marked as one statement; advancing two items leaves iter
            // on RET so the loop's increment steps past it.
            MarkOpcodesProcessed(iter, 3);
            std::advance(iter, 2);
         }
         break;

      case op_CALL:
         AnalyzeCall(iter, start, stop, funcInfo, false);
         break;

      case op_CALLI:
         AnalyzeCall(iter, start, stop, funcInfo, true);
         break;

      case op_PUSHI:
         // a PUSHI right before CALLI is the call's argument count
         if (!IsOpcode(std::next(iter), op_CALLI))
            AddImmediate(iter);
         break;

      case op_PUSHI_EFF:
         AddVariable(iter, funcInfo);
         break;

      default:
         // branches are left for the control structure passes
         break;
      }

      // a rule that consumed instructions up to the function end ends the scan
      if (iter == stop)
         break;
   }
}

// Turns PUSHI index, PUSHI_EFF local, OFFSET into one element expression. For example, PUSHI 3,
// PUSHI_EFF 5 gives the name of local 5 followed by "[3]". The array's total_size keeps the
// largest index seen, so a later index 1 leaves it at 3.
void CodeGraph::AddLocalArrayElement(GraphIterator arrIter, FunctionInfo& funcInfo)
{
   GxAssert(arrIter->m_type == typeOpcode && arrIter->opcode_data.opcode == op_PUSHI);
   GraphIterator effIter = std::next(arrIter);
   GxAssert(effIter->m_type == typeOpcode && effIter->opcode_data.opcode == op_PUSHI_EFF);
   GraphIterator offsetIter = std::next(effIter);

   int offset = arrIter->opcode_data.arg;
   GxAssert(offset <= 0x7fff && offset >= 0);

   // The same argument is read again as the index; the assert above keeps it between 0 and 0x7fff.
   Uint16 index = arrIter->opcode_data.arg;
   Uint16 local = effIter->opcode_data.arg;

   GraphIterator element = AddExpression(arrIter, ListingNames::Local(local) + "[" + std::to_string(index) + "]", true);
   element->expression_data.local = local;
   element->expression_data.isElement = true;

   auto info = std::find_if(funcInfo.array_info.begin(), funcInfo.array_info.end(),
      [local](const ArrayInfo& entry) { return entry.local_start == local; });
   if (info != funcInfo.array_info.end())
      info->total_size = std::max<Uint32>(info->total_size, index);
   else
   {
      ArrayInfo newInfo;
      newInfo.local_start = local;
      newInfo.total_size = index;
      funcInfo.array_info.push_back(newInfo);
   }

   effIter->m_processed = true;
   offsetIter->m_processed = true;
}

// A PUSHI followed by FETCHM reads the global at that address; iter moves onto the FETCHM.
// Otherwise the value becomes a decimal constant that keeps its raw value.
void CodeGraph::AddImmediate(GraphIterator& iter)
{
   iter->m_processed = true;
   Uint16 value = iter->opcode_data.arg;

   GraphIterator fetchm_iter = std::next(iter);
   GxAssert(fetchm_iter != m_graph.end());

   if (IsOpcode(fetchm_iter, op_FETCHM))
   {
      fetchm_iter->m_processed = true;
      AddExpression(iter, GetGlobalName(value), false);
      iter = fetchm_iter;
      return;
   }

   GraphIterator expr = AddExpression(iter, std::to_string(value), false);
   expr->expression_data.is_pushi_imm = true;
   expr->expression_data.pushi_imm_value = value;
}

// Without a following FETCHM the expression stands for the variable's address; with one it stands
// for the value, and the FETCHM is consumed. Arguments up to 0x7fff are locals, higher ones
// parameters.
void CodeGraph::AddVariable(GraphIterator& iter, FunctionInfo& funcInfo)
{
   iter->m_processed = true;
   Uint16 value = iter->opcode_data.arg;
   GraphIterator pushiEff = iter;

   GraphIterator fetchm_iter = std::next(iter);
   GxAssert(fetchm_iter != m_graph.end());

   bool isAddress = true;
   if (IsOpcode(fetchm_iter, op_FETCHM))
   {
      fetchm_iter->m_processed = true;
      isAddress = false;
      iter = fetchm_iter;
   }

   if (value <= 0x7fff)
   {
      size_t localIndex = value;
      // Locals_types and local_references grow to cover the index; gaps are filled with unknown
      // types and zero counts. Each reference then types the local as int and adds one to its
      // count.
      if (funcInfo.locals_types.size() <= localIndex)
         funcInfo.locals_types.resize(localIndex + 1, dataTypeUnknown);

      GxAssert(localIndex < funcInfo.locals_types.size());
      funcInfo.locals_types[localIndex] = dataTypeInt;
      if (funcInfo.local_references.size() <= localIndex)
         funcInfo.local_references.resize(localIndex + 1, 0);
      ++funcInfo.local_references[localIndex];

      GraphIterator local = AddExpression(pushiEff, ListingNames::Local(value), isAddress);
      local->expression_data.local = value;
   }
   else
   {
      // parameters lie below the base pointer: -2 is parameter 1
      int paramNumber = static_cast<Sint16>(static_cast<Uint16>(~value));
      // The bitwise complement gives the parameter number: 0xFFFE gives 1 and 0xFFFD gives 2.
      // param_types only grows, to the highest number seen.
      if (funcInfo.param_types.size() < static_cast<size_t>(paramNumber))
         funcInfo.param_types.resize(static_cast<size_t>(paramNumber), dataTypeInt);

      // a parameter is always used through its address
      AddExpression(pushiEff, ListingNames::Param(static_cast<unsigned int>(paramNumber)), true);
   }
}

// Builds one operator for a call. The operand count comes from the POPs that follow the call, and
// a following PUSH_REG means the call yields a value. For example, CALL, POP, POP, PUSH_REG gives
// two operands and an int result. For CALLI the PUSHI before it also belongs to the call, and one
// POP removes that count word.
void CodeGraph::AnalyzeCall(GraphIterator& iter, GraphIterator start, GraphIterator stop,
   FunctionInfo& funcInfo, bool isIntrinsic)
{
   GraphIterator callIter = iter;
   callIter->m_processed = true;
   Uint16 target = callIter->opcode_data.arg;
   std::string target_name = callIter->opcode_data.jump_target;

   GraphIterator base = callIter;
   if (isIntrinsic)
   {
      // the word pushed right before CALLI is the argument count; a count
      // computed otherwise leaves the call as instructions
      if (iter == m_graph.begin() || !IsOpcode(std::prev(iter), op_PUSHI) || std::prev(iter)->m_processed)
      {
         // Without a directly pushed count the CALLI is unmarked again, so it stays in the listing
         // as an instruction.
         callIter->m_processed = false;
         return;
      }
      --iter;
      iter->m_processed = true;
      base = iter;
   }

   Uint16 numPops = 0;
   GraphIterator popIter = std::next(callIter);
   while (popIter != stop && IsOpcode(popIter, op_POP))
   {
      popIter->m_processed = true;
      ++numPops;
      ++popIter;
   }

   bool returnsValue = false;
   if (popIter != stop && IsOpcode(popIter, op_PUSH_REG))
   {
      popIter->m_processed = true;
      returnsValue = true;
   }

   // the POPs after CALLI also remove the argument count word
   Uint16 numExpressions = isIntrinsic ? static_cast<Uint16>(numPops - 1) : numPops;

   GraphIterator op = AddOperator(base, numExpressions, returnsValue,
      returnsValue ? dataTypeInt : dataTypeVoid);

   if (isIntrinsic)
   {
      op->operator_data.op = op_CALLI;

      auto types = g_mapIntrinsicParamTypes.find(target_name);
      if (types != g_mapIntrinsicParamTypes.end())
      {
         // On a count mismatch only a warning is traced, and the operand types stay as AddOperator
         // left them.
         if (numExpressions == types->second.size())
            op->operator_data.expressionTypes = types->second;
         else
            Emit(m_trace, "warning: number of call expressions doesn't match external function parameter count\n");
      }
   }

   // Intrinsic and ordinary calls both take their precedence level from CALL's entry in the opcode
   // table.
   op->operator_data.level = static_cast<Uint32>(g_opcodeTable[op_CALL].level);
   op->operator_data.op_arg = target;

   // the scan goes on after the last instruction of the call; it never leaves
   // the function
   int move = static_cast<int>(numExpressions) - 1 + (returnsValue ? 1 : 0);
   // The move is counted from the call's first item and clamped at start and stop. For CALL, POP,
   // POP, PUSH_REG the move is 2, which lands on the second POP; PUSH_REG is then skipped because
   // it is already processed.
   iter = base;
   for (; move > 0 && iter != stop; --move)
      ++iter;
   for (; move < 0 && iter != start; ++move)
      --iter;

   if (isIntrinsic)
      return;

   // call bookkeeping
   if (target == funcInfo.start_pos)
   {
      // A call to the function's own start records no caller and queues nothing.
      Emit(m_trace, "discovered recursive function call to %s() at %04x\n",
         target_name.c_str(), iter->m_pos);
      return;
   }

   if (target_name.compare(0, 8, "invalid_") == 0)
      return;

   // a call of code that is no function: nothing to analyse there
   if (m_functionMap.find(target_name) == m_functionMap.end())
      return;
   // The caller is recorded by name, and a callee that has not been processed is appended to the
   // analysis queue.
   m_functionMap[target_name].callers.insert(funcInfo.name);

   if (m_processedFunctions.find(target) == m_processedFunctions.end())
      m_analysisQueue.push_back(target_name);
}
