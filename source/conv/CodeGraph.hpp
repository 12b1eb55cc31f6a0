#pragma once

#include "conv/GraphItem.hpp"
#include "conv/ImportedItem.hpp"
#include "conv/LineTable.hpp"
#include "conv/LoadedConversation.hpp"
#include "conv/Opcodes.hpp"
#include "conv/TraceSink.hpp"
#include "conv/WriterNames.hpp"

#include <SDL_stdinc.h>

#include <cstdio>
#include <deque>
#include <list>
#include <map>
#include <memory_resource>
#include <set>
#include <string>
#include <vector>

namespace Conv
{
   /// Parameter types of the intrinsic functions whose arguments are strings,
   /// first parameter first.
   extern const std::map<std::string, std::vector<DataType>> g_mapIntrinsicParamTypes;

   /// The decompiler's working model of one conversation: an ordered list of
   /// graph items that starts as one item per instruction and is enriched pass
   /// by pass with function boundaries, labels, operators, expressions and
   /// statements. Nothing is removed: higher-level items are inserted in front
   /// of the items they replace, and replaced items are marked processed.
   class CodeGraph
   {
   public:
      /// the items live in the graph's own memory (below), taken in large
      /// blocks and given back all at once with the graph
      typedef std::pmr::list<GraphItem> GraphList;
      typedef GraphList::iterator GraphIterator;

      /// disassembles the conversation's code into the item list; strings
      /// are the texts of its string block. The analysis reports the
      /// functions it analyses and what it finds odd to the sink.
      CodeGraph(const LoadedConversation& conversation, const std::vector<std::string>& strings,
         TraceSink trace = {});

      /// runs the whole analysis
      void Decompile();

      /// the first two steps of the analysis on their own: naming the
      /// targets of jumps and calls, and finding the functions
      void LabelJumpTargets();
      void FindFunctions();

      /// the items in list order
      const GraphList& Items() const { return m_graph; }

      /// the functions found, by name
      const std::map<std::string, FunctionInfo>& Functions() const { return m_functionMap; }

      /// where each function found starts, by name
      std::map<std::string, Uint16> FunctionStarts() const;

      /// start positions of the functions analysed so far
      const std::set<Uint16>& AnalysedFunctions() const { return m_processedFunctions; }

      /// the loops found, ordered by their start
      const std::set<LoopInfo>& Loops() const { return m_loops; }

      /// the first item in list order with this position; a failed check when
      /// there is none
      GraphIterator FindPos(Uint16 pos);

      /// text of one item, as the listing prints it
      std::string FormatItem(const GraphItem& item) const;

      /// writes the listing of the analysed conversation: the source lines,
      /// and with showDisasm every instruction too, interleaved with the
      /// statements made of it, with the writer's names (WithWriterNames,
      /// which the caller has found to fit). Functions that are never called
      /// are left out. The lines before a failed check are written too.
      void WriteListing(FILE* stream, bool showDisasm, const SlotNames& names = {}) const;

      /// the same listing as a text; with lines, its line table too: the
      /// code positions of each line that stands for code (ListingLineOwners)
      std::string ListingText(bool showDisasm, LineTable* lines = nullptr) const;

      /// name of the global at the memory index
      std::string GetGlobalName(Uint16 memoryIndex) const;

      /// name of the function whose PUSHBP lies at the position
      static std::string GetFunctionName(Uint16 pos);

      /// name of a data type as declarations print it
      static std::string GetTypeName(DataType type);

   private:
      /// appends the listing's lines to the text, up to a failed check, and
      /// the lines' code positions to the table where there is one
      void AppendListing(std::string& text, bool showDisasm, LineTable* lines) const;

      /// memory of the list nodes: items are only ever inserted, never
      /// removed, so a node is never freed on its own. Declared before the
      /// list, which it outlives.
      std::pmr::monotonic_buffer_resource m_itemMemory;

