/*
 * Explores a conversation depth first from saved machine states. Explore runs the first stretch
 * from the start. Each wait that a stretch reaches is saved by Arrive as a frame. The main loop
 * then restores that frame's state once per choice, puts the answer in the result register and
 * runs the next stretch, and it pops the frame when the choices are used up. A wait whose state
 * key was already seen becomes a loop or joined ending rather than a new frame. Along the way it
 * marks the code positions run and, for each group, counts the endings reached after the group
 * first ran on the path.
 */
#include "tools/talkprobe/ConversationExplorer.hpp"
#include "tools/talkprobe/ProbeGame.hpp"
#include "tools/talkprobe/ProgramSupport.hpp"

#include <algorithm>
#include <exception>
#include <utility>

namespace Talkprobe
{
   namespace
   {
      // Appends the value's raw in-memory bytes, so two keys are equal only when every appended
      // field matches byte for byte.
      template <typename T>
      void AppendBytes(std::string& key, T value)
      {
         key.append(reinterpret_cast<const char*>(&value), sizeof(value));
      }
   } // unnamed namespace

   // The globals are held by reference and must outlive the explorer; the settings' global values
   // are handed to the machine once, here.
   ConversationExplorer::ConversationExplorer(const Conv::LoadedConversation& conversation,
      const ConvGlobals& globals, std::vector<std::string> texts, Settings settings)
      : m_globals(globals),
      m_texts(std::move(texts)),
      m_settings(std::move(settings))
   {
      m_machine.Load(conversation);
      m_machine.SetGlobalValues(m_settings.globalValues);
   }

   Exploration ConversationExplorer::Explore()
   {
      // Every per-exploration member is reset here, so Explore can be called again on the same
      // explorer.
      m_exploration = Exploration();
      m_exploration.ranCode.assign(m_machine.GetCode().size(), false);
      // There is one slot per group number up to the largest; for example, groups {0, 3, 1} give 4
      // slots, and slot 0 (no group) is never counted.
      size_t groupCount = 0;
      for (unsigned int group : m_settings.positionGroups)
         groupCount = std::max<size_t>(groupCount, size_t(group) + 1);
      m_exploration.pathsPerGroup.assign(groupCount, 0);
      m_groupOnPath.assign(groupCount, 0);
      m_groupEndingsBefore.assign(groupCount, 0);
      m_depth = 0;
      m_waitsByState.clear();
      m_onPath.clear();
      m_instructions = 0;
      m_stateCopies = 0;

      // The machine is its own callback, and it is started with the conversation's texts and a
      // fixed seed, so every exploration takes the same paths.
      m_machine.Init(&m_machine, m_globals);
      GiveConversationTexts(m_machine, m_texts);
      m_machine.SeedRandom(c_runSeed);

      // If this first stretch reaches a wait, Arrive has pushed the frame at depth 1 and the loop
      // below branches from it.
      m_exploration.start = Run(0);

      while (m_depth > 0)
      {
         Frame& frame = m_frames[m_depth - 1];
         const Wait& wait = m_exploration.waits[frame.wait];
         // Once every choice has been tried, the paths under this wait are complete: the groups
         // first run by the stretch that led here are counted, the wait leaves the path, and the
         // frame is popped.
         if (frame.nextChoice == CountChoices(wait))
         {
            CountGroupsOf(frame.groups);
            m_onPath[frame.wait] = false;
            --m_depth;
            continue;
         }

         const size_t choice = frame.nextChoice++;
         const size_t waitIndex = frame.wait;
         std::string answer = ChoiceAnswer(wait, choice);

         // Each answer step is linked to the answer under way at the parent wait, so answerSteps
         // forms a tree; answers at the first wait have c_noStep.
         const size_t previous = m_depth > 1 ? m_frames[m_depth - 2].step : c_noStep;
         frame.step = m_exploration.answerSteps.size();
         m_exploration.answerSteps.push_back({ previous, waitIndex, choice });

         // Each choice starts from the same saved state, not from whatever the previous choice
         // left behind.
         m_machine.RestoreState(frame.state);
         ++m_stateCopies;
         // A question gets the answer text as a new local string and its index; a menu gets the
         // one-based choice, so choice 0 gives 1.
         if (wait.question)
            m_machine.SetResultRegister(m_machine.AllocString(answer));
         else
            m_machine.SetResultRegister(static_cast<Uint16>(choice + 1));

         // the stretch may add frames and waits: the references to this
         // frame and wait may not be used after it
         Stretch stretch = Run(frame.steps);
         // This goes through waitIndex because Run may have reallocated waits, which leaves the
         // wait reference invalid.
         m_exploration.waits[waitIndex].choices.push_back({ std::move(answer), std::move(stretch) });
      }

      return std::move(m_exploration);
   }

