#pragma once

#include "conv/ImportedItem.hpp"

#include <SDL_stdinc.h>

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

   /// every name must be a global that one of the conversations imports;
   /// throws UsageError naming the globals they do import
   void CheckGlobalNames(const std::map<std::string, Uint16>& values,
      const std::vector<const std::map<Uint16, ImportedItem>*>& importedGlobals);

} // namespace Talkprobe
