#pragma once

#include "conv/WriterNames.hpp"

#include <SDL_stdinc.h>

#include <map>
#include <stdexcept>
#include <string>

namespace Conv
{
   /// The names file: the writer's names of every conversation of the
   /// archive, which its code does not keep. It lies beside the archive
   /// (data/cnv.names), one section a slot, one name a line:
   ///
   ///    slot 1
   ///    function 029e count_lamps    ; the function that starts at 029e
   ///    param 029e 1 times           ; its first parameter
   ///    local 029e 1 answer          ; the local at its frame slot 1
   ///    array 029e 2 menu            ; the array from its frame slot 2 on
   ///    label 02ed ask               ; the label at 02ed
   ///
   /// Lines that begin with ";" and empty lines are comments.
   namespace NamesFile
   {
      /// where the file lies in a game's folder
      extern const char* const c_path;

      /// a line that is not what the file holds
      class Error : public std::runtime_error
      {
      public:
         Error(unsigned int line, const std::string& message) :std::runtime_error(message), m_line(line) {}
         unsigned int Line() const { return m_line; }

      private:
         unsigned int m_line;
      };

      /// the names of each slot; throws Error at the first line that is
      /// not a name of the file's kinds, or that names something twice
      std::map<Uint16, SlotNames> Read(const std::string& text);

      /// the file's text; slots without names are left out
      std::string Write(const std::map<Uint16, SlotNames>& names);
   }

} // namespace Conv
