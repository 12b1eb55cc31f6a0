#pragma once

#include "conv/ListingSyntax.hpp"

#include <SDL_stdinc.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Conv
{
   /// The code words a compile writes, with labels that jumps name before
   /// they are placed: the code generator's instructions and the words the
   /// linker keeps of the previous code go into one emitter, in order.
   class ListingEmitter
   {
   public:
      size_t Position() const { return m_code.size(); }

      void Op(Uint16 opcode) { m_code.push_back(opcode); }

      void Op(Uint16 opcode, Uint16 operand)
      {
         m_code.push_back(opcode);
         m_code.push_back(operand);
      }

      /// an instruction whose operand is the label's position: relative
      /// to the operand for BEQ, BNE and BRA, absolute for JMP and CALL
      void Jump(Uint16 opcode, const std::string& label, SourcePlace place);

      /// Sets a label at the next word. Throws ListingError for a label
      /// that is set already.
      void Label(const std::string& name, SourcePlace place);

      /// where the label is set; none before it is
      std::optional<size_t> LabelPosition(const std::string& name) const;

      /// a jump names the label
      bool IsJumpedTo(const std::string& name) const;

      void Word(Uint16 word) { m_code.push_back(word); }

      void Patch(size_t at, Uint16 word) { m_code[at] = word; }

      /// The code with every jump's operand set to its label's position.
      /// Throws ListingError for a label that is used but never set.
      std::vector<Uint16> Finish();

   private:
      struct Fixup
      {
         size_t at;
         std::string label;
         bool relative;
         SourcePlace place;
      };

      std::vector<Uint16> m_code;
      std::map<std::string, size_t> m_labels;
      std::vector<Fixup> m_fixups;
   };

} // namespace Conv
