#pragma once

#include "conv/LineTable.hpp"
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

      /// the source line that the instructions from here on are compiled
      /// from; 0, where they start, for none
      void SetLine(unsigned int line) { m_line = line; }

      void Op(Uint16 opcode)
      {
         AddToLine(1);
         m_code.push_back(opcode);
      }

      void Op(Uint16 opcode, Uint16 operand)
      {
         AddToLine(2);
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

      /// a word kept as it was, of no source line
      void Word(Uint16 word) { m_code.push_back(word); }

      void Patch(size_t at, Uint16 word) { m_code[at] = word; }

      /// The code with every jump's operand set to its label's position.
      /// Throws ListingError for a label that is used but never set.
      std::vector<Uint16> Finish();

      /// the source lines of the instructions compiled so far
      const LineTable& Lines() const { return m_lines; }

   private:
      void AddToLine(Uint32 length)
      {
         if (m_line != 0)
            m_lines.Add(m_line, static_cast<Uint32>(m_code.size()), length);
      }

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
      unsigned int m_line = 0;
      LineTable m_lines;
   };

} // namespace Conv
