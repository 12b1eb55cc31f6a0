#include "conv/CodeGraph.hpp"
#include "conv/ListingNames.hpp"
#include "conv/Opcodes.hpp"
#include "base/Assert.hpp"
#include "base/StringFunctions.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

using Conv::CodeGraph;
using Conv::GraphItem;

namespace
{
   /// the instructions that begin a function: its frame and its locals
   const std::vector<Uint16> c_prologPattern = { op_PUSHBP, op_SPTOBP, op_PUSHI, op_ADDSP };
   /// the instructions that leave a function: its frame taken down
   const std::vector<Uint16> c_returnPattern = { op_BPTOSP, op_POPBP, op_RET };

   /// the first block of item memory: room for one item per code word, what
   /// the disassembly makes; the analysis adds more blocks as it needs them
   size_t EstimatedItemMemory(size_t words)
   {
      return (words + 16) * (sizeof(GraphItem) + 2 * sizeof(void*));
   }
} // unnamed namespace

CodeGraph::CodeGraph(const LoadedConversation& conversation,
   const std::vector<std::string>& strings, TraceSink trace)
   : m_itemMemory(EstimatedItemMemory(conversation.code.size())),
   m_graph(&m_itemMemory),
   m_numGlobals(conversation.globalsReserved),
   m_strings(strings),
   m_mapImportedFunctions(conversation.importedFunctions),
   m_mapImportedGlobals(conversation.importedGlobals),
   m_trace(std::move(trace))
{
   Disassemble(conversation.code);
}

void CodeGraph::Disassemble(const std::vector<Uint16>& code)
{
   // positions are words of the code, of which there are at most 65536
   size_t stop = std::min<size_t>(code.size(), 0xFFFF);

   // every item carries the position of an instruction
   m_posIndex.resize(stop);
   m_posIndexValid.assign(stop, false);
   m_jumpRefs.assign(stop, 0);
   m_opcodeIndex.assign(stop, m_graph.end());
   m_unprocessedFrom.resize(stop + 1);
   for (size_t pos = 0; pos <= stop; ++pos)
      m_unprocessedFrom[pos] = static_cast<Uint32>(pos);

   // the items are made in place at the end of the list; each is the first
   // and only item of its position so far, which is all the indexes need
   for (size_t pos = 0; pos < stop; ++pos)
   {
      GraphItem& item = m_graph.emplace_back();
      item.m_pos = static_cast<Uint16>(pos);
      item.opcode_data.opcode = code[pos];

      GraphIterator newItem = std::prev(m_graph.end());
      m_posIndex[pos] = newItem;
      m_posIndexValid[pos] = true;
      m_opcodeIndex[pos] = newItem;

      Uint16 opcode = item.opcode_data.opcode;
      if (IsValidOpcode(opcode) && g_opcodeTable[opcode].operandCount != 0)
      {
         // a code end that cuts the operand word reads it as 0; nothing is
         // read past the code
         ++pos;
         item.opcode_data.arg = pos < stop ? code[pos] : 0;
      }
   }
}

CodeGraph::GraphIterator CodeGraph::InsertItem(GraphIterator at, GraphItem&& item)
{
   Uint16 pos = item.m_pos;
   GraphIterator newItem = m_graph.insert(at, std::move(item));

   if (pos >= m_posIndex.size())
   {
      m_posIndex.resize(size_t(pos) + 1);
      m_posIndexValid.resize(size_t(pos) + 1, false);
   }

   if (!m_posIndexValid[pos])
   {
      m_posIndex[pos] = newItem;
      m_posIndexValid[pos] = true;
   }
   else if (m_posIndex[pos] == at)
   {
      // directly in front of the first item of its position
      m_posIndex[pos] = newItem;
   }
   else if (at == m_graph.end() || at->m_pos != pos)
   {
      // an item whose position differs from its neighbour's: the list order
      // alone decides, so look for the first one again
      for (GraphIterator iter = m_graph.begin(); iter != m_graph.end(); ++iter)
      {
         if (iter->m_pos == pos)
         {
            m_posIndex[pos] = iter;
            break;
         }
      }
   }
   // else: "at" has the same position and is not its first item, so the first
   // item lies before it and stays first

   return newItem;
}

