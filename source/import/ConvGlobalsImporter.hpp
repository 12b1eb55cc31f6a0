#pragma once

#include "base/File.hpp"

#include <string>

class ConvGlobals;

namespace Base
{
   class ResourceManager;
}

/// Reads a conversation globals file into ConvGlobals: the game's initial
/// babglobs.dat (counts only, all globals start at 0) or a saved game's
/// bglobals.dat (counts and values). The file name decides the layout. What
/// is kept follows the file's bytes: the counts, and the values the file
/// holds; ConvGlobals makes the zeros when a slot's globals are asked for.
class ConvGlobalsImporter
{
public:
   /// opens the named file as a game file (relative to the game folder)
   void LoadConvGlobals(ConvGlobals& globals, Base::ResourceManager& resourceManager, const std::string& fileName);

   /// reads an open file; initialFile: the records carry no values
   void LoadConvGlobals(ConvGlobals& globals, Base::File& file, bool initialFile);

   /// whether a file of that name is read without values
   static bool IsInitialGlobalsFile(const std::string& fileName);
};
