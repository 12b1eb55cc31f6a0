#pragma once

#include "tools/talkforge/PoFile.hpp"

#include <optional>
#include <string>

namespace TalkforgeTest
{
   /// A PO file as gettext's own library (libgettextpo) reads it, in the
   /// form of talkforge's reader: the header, the messages that are not
   /// obsolete with their "#." notes and fuzzy flags, the count of obsolete
   /// ones. Nothing when the library refuses the file; errors then holds its
   /// messages, one a line. Lines are not compared, and stay 0.
   std::optional<Talkforge::PoFile> ReadWithGettext(const std::string& path, std::string& errors);

} // namespace TalkforgeTest
