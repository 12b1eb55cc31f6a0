#pragma once

#include <SDL_stdinc.h>

#include <string>

/// Type of a value in a conversation: of an imported global, of an imported
/// function's result, of a local as the code graph decides it.
enum DataType
{
   dataTypeUnknown = 0, ///< not determined (never produced by the loader)
   dataTypeVoid = 1,
   dataTypeInt = 2,
   dataTypeString = 3,
};

/// One record of a conversation's import list: a game function or a global
/// that the game keeps outside the conversation's private globals.
struct ImportedItem
{
   DataType dataType = dataTypeUnknown;
   std::string name;
};

namespace Conv
{
   // the conversation machinery also names these through its namespace
   using ::DataType;
   using ::dataTypeUnknown;
   using ::dataTypeVoid;
   using ::dataTypeInt;
   using ::dataTypeString;
   using ::ImportedItem;
} // namespace Conv
