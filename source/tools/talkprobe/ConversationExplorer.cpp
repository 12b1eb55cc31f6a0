#include "tools/talkprobe/ConversationExplorer.hpp"
#include "tools/talkprobe/ProbeGame.hpp"

#include <exception>
#include <utility>

namespace Talkprobe
{
   namespace
   {
      template <typename T>
      void AppendBytes(std::string& key, T value)
      {
         key.append(reinterpret_cast<const char*>(&value), sizeof(value));
      }
   } // unnamed namespace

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
      m_exploration = Exploration();
      m_exploration.ranCode.assign(m_machine.GetCode().size(), false);
      m_frames.clear();
      m_waitsByState.clear();
      m_onPath.clear();
      m_stateCopies = 0;

      m_machine.Init(&m_machine, m_globals);
      GiveConversationTexts(m_machine, m_texts);
      m_machine.SeedRandom(c_runSeed);

      m_exploration.start = Run(0);

      while (!m_frames.empty())
      {
         Frame& frame = m_frames.back();
         const Wait& wait = m_exploration.waits[frame.wait];
         std::vector<std::string> choices = ChoicesOf(wait);
         if (frame.nextChoice == choices.size())
         {
            m_onPath[frame.wait] = false;
            m_frames.pop_back();
            continue;
         }

         const size_t choice = frame.nextChoice++;
         const size_t waitIndex = frame.wait;
         m_machine.RestoreState(frame.state);
         ++m_stateCopies;
         if (wait.question)
            m_machine.SetResultRegister(m_machine.AllocString(choices[choice]));
         else
            m_machine.SetResultRegister(static_cast<Uint16>(choice + 1));

         // the stretch may add frames: the reference to this one may not
         // be used after it
         Stretch stretch = Run(frame.steps);
         m_exploration.waits[waitIndex].choices.push_back({ choices[choice], std::move(stretch) });
      }

      return std::move(m_exploration);
   }

   Stretch ConversationExplorer::Run(std::uint64_t steps)
   {
      Stretch stretch;
      m_machine.Said().clear();
      std::vector<bool>& ranCode = m_exploration.ranCode;

      for (;;)
      {
         if (m_machine.IsFinished())
         {
            stretch.target = m_machine.GetFailure().empty() ? AddEnding(endingEnded, "")
               : AddEnding(endingFailed, m_machine.GetFailure());
            break;
         }

         if (steps == m_settings.maxSteps)
         {
            stretch.target = AddEnding(endingCut, "after " + std::to_string(steps) +
               (steps == 1 ? " instruction" : " instructions"));
            break;
         }

         Uint16 position = m_machine.GetInstructionPointer();
         if (position < ranCode.size())
            ranCode[position] = true;

         try
         {
            ++steps;
            m_machine.Step();
         }
         catch (const std::exception& ex)
         {
            stretch.target = AddEnding(endingFailed, ex.what());
            break;
         }

         PathMachine::WaitKind wait = m_machine.TakeWait();
         if (wait != PathMachine::waitNone)
         {
            stretch.target = Arrive(wait, steps);
            break;
         }
      }

      stretch.said = std::move(m_machine.Said());
      m_machine.Said().clear();
      return stretch;
   }

   Target ConversationExplorer::Arrive(PathMachine::WaitKind waitKind, std::uint64_t steps)
   {
      std::string key = StateKey();
      auto known = m_waitsByState.find(key);
      if (known != m_waitsByState.end())
      {
         Target target = AddEnding(m_onPath[known->second] ? endingLoop : endingJoined, "");
         m_exploration.endings[target.index].wait = known->second;
         return target;
      }

      if (m_frames.size() >= m_settings.maxMenus)
         return AddEnding(endingCut, "after " + std::to_string(m_frames.size()) +
            (m_frames.size() == 1 ? " answer" : " answers"));

      Wait wait;
      wait.question = waitKind == PathMachine::waitQuestion;
      if (!wait.question)
         wait.menu = m_machine.GetMenu();

      const size_t index = m_exploration.waits.size();
      m_exploration.waits.push_back(std::move(wait));
      m_waitsByState.emplace(std::move(key), index);
      m_onPath.push_back(true);

      Frame frame;
      frame.wait = index;
      frame.steps = steps;
      m_machine.SaveState(frame.state);
      ++m_stateCopies;
      m_frames.push_back(std::move(frame));
      return Target{ false, index };
   }

   Target ConversationExplorer::AddEnding(EndingKind kind, std::string reason)
   {
      Ending ending;
      ending.kind = kind;
      ending.reason = std::move(reason);
      ending.position = m_machine.GetInstructionPointer();
      ending.answers = PathAnswers();
      m_exploration.endings.push_back(std::move(ending));
      return Target{ true, m_exploration.endings.size() - 1 };
   }

   std::string ConversationExplorer::StateKey() const
   {
      const ConvStack& stack = m_machine.GetStack();
      std::string key;
      AppendBytes(key, m_machine.GetInstructionPointer());
      AppendBytes(key, m_machine.GetBasePointer());
      AppendBytes(key, stack.GetStackPointer());
      AppendBytes(key, m_machine.GetCallLevel());
      AppendBytes(key, m_machine.GetResultRegister());

      // the words up to the top: the globals at the bottom, the frames above
      const size_t top = stack.GetStackPointer() == 0xFFFF ? 0 : size_t(stack.GetStackPointer()) + 1;
      for (size_t pos = 0; pos < top && pos < stack.Size(); ++pos)
         AppendBytes(key, stack.At(static_cast<Uint16>(pos)));

      // the typed texts; the conversation's own texts are the same everywhere
      for (size_t index = m_texts.size(); index < m_machine.GetLocalStringCount(); ++index)
      {
         std::string text = m_machine.GetLocalString(static_cast<Uint16>(index));
         AppendBytes(key, static_cast<Uint32>(text.size()));
         key += text;
      }
      return key;
   }

   std::vector<std::string> ConversationExplorer::ChoicesOf(const Wait& wait) const
   {
      std::vector<std::string> choices;
      if (wait.question)
      {
         choices = m_settings.words;
         choices.push_back("");
      }
      else
      {
         for (size_t number = 1; number <= wait.menu.size(); ++number)
            choices.push_back(std::to_string(number));
      }
      return choices;
   }

   std::vector<std::string> ConversationExplorer::PathAnswers() const
   {
      std::vector<std::string> answers;
      for (const Frame& frame : m_frames)
      {
         // the frame's choice under way is the one before its next
         if (frame.nextChoice > 0)
            answers.push_back(ChoicesOf(m_exploration.waits[frame.wait])[frame.nextChoice - 1]);
      }
      return answers;
   }

} // namespace Talkprobe
