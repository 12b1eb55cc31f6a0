/*
 * Writes an answer map. A .dot path gets the text as it is, and any other path gets an SVG drawn
 * by Graphviz's dot from a temporary file beside it, which is removed afterwards whatever dot did.
 */
#include "tools/talkprobe/MapFile.hpp"
#include "tools/talkprobe/RunProgram.hpp"

#include <cstdio>
#include <fstream>

namespace Talkprobe
{
   namespace
   {
      std::string WriteText(const std::string& path, const std::string& text)
      {
         std::ofstream file(path, std::ios::binary);
         file << text;
         file.close();
         // The stream is checked after close, so a failed final write is caught as well.
         return file ? std::string() : path + ": cannot be written";
      }
   } // unnamed namespace

   std::string WriteMapFile(const std::string& path, const std::string& dotText)
   {
      if (path.ends_with(".dot"))
         return WriteText(path, dotText);

      // the graph goes to dot through a file beside the picture
      const std::string graphPath = path + ".dot.tmp";
      std::string failure = WriteText(graphPath, dotText);
      if (!failure.empty())
         return failure;

      int status = RunProgram("dot", { "-Tsvg", "-o", path, graphPath }, failure);
      std::remove(graphPath.c_str());
      // A status of -1 is taken as dot not having been run, and RunProgram's reason in failure is
      // kept.
      if (status == -1)
         return failure + "; Graphviz's dot lays the map out: install Graphviz, or write a .dot file";
      if (status != 0)
         return "dot could not lay out " + path + " (exit status " + std::to_string(status) + ")";
      return "";
   }

   std::string SlotMapPath(const std::string& path, unsigned int slot)
   {
      // The last dot splits the name: "out/a.b.svg" with 12 gives "out/a.b-12.svg".
      const size_t dot = path.rfind('.');
      return path.substr(0, dot) + "-" + std::to_string(slot) + path.substr(dot);
   }

} // namespace Talkprobe