      GraphList m_graph;
      std::map<std::string, FunctionInfo> m_functionMap;
      std::deque<std::string> m_analysisQueue;
      std::set<Uint16> m_processedFunctions;
      std::set<LoopInfo> m_loops;
      Uint16 m_numGlobals;
      std::vector<std::string> m_strings;
      std::map<Uint16, ImportedItem> m_mapImportedFunctions;
      std::map<Uint16, ImportedItem> m_mapImportedGlobals;
      TraceSink m_trace;

      // the later analysis steps, in the order Decompile runs them

      void NameCalls();
      void AnalyzeFunctions();
      void RemoveUnusedFunctions();

      // passes run over one function by AnalyzeFunctions

      void CollectOperators(FunctionInfo& funcInfo);
      void FoldExpressions(FunctionInfo& funcInfo);
      void FindSwitchCase(FunctionInfo& funcInfo);
      void FindWhile(FunctionInfo& funcInfo);
      void FindDoWhile(FunctionInfo& funcInfo);
      /// the jumps in loops to their continue point or their exit, as
      /// continue and break; the jumps that an if stands for are left
      void FindLoopJumps(FunctionInfo& funcInfo);
      void FindIfElse(FunctionInfo& funcInfo);
      void FindGotoJumps(FunctionInfo& funcInfo);
      void AddFunctionText(FunctionInfo& funcInfo);

      /// the same as FindPos, but m_graph.end() when there is none
      GraphIterator FindPosOrEnd(Uint16 pos);

      /// the item is an opcode item with this opcode
      bool IsOpcode(GraphIterator iter, Uint16 opcode) const;

      // item insertion; each new item goes in front of "at" and is returned

      GraphIterator AddOperator(GraphIterator at, Uint16 numNeededExpressions,
         bool returnsExpression, DataType returnedType);
      GraphIterator AddStatement(GraphIterator at, const std::string& text, bool markProcessed);
      GraphIterator AddExpression(GraphIterator at, const std::string& text, bool isAddress);

      void Disassemble(const std::vector<Uint16>& code);

      /// inserts the item in front of "at" and keeps the position index
      GraphIterator InsertItem(GraphIterator at, GraphItem&& item);

      /// first opcode item at or after "from" that starts the opcode pattern;
      /// m_graph.end() when none
      GraphIterator FindOpcodePattern(GraphIterator from, const std::vector<Uint16>& pattern);

      /// the BPTOSP of the return that ends the function at funcStart: the
      /// last BPTOSP, POPBP, RET before the next function's prolog, which
      /// FindFunctions looks for from afterProlog on; m_graph.end() when the
      /// function has no return
      GraphIterator FindFunctionEnd(GraphIterator funcStart, GraphIterator afterProlog);

      /// marks the next count opcode items from "from" processed
      void MarkOpcodesProcessed(GraphIterator from, unsigned int count);

      // CollectOperators helpers

      void AddLocalArrayElement(GraphIterator arrIter, FunctionInfo& funcInfo);
      void AddImmediate(GraphIterator& iter);
      void AddVariable(GraphIterator& iter, FunctionInfo& funcInfo);
      void AnalyzeCall(GraphIterator& iter, GraphIterator start, GraphIterator stop,
         FunctionInfo& funcInfo, bool isIntrinsic);

      // FoldExpressions helpers

