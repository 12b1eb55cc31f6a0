/*
 * Serializes globals records back to back as little-endian words: the slot, the value count and,
 * for saved files only, the values themselves. An initial file therefore takes four bytes per
 * record, whatever the number of values.
 */
#include "gamekit/GlobalsWriter.hpp"

#include <stdexcept>

namespace GameKit
{
   namespace
   {
      void Put16(std::vector<Uint8>& out, Uint16 value)
      {
         out.push_back(static_cast<Uint8>(value));
         out.push_back(static_cast<Uint8>(value >> 8));
      }

      std::vector<Uint8> Write(const std::vector<GlobalsRecord>& records, bool withValues)
      {
         std::vector<Uint8> out;
         for (const GlobalsRecord& record : records)
         {
            // The count must fit in one 16-bit word. With 65536 values the code throws instead of
            // writing a count of 0, and the partly filled output is discarded.
            if (record.m_values.size() > 0xFFFF)
               throw std::invalid_argument("a slot holds at most 65535 globals");

            Put16(out, record.m_slot);
            Put16(out, static_cast<Uint16>(record.m_values.size()));
            if (withValues)
            {
               for (Uint16 value : record.m_values)
                  Put16(out, value);
            }
         }
         return out;
      }
   }

   std::vector<Uint8> GlobalsWriter::WriteInitial(const std::vector<GlobalsRecord>& records)
   {
      return Write(records, false);
   }

   std::vector<Uint8> GlobalsWriter::WriteSaved(const std::vector<GlobalsRecord>& records)
   {
      return Write(records, true);
   }

} // namespace GameKit
