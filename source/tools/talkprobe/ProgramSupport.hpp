#pragma once

#include "conv/ImportedItem.hpp"
#include "base/TraceSink.hpp"

#include <SDL_stdinc.h>

#include <exception>
#include <map>
#include <string>
#include <vector>

namespace Talkprobe
{
   /// talkprobe's exit statuses
   enum ExitStatus
   {
      statusEnded = 0,          ///< the conversation ended; no explored path failed
      statusFailed = 1,         ///< the machine stopped on an error, or a path did
      statusUsage = 2,          ///< the command line cannot be carried out
      statusAnswersRanOut = 3,  ///< a played menu found no answer left
      statusStepLimit = 4,      ///< the step limit stopped the played run
   };

   /// prints the message and the usage text on standard error
   ExitStatus ReportUsageError(const std::string& message);

   /// prints the compiler's message of a --source file on standard error;
   /// statusFailed
   ExitStatus ReportSourceError(const std::exception& error);

   /// The report of a failed check (Base::AssertionFailure), on a line of its
   /// own for the sink: talkprobe tells it before it says where the check
   /// failed, as its transcripts have always shown it. Other exceptions are
   /// told by what the caller says of them alone.
   void TellFailedCheck(const std::exception& ex, const Base::TraceSink& sink);

   /// every name must be a global that one of the conversations imports;
   /// throws UsageError naming the globals they do import
   void CheckGlobalNames(const std::map<std::string, Uint16>& values,
      const std::vector<const std::map<Uint16, ImportedItem>*>& importedGlobals);

} // namespace Talkprobe
