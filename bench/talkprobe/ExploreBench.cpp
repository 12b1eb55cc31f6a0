// talkprobe's exploration of every path: all slots of the sample game and of
// the large generated game (511 conversations of 1000 to 4000 code words),
// each explored as --explore "*" explores it, without the report; and the
// copy of a run's state by the number of stack words in use.
#include "tools/talkprobe/ConversationExplorer.hpp"
#include "tools/talkprobe/ProbeGame.hpp"
#include "tools/makegame/LargeGame.hpp"
#include "tools/makegame/SampleGame.hpp"
#include "support/TempFolder.hpp"

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

namespace
{
   /// what the explorations of every slot of a game came to
   struct Totals
   {
      double conversations = 0;
      double paths = 0;
      double states = 0;
      double instructions = 0;
      double stateCopies = 0;
   };

   Totals ExploreEverySlot(Talkprobe::ProbeGame& game)
   {
      Totals totals;
      for (Uint16 slot : game.GetConversationSlots())
      {
         std::optional<Conv::LoadedConversation> conversation = game.ReadConversation(slot);
         if (!conversation)
            continue;

         Talkprobe::ConversationExplorer explorer(*conversation, game.GetGlobals(),
            game.GetBlockTexts(conversation->stringBlock), {});
         Talkprobe::Exploration exploration = explorer.Explore();
         totals.conversations += 1;
         totals.paths += static_cast<double>(exploration.endings.size());
         totals.states += static_cast<double>(exploration.waits.size());
         totals.instructions += static_cast<double>(explorer.GetInstructions());
         totals.stateCopies += static_cast<double>(explorer.GetStateCopies());
      }
      return totals;
   }

   void BM_ExploreEverySlot(benchmark::State& state, bool large)
   {
      TestSupport::TempFolder folder;
      GameKit::GameFolderContent content = large ? MakeGame::LargeGame::BuildContent(GameKit::variantUw1)
         : MakeGame::SampleGame(MAKEGAME_SAMPLE_DIR).BuildContent(GameKit::variantUw1);
      GameKit::GameFolderWriter::Write(content, folder.Path());

      Talkprobe::ProbeGame game;
      game.Load(folder.Path().substr(0, folder.Path().size() - 1), "data/babglobs.dat", false);

      Totals totals;
      for (auto _ : state)
         totals = ExploreEverySlot(game);

      const double rounds = static_cast<double>(state.iterations());
      state.counters["conversations"] = totals.conversations;
      state.counters["paths"] = totals.paths;
      state.counters["states"] = totals.states;
      state.counters["states_per_second"] = benchmark::Counter(totals.states * rounds, benchmark::Counter::kIsRate);
      state.counters["instructions_per_second"] =
         benchmark::Counter(totals.instructions * rounds, benchmark::Counter::kIsRate);
      state.counters["state_copies_per_second"] =
         benchmark::Counter(totals.stateCopies * rounds, benchmark::Counter::kIsRate);
   }

   /// a machine whose stack the benchmark fills
   class FilledMachine : public Conv::CodeVM
   {
   public:
      using Conv::CodeVM::m_stack;
   };

   /// a machine whose stack holds that many words: its state saved and
   /// restored as a branch of an exploration saves and restores it
   void BM_SaveAndRestoreState(benchmark::State& state)
   {
      Conv::LoadedConversation conversation;
      conversation.code = { 0x26 }; // EXIT_OP
      ConvGlobals globals;
      globals.InsertGlobals(0, {});
      FilledMachine machine;
      machine.Load(conversation);
      machine.Init(nullptr, globals);
      for (int64_t word = 0; word < state.range(0); ++word)
         machine.m_stack.Push(static_cast<Uint16>(word));

      Conv::CodeVM::RunState saved;
      for (auto _ : state)
      {
         machine.SaveState(saved);
         machine.RestoreState(saved);
         benchmark::DoNotOptimize(saved.stackWords.data());
      }
      state.counters["words_in_use"] = static_cast<double>(machine.GetStack().InUse());
   }

   /// the stack's part of the copy alone
   void BM_CopyStackInUse(benchmark::State& state)
   {
      ConvStack stack;
      stack.Init(Conv::CodeVM::c_stackSize);
      for (int64_t word = 0; word < state.range(0); ++word)
         stack.Push(static_cast<Uint16>(word));

      std::vector<Uint16> words;
      for (auto _ : state)
      {
         stack.CopyInUse(words);
         stack.RestoreInUse(words, stack.GetStackPointer());
         benchmark::DoNotOptimize(words.data());
      }
      state.counters["words_in_use"] = static_cast<double>(stack.InUse());
   }
} // unnamed namespace

BENCHMARK_CAPTURE(BM_ExploreEverySlot, sample, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ExploreEverySlot, large, true)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SaveAndRestoreState)->Arg(16)->Arg(256)->Arg(4095);
BENCHMARK(BM_CopyStackInUse)->Arg(16)->Arg(256)->Arg(4095);
