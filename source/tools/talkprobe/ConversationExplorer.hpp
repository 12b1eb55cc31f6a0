#pragma once

#include "tools/talkprobe/Exploration.hpp"
#include "tools/talkprobe/PathMachine.hpp"
#include "conv/LoadedConversation.hpp"
#include "underworld/ConvGlobals.hpp"
#include "base/TraceSink.hpp"

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace Talkprobe
{
   /// Runs a conversation along every path: at each menu every answer in
   /// turn, at each question every word and the empty text. A branch goes on
   /// from a saved state of the machine, so nothing is run twice from the
   /// start. A menu that comes up in a state explored before (code position,
   /// stack, globals and typed texts equal) ends its path: a loop when the
   /// state is one of the path's own, else the path has joined an earlier
   /// one. The paths are tried depth first in the order of the answers, so
   /// that every run gives the same exploration.
   class ConversationExplorer
   {
   public:
      struct Settings
      {
         /// tried at questions, in order, before the empty text
         std::vector<std::string> words;
         /// imported globals' values; the others read as 0
         std::map<std::string, Uint16> globalValues;
         /// most answers along one path
         unsigned int maxMenus = 32;
         /// most instructions along one path
         std::uint64_t maxSteps = 10000000;
         /// gets the report of a check that fails on a path, when it fails
         Base::TraceSink failedChecks;
         /// by code position: its group (a line of the source), 1 and up,
         /// or 0 for none; the exploration counts the paths that ran each
         /// group (Exploration::pathsPerGroup). Empty for no count.
         std::vector<unsigned int> positionGroups;
      };

      /// the conversation, the private globals of its slot and its string
      /// block's texts (the first local strings of the machine)
      ConversationExplorer(const Conv::LoadedConversation& conversation, const ConvGlobals& globals,
         std::vector<std::string> texts, Settings settings);

      Exploration Explore();

      /// instructions run and states saved or restored by the last exploration
      std::uint64_t GetInstructions() const { return m_instructions; }
      std::uint64_t GetStateCopies() const { return m_stateCopies; }

   private:
      /// a wait on the current path, with the state to branch from
      struct Frame
      {
         size_t wait = 0;
         Conv::CodeVM::RunState state;
         std::uint64_t steps = 0;
         size_t nextChoice = 0;
         /// the answer under way at this wait
         size_t step = c_noStep;
         /// the groups first run by the stretch that led to this wait
         std::vector<unsigned int> groups;
      };

      /// runs from the machine's state until a wait or an ending
      Stretch Run(std::uint64_t steps);

      /// The paths that run a group are counted where the group is first
      /// run along them: from there on every ending reached, until the
      /// stretch that ran it is done (its own ending, or the return from
      /// the wait it led to), ran the group. Groups already counted on the
      /// current path are not counted again.
      void CountGroupsOf(std::vector<unsigned int>& groups);

      /// where a stretch that stopped with the machine's state leads
      Target Arrive(PathMachine::WaitKind wait, std::uint64_t steps);

      Target AddEnding(EndingKind kind, std::string reason);

      /// the state that decides what the machine does from here on, into
      /// m_key
      void MakeStateKey();

      /// the answers tried at a wait, and each as --answers takes it
      size_t CountChoices(const Wait& wait) const;
      std::string ChoiceAnswer(const Wait& wait, size_t choice) const;

      const ConvGlobals& m_globals;
      std::vector<std::string> m_texts;
      Settings m_settings;
      PathMachine m_machine;

      Exploration m_exploration;
      /// the frames of the current path are the first m_depth; the ones
      /// above keep their buffers for the next
      std::vector<Frame> m_frames;
      size_t m_depth = 0;
      /// waits by their state
      std::unordered_map<std::string, size_t> m_waitsByState;
      std::string m_key;
      /// per wait: whether it is on the current path
      std::vector<bool> m_onPath;
      std::uint64_t m_instructions = 0;
      std::uint64_t m_stateCopies = 0;
      /// by group: run on the current path, and the endings there were when
      /// it was first run
      std::vector<unsigned char> m_groupOnPath;
      std::vector<size_t> m_groupEndingsBefore;
      /// the groups first run by the stretch under way
      std::vector<unsigned int> m_stretchGroups;
   };

} // namespace Talkprobe