CodeGraph::GraphIterator CodeGraph::FindPosOrEnd(Uint16 pos)
{
   if (pos >= m_posIndexValid.size() || !m_posIndexValid[pos])
      return m_graph.end();

   return m_posIndex[pos];
}

CodeGraph::GraphIterator CodeGraph::FindPos(Uint16 pos)
{
   GraphIterator iter = FindPosOrEnd(pos);
   if (iter == m_graph.end())
      GxAssert(false);

   return iter;
}

bool CodeGraph::IsOpcode(GraphIterator iter, Uint16 opcode) const
{
   return iter != m_graph.end() && iter->m_type == typeOpcode && iter->opcode_data.opcode == opcode;
}

std::string CodeGraph::GetGlobalName(Uint16 memoryIndex) const
{
   GxAssert(memoryIndex < m_numGlobals);

   auto iter = m_mapImportedGlobals.find(memoryIndex);
   if (iter != m_mapImportedGlobals.end())
      return iter->second.name;

   return ListingNames::Global(memoryIndex);
}

CodeGraph::GraphIterator CodeGraph::AddOperator(GraphIterator at, Uint16 numNeededExpressions,
   bool returnsExpression, DataType returnedType)
{
   at->m_processed = true;

   GraphItem item;
   item.m_type = typeOperator;
   item.m_pos = at->m_pos;
   item.operator_data.op = at->opcode_data.opcode;
   item.operator_data.numNeededExpressions = numNeededExpressions;
   item.operator_data.returnsExpression = returnsExpression;
   item.operator_data.returnedType = returnedType;
   if (IsValidOpcode(item.operator_data.op))
      item.operator_data.level = static_cast<Uint32>(g_opcodeTable[item.operator_data.op].level);

   return InsertItem(at, std::move(item));
}

CodeGraph::GraphIterator CodeGraph::AddStatement(GraphIterator at, const std::string& text,
   bool markProcessed)
{
   if (markProcessed)
      at->m_processed = true;

   GraphItem item;
   item.m_type = typeStatement;
   item.m_pos = at->m_pos;
   item.statement_data.statement = text;

   return InsertItem(at, std::move(item));
}

CodeGraph::GraphIterator CodeGraph::AddExpression(GraphIterator at, const std::string& text,
   bool isAddress)
{
   at->m_processed = true;

   GraphItem item;
   item.m_type = typeExpression;
   item.m_pos = at->m_pos;
   item.expression_data.expression = text;
   item.expression_data.isAddress = isAddress;

   // the expression stands for the item now, so a jump to it lands on the
   // expression; the reference count stays where it was
   item.m_labelName.swap(at->m_labelName);

   return InsertItem(at, std::move(item));
}

void CodeGraph::Decompile()
{
   LabelJumpTargets();
   FindFunctions();
   NameCalls();

   m_analysisQueue.push_back("main");
   AnalyzeFunctions();

   RemoveUnusedFunctions();
}