      void FoldOperator(GraphIterator start, GraphIterator stop, GraphIterator operatorIter,
         FunctionInfo& funcInfo);
      /// the operands are of the kinds the operator's text needs: values,
      /// addresses, string numbers
      bool OperandsFit(const GraphItem& operatorItem, const std::vector<GraphIterator>& expressions) const;
      /// leaves an operator whose operands do not fit as the instructions it
      /// stands for
      void LeaveUnfolded(GraphIterator operatorIter);
      void AddBinaryExpression(GraphIterator insertPos, GraphIterator operatorIter,
         std::vector<GraphIterator>& expressions);
      void AddAssignment(GraphIterator insertPos, GraphIterator stop, GraphIterator operatorIter,
         std::vector<GraphIterator>& expressions);
      void AddCall(GraphIterator start, GraphIterator insertPos, GraphIterator operatorIter,
         std::vector<GraphIterator>& expressions, FunctionInfo& funcInfo);
      void ApplyMenuStringRule(GraphIterator stop, GraphIterator operatorIter,
         GraphIterator lvalue, GraphIterator rvalue);
      void MakeGlobalAddress(GraphIterator iter);
      void InlineConstant(GraphIterator start, GraphIterator argIter, DataType type,
         FunctionInfo& funcInfo);
      void ApplyStringLiteral(GraphIterator iter, bool commentForm);
      /// the function's code reads the value of the local at the frame slot,
      /// or an array that starts at it
      bool IsLocalRead(const FunctionInfo& funcInfo, unsigned int local);
      /// a call of the function is given the local's address without a
      /// constant stored in it since the call before: what it is given may
      /// be what an earlier callee changed it to
      bool IsPassedOn(const FunctionInfo& funcInfo, unsigned long local) const;

      // control structure helpers

      /// calls rule(condition, stop) for every expression of the function
      /// that no structure has taken yet, in list order; stop is the
      /// function's end item
      template <typename Rule>
      void ForEachCondition(const FunctionInfo& funcInfo, Rule rule);

      /// calls rule(condition, branch, stop) for every such expression that
      /// the next unprocessed instruction after it, a BEQ, branches on
      template <typename Rule>
      void ForEachConditionalBranch(const FunctionInfo& funcInfo, Rule rule);

      /// the first unprocessed opcode item after "iter", before stop (or, for
      /// an "iter" at or after stop, anywhere after it); stop when there is none
      GraphIterator FindBranchAfter(GraphIterator iter, GraphIterator stop);

      /// the position of the first unprocessed opcode item at or after pos;
      /// the end of the code when there is none
      size_t FindUnprocessedOpcodePos(size_t pos);

      /// the item is an unprocessed opcode item with this opcode
      bool IsUnprocessedOpcode(GraphIterator iter, Uint16 opcode) const;

      /// a statement item with indentation changes and its part in a
      /// structure, in front of "at"
      GraphIterator AddIndentedStatement(GraphIterator at, const std::string& text,
         bool markProcessed, int indentBefore, int indentAfter, StatementRole role = roleNone);

      // Checks that a structure is true to the code before it is printed.
      // A structure is printed as lines in front of items of the list: its
      // opening line, the lines between its parts and its closing line. It
      // says what the code does only if its lines nest in the lines of the
      // structures found before, and if every line that it puts in front of
      // another line at the same position leads where the code at that
      // position does.

      /// the lines of a new structure, in front of these items, nest in the
      /// structures found so far: between the opening and the closing line
      /// every structure that starts also ends, none of its parts begins
      /// outside of it, and the new parts begin where no other structure is
      /// open. The closing line must lie after the opening line, before the
      /// function's end item "stop" or in front of it.
      bool NestsInFoundStructures(GraphIterator openAt, const std::vector<GraphIterator>& partsAt,
         GraphIterator closeAt, GraphIterator stop);

      /// a line that ends a part or a structure may stand in front of the
      /// item: running on from it runs the code at the item's position. It
      /// may not where the item starts a part that begins elsewhere ("case",
      /// or the plain "} else {", after which the code of the if's end runs).
      static bool MayEndInFrontOf(const GraphItem& item);

      /// the closing line of an if or a switch: running on from it runs the
      /// code at its item's position, which follows the structure
      static bool ClosesInFrontOfItsEnd(const GraphItem& item);

      /// where the closing line of a structure that opens at openAt goes,
      /// when its end is the item "end": in front of it, but after the
      /// closing lines of the ifs and switches inside the structure that end
      /// there too
      GraphIterator EndAnchor(GraphIterator openAt, GraphIterator end);

