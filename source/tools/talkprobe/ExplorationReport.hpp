#pragma once

#include "tools/talkprobe/Exploration.hpp"

#include <SDL_stdinc.h>

#include <array>
#include <string>
#include <vector>

namespace Talkprobe
{
   /// the counts of explorations, for the line that sums up several
   struct ExplorationTotals
   {
      size_t conversations = 0;
      size_t paths = 0;
      size_t states = 0;
      std::array<size_t, c_endingKinds> endings = {};

      void Add(const Exploration& exploration);
   };

   /// what the report of one conversation is made from
   struct ReportSubject
   {
      Uint16 slot = 0;
      std::string partner;
      const Exploration* exploration = nullptr;
      const std::vector<Uint16>* code = nullptr;
      /// the conversation's string block
      const std::vector<std::string>* texts = nullptr;
      /// the options besides --play and --answers that play a path again
      /// as it was explored (--set, --max-steps), each with a leading space
      std::string replayOptions;
   };

   /// The report of an exploration: the paths, the distinct states, the
   /// endings by kind; the answers of each failed and cut path as the
   /// options of --play; the texts no path says and no menu offers; the
   /// functions no path enters.
   std::string FormatExplorationReport(const ReportSubject& subject);

   /// the line that sums up the explorations of a whole game
   std::string FormatTotals(const ExplorationTotals& totals);

   /// the answers as --answers takes them, quoted for the shell where needed
   std::string FormatAnswersOption(const std::vector<std::string>& answers);

} // namespace Talkprobe