void CodeGraph::LabelJumpTargets()
{
   GxAssert(!m_graph.empty());

   m_graph.front().m_labelName = "main";
   m_graph.front().m_xrefCount = 1;

   for (GraphIterator iter = m_graph.begin(); iter != m_graph.end(); ++iter)
   {
      if (iter->m_type != typeOpcode)
         continue;

      Uint16 opcode = iter->opcode_data.opcode;
      switch (opcode)
      {
      case op_JMP:
      case op_BEQ:
      case op_BNE:
      case op_BRA:
      case op_CALL:
      {
         Uint16 target = iter->opcode_data.arg;
         if (opcode == op_BEQ || opcode == op_BNE || opcode == op_BRA)
            target = static_cast<Uint16>(iter->m_pos + 1 + iter->opcode_data.arg);

         if (opcode == op_CALL && target == 0xFFFF)
            break;

         GraphIterator target_pos = FindPosOrEnd(target);
         GxAssert(target_pos != m_graph.end());

         if (target_pos->m_xrefCount == 0)
            target_pos->m_labelName = ListingNames::Label(target);

         iter->opcode_data.jump_target = target_pos->m_labelName;
         iter->opcode_data.jump_target_pos = target;
         target_pos->m_xrefCount++;
         if (opcode != op_CALL)
            ++m_jumpRefs[target];
         break;
      }

      case op_CALLI:
      {
         Uint16 ifunc = iter->opcode_data.arg;
         GxAssert(m_mapImportedFunctions.find(ifunc) != m_mapImportedFunctions.end());
         iter->opcode_data.jump_target = m_mapImportedFunctions[ifunc].name;
         break;
      }

      default:
         break;
      }
   }
}

CodeGraph::GraphIterator CodeGraph::FindOpcodePattern(GraphIterator from,
   const std::vector<Uint16>& pattern)
{
   size_t matched = 0;
   GraphIterator first = m_graph.end();

   for (GraphIterator iter = from; iter != m_graph.end(); ++iter)
   {
      if (iter->m_type != typeOpcode)
         continue;

      if (iter->opcode_data.opcode == pattern[matched])
      {
         if (matched == 0)
            first = iter;

         if (++matched == pattern.size())
            return first;
      }
      else
      {
         // the breaking opcode is not tried as a new first element
         matched = 0;
      }
   }

   return m_graph.end();
}

void CodeGraph::MarkOpcodesProcessed(GraphIterator from, unsigned int count)
{
   for (GraphIterator iter = from; iter != m_graph.end() && count > 0; ++iter)
   {
      if (iter->m_type != typeOpcode)
         continue;

      iter->m_processed = true;
      --count;
   }
}

void CodeGraph::FindFunctions()
{
   GraphIterator searchFrom = m_graph.begin();
   for (;;)
   {
      GraphIterator pushbp = FindOpcodePattern(searchFrom, c_prologPattern);
      if (pushbp == m_graph.end())
         break;

      FunctionInfo funcInfo;

      // the PUSHI of the number of locals follows two places after the PUSHBP
      GraphIterator pushi = std::next(pushbp, 2);
      funcInfo.locals_types.resize(pushi->opcode_data.arg, dataTypeUnknown);

      std::string name = pushbp->m_labelName;
      if (pushbp->m_pos == 0 || pushbp->m_pos == 1)
      {
         name = "main";
         pushbp->m_xrefCount = 1;
      }
      else if (pushbp->m_labelName.empty() && pushbp->m_xrefCount == 0)
         name = "unused_" + Base::String::Hex4(pushbp->m_pos);
      else if (ListingNames::LabelPosition(pushbp->m_labelName).has_value())
         name = GetFunctionName(pushbp->m_pos);

      GraphItem startItem;
      startItem.m_type = typeFuncStart;
      startItem.m_pos = pushbp->m_pos;
      startItem.m_labelName = name;
      startItem.m_xrefCount = pushbp->m_xrefCount;
      pushbp->m_labelName.clear();
      pushbp->m_xrefCount = 0;

      GraphIterator insertAt = pushbp;
      unsigned int numProlog = 4;
      if (pushbp != m_graph.begin() && IsOpcode(std::prev(pushbp), op_START))
      {
         insertAt = std::prev(pushbp);
         startItem.m_pos = static_cast<Uint16>(pushbp->m_pos - 1);
         numProlog = 5;
      }

      GraphIterator funcStart = InsertItem(insertAt, std::move(startItem));
      MarkOpcodesProcessed(funcStart, numProlog);

      funcInfo.start_pos = funcStart->m_pos;
      funcInfo.name = name;

      GraphIterator bptosp = FindFunctionEnd(funcStart, std::next(pushbp));
      if (bptosp == m_graph.end())
         break;

      GraphItem endItem;
      endItem.m_type = typeFuncEnd;
      endItem.m_pos = bptosp->m_pos;
      endItem.m_labelName = bptosp->m_labelName;
      endItem.m_xrefCount = bptosp->m_xrefCount;
      bptosp->m_labelName.clear();
      bptosp->m_xrefCount = 0;

      InsertItem(bptosp, std::move(endItem));
      MarkOpcodesProcessed(bptosp, 3);

      funcInfo.end_pos = bptosp->m_pos;

      // the first function of a name stays in the map
      m_functionMap.insert(std::make_pair(name, funcInfo));

      searchFrom = bptosp;
   }
}