   // For example, if a group first ran when 5 endings were recorded and there are now 8, the group
   // gains 3 paths. Clearing its flag lets a later path count it again.
   void ConversationExplorer::CountGroupsOf(std::vector<unsigned int>& groups)
   {
      const size_t endings = m_exploration.endings.size();
      for (unsigned int group : groups)
      {
         m_exploration.pathsPerGroup[group] += static_cast<unsigned int>(endings - m_groupEndingsBefore[group]);
         m_groupOnPath[group] = 0;
      }
      groups.clear();
   }

   Stretch ConversationExplorer::Run(std::uint64_t steps)
   {
      Stretch stretch;
      // The stretch collects only the texts said since its own start.
      m_machine.Said().clear();
      std::vector<bool>& ranCode = m_exploration.ranCode;
      const std::uint64_t start = steps;
      const std::vector<unsigned int>& positionGroups = m_settings.positionGroups;
      m_stretchGroups.clear();

      for (;;)
      {
         if (m_machine.IsFinished())
         {
            // An empty failure text means the script ended normally.
            stretch.target = m_machine.GetFailure().empty() ? AddEnding(endingEnded, "")
               : AddEnding(endingFailed, m_machine.GetFailure());
            break;
         }

         // steps carries over from the wait the stretch started at, so the limit applies to the
         // whole path; with maxSteps 10 the path is cut after 10 instructions.
         if (steps == m_settings.maxSteps)
         {
            stretch.target = AddEnding(endingCut, "after " + std::to_string(steps) +
               (steps == 1 ? " instruction" : " instructions"));
            break;
         }

         Uint16 position = m_machine.GetInstructionPointer();
         // The position is marked before it runs; positions outside the code are not recorded.
         if (position < ranCode.size())
            ranCode[position] = true;
         if (position < positionGroups.size())
         {
            unsigned int group = positionGroups[position];
            // Group 0 means none. Only the group's first run on the path is recorded, together
            // with the number of endings at that moment.
            if (group != 0 && !m_groupOnPath[group])
            {
               m_groupOnPath[group] = 1;
               m_groupEndingsBefore[group] = m_exploration.endings.size();
               m_stretchGroups.push_back(group);
            }
         }

         try
         {
            // steps is raised before Step, so an instruction that throws still counts.
            ++steps;
            m_machine.Step();
         }
         catch (const std::exception& ex)
         {
            // The failing check is reported to the failedChecks sink, and the path ends as failed
            // with the exception's message.
            TellFailedCheck(ex, m_settings.failedChecks);
            stretch.target = AddEnding(endingFailed, ex.what());
            break;
         }

         // After a step, the machine tells whether it stopped at a menu or a question.
         PathMachine::WaitKind wait = m_machine.TakeWait();
         if (wait != PathMachine::waitNone)
         {
            stretch.target = Arrive(wait, steps);
            break;
         }
      }

      // a stretch that ends its path is done; one that led to a new wait
      // is done when every answer of the wait has been tried
      if (stretch.target.isEnding)
         CountGroupsOf(m_stretchGroups);
      else
         std::swap(m_frames[m_depth - 1].groups, m_stretchGroups);

      // Only the instructions of this stretch are added to the total.
      m_instructions += steps - start;
      stretch.said = std::move(m_machine.Said());
      // The moved-from vector is cleared so that it is empty again.
      m_machine.Said().clear();
      return stretch;
   }

