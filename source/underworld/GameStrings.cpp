/*
 * Answers lookups of the game's string blocks. A block counts as present only when it is both in
 * the set of available blocks and has strings in the map, and each miss is reported to the message
 * sink.
 */
#include "underworld/GameStrings.hpp"

GameStrings::GameStrings(Base::TraceSink messages)
   : m_messages(std::move(messages))
{
}

bool GameStrings::IsBlockAvail(Uint16 block) const
{
   return m_stringBlockSet.find(block) != m_stringBlockSet.end();
}

const std::vector<std::string>& GameStrings::GetStringBlock(Uint16 block) const
{
   // A function-local static, so that a missing block can still be returned by reference and the
   // reference stays valid.
   static const std::vector<std::string> s_emptyBlock;

   auto iter = m_allStrings.find(block);
   if (!IsBlockAvail(block) || iter == m_allStrings.end())
   {
      Base::Emit(m_messages, "string block %04x cannot be found\n", block);
      return s_emptyBlock;
   }

   return iter->second;
}

std::string GameStrings::GetString(Uint16 block, unsigned int index) const
{
   auto iter = m_allStrings.find(block);
   if (!IsBlockAvail(block) || iter == m_allStrings.end())
   {
      Base::Emit(m_messages, "string block %04x cannot be found\n", block);
      return std::string();
   }

   const std::vector<std::string>& strings = iter->second;
   if (index >= strings.size())
   {
      Base::Emit(m_messages, "string %u in block %04x cannot be found\n", index, block);
      return std::string();
   }

   return strings[index];
}
