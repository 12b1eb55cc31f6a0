// Decompiles a large kit-made conversation: a few thousand instructions in
// many functions, with hundreds of branches and calls, if statements and
// gotos.
#include "conv/CodeGraph.hpp"
#include "gamekit/Assembler.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
   const int c_numFunctions = 12;
   const int c_blocksPerFunction = 8;

   /// one block: an assignment, a computed condition with a branch, a say,
   /// a menu and a call of the next function
   std::string Block(int function, int block)
   {
      std::string label = "f" + std::to_string(function) + "_b" + std::to_string(block);
      std::string next = function + 1 < c_numFunctions ? "f" + std::to_string(function + 1) : "";
      std::string text =
         label + ":\n"
         " PUSHI_EFF 1\n PUSHI_EFF 2\n FETCHM\n PUSHI 3\n OPMUL\n PUSHI_EFF 3\n FETCHM\n OPADD\n STO\n"
         " PUSHI_EFF 1\n FETCHM\n PUSHI 5\n TSTGT\n PUSHI_EFF 2\n FETCHM\n PUSHI 0\n TSTEQ\n OPAND\n"
         " BEQ " + label + "_else\n"
         " PUSHI 1\n SAY_OP\n"
         " PUSHI 1\n PUSHI_EFF 5\n OFFSET\n PUSHI 2\n STO\n"
         " PUSHI 2\n PUSHI_EFF 5\n OFFSET\n PUSHI 0\n STO\n"
         " PUSHI_EFF 5\n PUSHI 1\n CALLI 0\n POP\n POP\n PUSH_REG\n PUSHI_EFF 4\n SWAP\n STO\n"
         " JMP " + label + "_end\n" +
         label + "_else:\n"
         " PUSHI_EFF 3\n PUSHI 4\n STO\n PUSHI_EFF 3\n PUSHI 1\n CALLI 1\n POP\n POP\n";
      if (!next.empty())
         text += " PUSHI_EFF 1\n CALL " + next + "\n POP\n PUSH_REG\n PUSHI_EFF 2\n SWAP\n STO\n";
      // every instruction must be consumed by the analysis: no NOP here
      text += label + "_end: PUSHI 2\n SAY_OP\n";
      return text;
   }

   std::string Conversation()
   {
      std::string text;
      for (int function = 0; function < c_numFunctions; ++function)
      {
         text += function == 0 ? "f0: START\n" : "f" + std::to_string(function) + ":\n";
         text += " PUSHBP\n SPTOBP\n PUSHI 8\n ADDSP\n";
         for (int block = 0; block < c_blocksPerFunction; ++block)
            text += Block(function, block);
         text += " PUSHI_EFF 1\n FETCHM\n SAVE_REG\n POP\n BPTOSP\n POPBP\n RET\n";
      }
      return text;
   }

   void BM_DecompileLargeConversation(benchmark::State& state)
   {
      Conv::LoadedConversation conversation;
      conversation.code = GameKit::AssembleConvCode(Conversation());
      conversation.importedFunctions = { { 0, { dataTypeInt, "babl_menu" } },
         { 1, { dataTypeVoid, "print" } } };
      conversation.globalsReserved = 16;
      std::vector<std::string> strings = { "", "Hello", "Bye" };

      size_t items = 0;
      size_t instructions = 0;
      for (auto _ : state)
      {
         Conv::CodeGraph graph(conversation, strings);
         instructions = graph.Items().size();
         graph.Decompile();
         items = graph.Items().size();
         benchmark::DoNotOptimize(items);
      }

      state.counters["instructions"] = static_cast<double>(instructions);
      state.counters["items"] = static_cast<double>(items);
      state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(items));
   }

   /// A crafted slot of the largest size (32 K words): a main of values that
   /// nobody takes. Every control structure pass looks for the next branch
   /// after each of them, past everything folded; a scan per value made this
   /// quadratic (18.8 s for talkcarve on this slot), the index of unprocessed
   /// instructions keeps it near-linear.
   void BM_DecompileUnconsumedValues(benchmark::State& state)
   {
      std::string text = "main: START\n PUSHBP\n SPTOBP\n PUSHI 2\n ADDSP\n";
      for (int value = 0; value < 16370; ++value)
         text += " PUSHI 1\n";
      text += " EXIT_OP\n BPTOSP\n POPBP\n RET\n";
      Conv::LoadedConversation conversation;
      conversation.code = GameKit::AssembleConvCode(text);
      conversation.globalsReserved = 16;

      for (auto _ : state)
      {
         Conv::CodeGraph graph(conversation, { "" });
         graph.Decompile();
         benchmark::DoNotOptimize(graph.Items().size());
      }
      state.counters["words"] = static_cast<double>(conversation.code.size());
   }
} // unnamed namespace

BENCHMARK(BM_DecompileLargeConversation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecompileUnconsumedValues)->Unit(benchmark::kMillisecond);
