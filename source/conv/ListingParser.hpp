#pragma once

#include "conv/ListingSyntax.hpp"

#include <string>

namespace Conv
{
   /// Reads the listing of one conversation, as the decompiler prints it,
   /// into its functions and statements. The lines before the
   /// "; conversation for" line (the decompiler's messages) are skipped.
   /// Throws ListingError with the place of the first thing that is not
   /// what the listing's language holds.
   ListingProgram ParseListing(const std::string& text);

} // namespace Conv
