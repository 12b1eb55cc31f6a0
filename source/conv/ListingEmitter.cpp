/*
 * Collects the code words of a compile, in order. A jump writes its opcode and a 0 placeholder,
 * and records a fixup that names its label. Labels map names to the position of the next word.
 * Finish fills every placeholder only after all labels are placed, so a jump may name a label that
 * is set later.
 */
#include "conv/ListingEmitter.hpp"
#include "conv/Opcodes.hpp"

#include <algorithm>

namespace Conv
{
   void ListingEmitter::Jump(Uint16 opcode, const std::string& label, SourcePlace place)
   {
      // The fixup's position is the operand word's index, taken after the opcode is pushed and
      // before the placeholder is pushed.
      AddToLine(2);
      m_code.push_back(opcode);
      bool relative = opcode == op_BEQ || opcode == op_BNE || opcode == op_BRA;
      m_fixups.push_back({ m_code.size(), label, relative, place });
      m_code.push_back(0);
   }

   void ListingEmitter::Label(const std::string& name, SourcePlace place)
   {
      // emplace leaves an existing entry alone, so a repeated label keeps its first position and
      // the error is thrown.
      if (!m_labels.emplace(name, m_code.size()).second)
         throw ListingError(place, "a label that is set only once, not \"" + name + "\" again");
   }

   std::optional<size_t> ListingEmitter::LabelPosition(const std::string& name) const
   {
      auto label = m_labels.find(name);
      return label == m_labels.end() ? std::nullopt : std::optional<size_t>(label->second);
   }

   bool ListingEmitter::IsJumpedTo(const std::string& name) const
   {
      return std::any_of(m_fixups.begin(), m_fixups.end(), [&name](const Fixup& fixup) { return fixup.label == name; });
   }

   std::vector<Uint16> ListingEmitter::Finish()
   {
      for (const Fixup& fixup : m_fixups)
      {
         auto label = m_labels.find(fixup.label);
         if (label == m_labels.end())
            throw ListingError(fixup.place, "a label that is set somewhere: \"" + fixup.label + "\" is used but never set");
         size_t target = label->second;
         // A relative operand is the distance from the operand word to the target, and it wraps
         // for backward jumps: an operand at 10 with its label at 4 gives 0xFFFA.
         m_code[fixup.at] = static_cast<Uint16>(fixup.relative ? target - fixup.at : target);
      }
      return std::move(m_code);
   }

} // namespace Conv
