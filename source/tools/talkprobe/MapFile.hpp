#pragma once

#include <string>

namespace Talkprobe
{
   /// Writes a map in Graphviz's language to the file: a .dot file as it is,
   /// a .svg file laid out by Graphviz's dot program. Returns the reason it
   /// failed, or the empty text.
   std::string WriteMapFile(const std::string& path, const std::string& dotText);

   /// the file of one slot's map when every slot is explored: the slot's
   /// number before the extension ("maps.svg", 7: "maps-7.svg")
   std::string SlotMapPath(const std::string& path, unsigned int slot);

} // namespace Talkprobe
