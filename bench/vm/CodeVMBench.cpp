// Speed of the conversation machine's Step on a long-running conversation:
// a counting loop over a private global, with a function call per round.

#include "conv/CodeVM.hpp"
#include "conv/ICodeCallback.hpp"
#include "underworld/ConvGlobals.hpp"
#include "gamekit/Assembler.hpp"

#include <benchmark/benchmark.h>

namespace
{
   /// a machine that runs its own code; the loop never reaches the host
   class BenchMachine : public Conv::CodeVM, public Conv::ICodeCallback
   {
   public:
      explicit BenchMachine(const std::vector<Uint16>& code)
      {
         m_code = code;
         m_conversationSlot = 0;
         m_globalsReserved = 1;
         m_globals.InsertGlobals(0, { 0 });
      }

      void Start() { Init(this, m_globals); }

      void Say(Uint16) override {}
      Uint16 BablMenu(const std::vector<Uint16>&) override { return 1; }
      Uint16 ExternalFunc(const char*, ConvStack&) override { return 0; }

   private:
      ConvGlobals m_globals;
   };

   const char* const c_countingLoop = R"(
      loop:
         CALL count
         PUSHI 0
         FETCHM
         PUSHI 60000
         TSTLT
         BNE loop
         EXIT_OP
      count:
         PUSHBP
         SPTOBP
         PUSHI 0
         PUSHI 0
         FETCHM
         PUSHI 1
         OPADD
         STO
         BPTOSP
         POPBP
         RET
   )";

   void BM_CodeVMStep(benchmark::State& state)
   {
      BenchMachine vm(GameKit::AssembleConvCode(c_countingLoop));
      Uint64 instructions = 0;

      for (auto _ : state)
      {
         vm.Start();
         while (vm.Step())
            ++instructions;
         ++instructions; // the EXIT_OP
      }

      state.SetItemsProcessed(static_cast<int64_t>(instructions));
      state.counters["instructions/s"] = benchmark::Counter(static_cast<double>(instructions), benchmark::Counter::kIsRate);
   }

   BENCHMARK(BM_CodeVMStep)->Unit(benchmark::kMillisecond);
} // unnamed namespace