CodeGraph::GraphIterator CodeGraph::FindFunctionEnd(GraphIterator funcStart, GraphIterator afterProlog)
{
   // Code may leave a function before its last instruction, and jump past
   // that return to the code after it: the function ends at its last return
   // before the next function begins. A function whose return lies only
   // after that start ends at the first return after it, as one always did.
   GraphIterator nextStart = FindOpcodePattern(afterProlog, c_prologPattern);
   GraphIterator last = m_graph.end();
   for (GraphIterator end = FindOpcodePattern(std::next(funcStart), c_returnPattern);
      end != m_graph.end() && (nextStart == m_graph.end() || end->m_pos < nextStart->m_pos);
      end = FindOpcodePattern(std::next(end), c_returnPattern))
   {
      last = end;
   }

   if (last == m_graph.end())
      last = FindOpcodePattern(std::next(funcStart), c_returnPattern);
   return last;
}

void CodeGraph::NameCalls()
{
   for (GraphIterator iter = m_graph.begin(); iter != m_graph.end(); ++iter)
   {
      if (!IsOpcode(iter, op_CALL))
         continue;

      if (iter->opcode_data.arg == 0xFFFF)
         iter->opcode_data.jump_target = "invalid_FFFF";
      else
         iter->opcode_data.jump_target = FindPos(iter->opcode_data.arg)->m_labelName;
   }
}

void CodeGraph::AnalyzeFunctions()
{
   while (!m_analysisQueue.empty())
   {
      std::string name = m_analysisQueue.front();
      m_analysisQueue.pop_front();

      auto funcIter = m_functionMap.find(name);
      if (funcIter == m_functionMap.end())
         GxAssert(false);

      FunctionInfo& funcInfo = funcIter->second;
      if (m_processedFunctions.find(funcInfo.start_pos) != m_processedFunctions.end())
         continue;

      m_processedFunctions.insert(funcInfo.start_pos);

      Emit(m_trace, "analyzing function \"%s\" at %04x\n", name.c_str(), funcInfo.start_pos);

      // the passes, in their order; each works on the items from the function
      // start up to, not including, the function end
      CollectOperators(funcInfo);
      FoldExpressions(funcInfo);
      FindSwitchCase(funcInfo);
      FindWhile(funcInfo);
      FindDoWhile(funcInfo);
      FindLoopJumps(funcInfo);
      FindIfElse(funcInfo);
      FindGotoJumps(funcInfo);
      AddFunctionText(funcInfo);
   }
}

std::map<std::string, Uint16> CodeGraph::FunctionStarts() const
{
   std::map<std::string, Uint16> starts;
   for (const auto& [name, info] : m_functionMap)
      starts[name] = info.start_pos;
   return starts;
}

void CodeGraph::RemoveUnusedFunctions()
{
   for (auto& entry : m_functionMap)
   {
      const FunctionInfo& funcInfo = entry.second;
      if (m_processedFunctions.find(funcInfo.start_pos) != m_processedFunctions.end())
         continue;

      // every later name sorts after "unused_" too, and such functions are
      // never referenced anyway
      if (entry.first.starts_with("unused_"))
         break;

      GraphIterator iter = FindPosOrEnd(funcInfo.start_pos);
      GxAssert(iter != m_graph.end());

      Emit(m_trace, "removing function %s, it is never called\n", entry.first.c_str());
      iter->m_xrefCount = 0;
   }
}
