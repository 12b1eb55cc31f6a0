/*
 * Shared reporting for talkprobe's runs. Each report flushes standard output before writing to
 * standard error, so the two keep their order, and returns the status the caller passes on.
 * CheckGlobalNames checks the --set names against what the given conversations import.
 */
#include "tools/talkprobe/ProgramSupport.hpp"
#include "tools/talkprobe/CommandLine.hpp"
#include "base/Exception.hpp"

#include <cstdio>
#include <set>

namespace Talkprobe
{
   ExitStatus ReportUsageError(const std::string& message)
   {
      std::fflush(stdout);
      std::fprintf(stderr, "talkprobe: %s\n%s", message.c_str(), GetOptionsUsage());
      return statusUsage;
   }

   ExitStatus ReportSourceError(const std::exception& error)
   {
      std::fflush(stdout);
      std::fprintf(stderr, "%s\n", error.what());
      return statusFailed;
   }

   void TellFailedCheck(const std::exception& ex, const Base::TraceSink& sink)
   {
      // Only an AssertionFailure is printed here; any other exception leaves the sink untouched.
      if (dynamic_cast<const Base::AssertionFailure*>(&ex) != nullptr)
         Base::Emit(sink, "%s\n", ex.what());
   }

   void CheckGlobalNames(const std::map<std::string, Uint16>& values,
      const std::vector<const std::map<Uint16, ImportedItem>*>& importedGlobals)
   {
      // Each imported name is collected once, in the order first met, across all conversations:
      // imports a, b and b, c give "a, b, c".
      std::set<std::string> imported;
      std::string names;
      for (const std::map<Uint16, ImportedItem>* globals : importedGlobals)
      {
         for (const auto& [id, item] : *globals)
         {
            if (imported.insert(item.name).second)
               names += (names.empty() ? "" : ", ") + item.name;
         }
      }

      // Whether one conversation or several were given only changes the wording, "it" or "they".
      const bool one = importedGlobals.size() == 1;
      for (const auto& [name, value] : values)
      {
         // The names are checked in the map's order, and the first one not imported throws.
         if (imported.count(name) != 0)
            continue;
         std::string message = one ? "--set: the conversation imports no global " + name
            : "--set: no conversation imports a global " + name;
         message += names.empty() ? std::string(one ? " (it imports none)" : " (they import none)")
            : (one ? " (it imports " : " (they import ") + names + ")";
         throw UsageError(message);
      }
   }

} // namespace Talkprobe