      /// where the label line of a position goes: in front of its first item,
      /// but after the lines that begin a part with the code at the position
      /// ("default:", the plain "} else {"), so that a jump to the label runs
      /// that code, and after the closing lines of the ifs and switches that
      /// end there, so that the label follows them as its code does
      GraphIterator LabelAnchor(Uint16 pos);

      /// a jump or branch targets a position after "after", up to and with
      /// "upTo": code there is reached by another way than from "after"
      bool IsJumpTargetBetween(Uint16 after, Uint16 upTo) const;

      /// a switch found at its first comparison, and its printing
      struct SwitchShape;
      bool MatchSwitch(GraphIterator first, GraphIterator stop, SwitchShape& shape);
      void AddSwitch(const SwitchShape& shape);
      /// the item that "} // end-switch" goes in front of
      GraphIterator EndSwitchAnchor(const SwitchShape& shape);

      /// an if at its condition, in one of the forms FindIfElse tries
      struct IfShape;
      bool MatchIf(GraphIterator condition, GraphIterator branch, GraphIterator stop,
         bool inverted, bool withElse, IfShape& shape);
      void AddIf(const IfShape& shape);

      /// the jump follows a branch over it, and the two make an inverted if
      /// that nests: "if (!(c)) { ... }" up to where the jump goes, which
      /// is read so rather than as "if (c) { continue; }"
      bool IsInvertedIfJump(GraphIterator jump, GraphIterator start, GraphIterator stop);

      /// the innermost loop whose body holds the position; none when no loop does
      const LoopInfo* InnermostLoop(Uint16 pos) const;

      /// a switch of the loop's body holds the position
      bool InSwitchWithin(const LoopInfo& loop, Uint16 pos) const;

      /// the code that a switch found spans: from its first comparison up
      /// to its end
      struct SwitchSpan
      {
         Uint16 start_pos;
         Uint16 end_pos;
      };
      std::vector<SwitchSpan> m_switches;

      /// a branch that no structure took: "if (condition) goto label;" when
      /// the condition stands right before it, else left as an instruction
      void AddConditionalGoto(GraphIterator branch, GraphIterator start, Uint16 endPos);

      /// the label line of a jump target, made by the first jump to it
      void AddLabelLine(Uint16 targetPos, const std::string& label);

      /// number of jumps and branches (not calls) that target each position
      std::vector<Uint16> m_jumpRefs;

      /// first item of each position, kept on every insertion
      std::vector<GraphIterator> m_posIndex;
      std::vector<bool> m_posIndexValid;

      /// the opcode item of each position; m_graph.end() for an operand word.
      /// The list is ordered by position, and the items inserted later take
      /// the position of the item they are put in front of, so an opcode item
      /// is the last item of its position.
      std::vector<GraphIterator> m_opcodeIndex;

      /// for each position, one at or before the first unprocessed opcode from
      /// there on: the control structure passes look for the next branch
      /// after every expression, and an opcode once processed stays so, so
      /// positions seen processed are skipped for good
      std::vector<Uint32> m_unprocessedFrom;
   };

   template <typename Rule>
   void CodeGraph::ForEachCondition(const FunctionInfo& funcInfo, Rule rule)
   {
      GraphIterator start = FindPos(funcInfo.start_pos);
      GraphIterator stop = FindPos(funcInfo.end_pos);

      // the rules insert items in front of the condition, never after it
      for (GraphIterator iter = start; iter != stop; ++iter)
      {
         if (iter->m_type == typeExpression && !iter->m_processed)
            rule(iter, stop);
      }
   }

   template <typename Rule>
   void CodeGraph::ForEachConditionalBranch(const FunctionInfo& funcInfo, Rule rule)
   {
      ForEachCondition(funcInfo, [this, &rule](GraphIterator condition, GraphIterator stop)
      {
         GraphIterator branch = FindBranchAfter(condition, stop);
         if (branch != stop && IsOpcode(branch, op_BEQ))
            rule(condition, branch, stop);
      });
   }

} // namespace Conv
