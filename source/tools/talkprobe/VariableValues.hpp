#pragma once

#include "tools/talkprobe/ConversationText.hpp"
#include "conv/CodeVM.hpp"

#include <string>
#include <vector>

namespace Talkprobe
{
   /// "NAME = VALUE" of a variable where the machine stands, VALUE in
   /// decimal, followed by the text in quotes where the variable holds a
   /// string of the block. NAME is a local, a parameter, a global, an
   /// imported global or an element of an array ("local_2[3]", counted from
   /// 1), by the text's names, the positional ones (local_N, paramN,
   /// global_N) always understood. A name that is none of these gives a
   /// message that says so.
   std::string PrintVariable(const ConversationText& text, const Conv::CodeVM& machine, const std::string& name);

   /// every parameter and local of the function where the machine stands,
   /// one "NAME = VALUE" each; an array as "NAME = { V1, V2, ... }"
   std::vector<std::string> PrintLocals(const ConversationText& text, const Conv::CodeVM& machine);

} // namespace Talkprobe
