#pragma once

#include "conv/CodeGraph.hpp"
#include "conv/TraceSink.hpp"

#include <SDL_stdinc.h>

#include <cstdio>
#include <memory>
#include <string>

class GameStrings;

namespace Base
{
   class ResourceManager;
   class Settings;
}

/// Decompiles the conversation of one slot: loading and the whole analysis
/// happen in the constructor, Write prints the listing.
class Decompiler
{
public:
   /// loads the slot's conversation from the game folder (basePath ends in
   /// a folder separator) and analyses it; throws what the loader and the
   /// analysis throw. The folder is already scanned by gameFolder (made over
   /// settings naming basePath): the scan is not repeated for every slot,
   /// its messages go to the trace sink again, as the analysis's do.
   Decompiler(Uint16 slot, std::string basePath, GameStrings& gameStrings,
      const Base::ResourceManager& gameFolder, Conv::TraceSink trace);

   /// writes the head line and the graph's listing (Conv::CodeGraph::WriteListing)
   /// with the writer's names where they fit the code; a line before the
   /// head says why they were left out where they do not
   void Write(FILE* stream, bool showDisasm, const Conv::SlotNames& names = {});

   /// the analysed graph; empty when the slot holds no conversation
   const std::shared_ptr<Conv::CodeGraph>& GetGraph() const { return m_graph; }

private:
   /// loads and analyses the slot through the manager of this slot's settings
   void Load(Base::Settings& settings, Base::ResourceManager& resourceManager,
      Conv::TraceSink trace);

   Uint16 m_slot;
   GameStrings& m_gameStrings;
   std::shared_ptr<Conv::CodeGraph> m_graph;
};