   // The known-state check comes before the depth limit, so a revisited state always ends as a
   // loop or a join and never as cut. It is a loop when that wait is still on the current path.
   Target ConversationExplorer::Arrive(PathMachine::WaitKind waitKind, std::uint64_t steps)
   {
      MakeStateKey();
      auto known = m_waitsByState.find(m_key);
      if (known != m_waitsByState.end())
      {
         Target target = AddEnding(m_onPath[known->second] ? endingLoop : endingJoined, "");
         m_exploration.endings[target.index].wait = known->second;
         return target;
      }

      if (m_depth >= m_settings.maxMenus)
         return AddEnding(endingCut, "after " + std::to_string(m_depth) + (m_depth == 1 ? " answer" : " answers"));

      Wait wait;
      wait.question = waitKind == PathMachine::waitQuestion;
      // Only a menu needs its entries; the choices of a question come from the words.
      if (!wait.question)
         wait.menu = m_machine.GetMenu();

      const size_t index = m_exploration.waits.size();
      m_exploration.waits.push_back(std::move(wait));
      // The key, the waits, and m_onPath all share this index.
      m_waitsByState.emplace(m_key, index);
      m_onPath.push_back(true);

      // a frame of an earlier path keeps its buffers for this one
      if (m_depth == m_frames.size())
         m_frames.emplace_back();
      // The state is saved here, at the wait, before any answer is set.
      Frame& frame = m_frames[m_depth++];
      frame.wait = index;
      frame.steps = steps;
      frame.nextChoice = 0;
      frame.step = c_noStep;
      m_machine.SaveState(frame.state);
      ++m_stateCopies;
      return Target{ false, index };
   }

   // The ending records where the machine stopped and the answer under way at the deepest wait, or
   // c_noStep before the first wait.
   Target ConversationExplorer::AddEnding(EndingKind kind, std::string reason)
   {
      Ending ending;
      ending.kind = kind;
      ending.reason = std::move(reason);
      ending.position = m_machine.GetInstructionPointer();
      ending.lastStep = m_depth > 0 ? m_frames[m_depth - 1].step : c_noStep;
      m_exploration.endings.push_back(std::move(ending));
      return Target{ true, m_exploration.endings.size() - 1 };
   }

   // The key holds the registers, then the stack words, then the typed texts.
   void ConversationExplorer::MakeStateKey()
   {
      const ConvStack& stack = m_machine.GetStack();
      m_key.clear();
      AppendBytes(m_key, m_machine.GetInstructionPointer());
      AppendBytes(m_key, m_machine.GetBasePointer());
      AppendBytes(m_key, stack.GetStackPointer());
      AppendBytes(m_key, m_machine.GetCallLevel());
      AppendBytes(m_key, m_machine.GetResultRegister());

      // the words up to the top: the globals at the bottom, the frames above
      const size_t top = stack.GetStackPointer() == 0xFFFF ? 0 : size_t(stack.GetStackPointer()) + 1;
      // A stack pointer of 0xFFFF gives no words; otherwise words 0 through the pointer are
      // included, so a pointer of 4 gives five words, and never more than the stack holds.
      for (size_t pos = 0; pos < top && pos < stack.Size(); ++pos)
         AppendBytes(m_key, stack.At(static_cast<Uint16>(pos)));

      // the typed texts; the conversation's own texts are the same everywhere
      for (size_t index = m_texts.size(); index < m_machine.GetLocalStringCount(); ++index)
      {
         std::string text = m_machine.GetLocalString(static_cast<Uint16>(index));
         // The length prefix keeps "ab","c" distinct from "a","bc".
         AppendBytes(m_key, static_cast<Uint32>(text.size()));
         m_key += text;
      }
   }

   size_t ConversationExplorer::CountChoices(const Wait& wait) const
   {
      // For example, with words {"yes", "no"} a question has 3 choices, the last being the empty
      // text.
      return wait.question ? m_settings.words.size() + 1 : wait.menu.size();
   }

   std::string ConversationExplorer::ChoiceAnswer(const Wait& wait, size_t choice) const
   {
      // A menu's answers are "1" up to the number of entries.
      if (!wait.question)
         return std::to_string(choice + 1);
      return choice < m_settings.words.size() ? m_settings.words[choice] : std::string();
   }

} // namespace Talkprobe
