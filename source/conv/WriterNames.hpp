#pragma once

#include <SDL_stdinc.h>

#include <map>
#include <string>
#include <vector>

namespace Conv
{
   /// The names a writer gave the parts of one function, which its code
   /// does not keep.
   struct FunctionNames
   {
      /// the function's own name; empty where the listing's name stays
      std::string name;
      /// the parameters' names by their number, from 1
      std::map<unsigned int, std::string> params;
      /// the locals' and arrays' names by their frame slot (an array's
      /// first element's)
      std::map<unsigned int, std::string> locals;
      /// the frame slots of the names that are arrays
      std::vector<unsigned int> arrays;

      bool operator==(const FunctionNames&) const = default;
   };

   /// The writer's names of one conversation: its functions by the position
   /// where each starts (as the listing's func_XXXX names it), and its labels
   /// by the position they mark.
   struct SlotNames
   {
      std::map<Uint16, FunctionNames> functions;
      std::map<Uint16, std::string> labels;

      bool empty() const { return functions.empty() && labels.empty(); }
      bool operator==(const SlotNames&) const = default;
   };

   /// The names to print with the listing of code whose functions start
   /// where functionStarts says (by the listing's names): all of them where
   /// they fit, none where they do not. Names that do not fit (a function
   /// starts at none of their functions' positions) were written for other
   /// code; "note" then says so: "the writer's names do not fit the code (no
   /// function starts at 0355)", and stays empty where they fit.
   const SlotNames& FittingNames(const std::map<std::string, Uint16>& functionStarts, const SlotNames& names,
      std::string& note);

   /// The listing of a conversation with the writer's names in place of the
   /// positional ones (func_XXXX, label_XXXX, local_N, paramN) wherever the
   /// code still has what they name: a function that starts at the
   /// position, a label at it, a local or parameter that the function's
   /// listing names. functionStarts gives the position of each function the
   /// listing names. Texts in quotes are left as they are. A local that the
   /// listing declares both plain and as an array is declared once, as the
   /// array: lineOrigins, where given, gets for each line of the result the
   /// listing's line it was made of, counted from 1.
   std::string WithWriterNames(const std::string& listing, const std::map<std::string, Uint16>& functionStarts,
      const SlotNames& names, std::vector<unsigned int>* lineOrigins = nullptr);

} // namespace Conv
