// Reads the input as a translator's PO file, as strings import-po does, and
// applies it to a small game's strings through the default character table.
// Only Base::Exception may come out; what reads without error is written and
// read again to the same messages.
#include "tools/talkforge/PoFile.hpp"
#include "tools/talkforge/StringsPo.hpp"
#include "base/Exception.hpp"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
   bool SameMessages(const Talkforge::PoFile& one, const Talkforge::PoFile& other)
   {
      if (one.header != other.header || one.messages.size() != other.messages.size())
         return false;
      for (size_t index = 0; index < one.messages.size(); ++index)
      {
         const Talkforge::PoMessage& a = one.messages[index];
         const Talkforge::PoMessage& b = other.messages[index];
         if (a.context != b.context || a.id != b.id || a.translation != b.translation || a.fuzzy != b.fuzzy ||
            a.notes != b.notes)
            return false;
      }
      return true;
   }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
   Talkforge::PoFile file;
   try
   {
      file = Talkforge::ReadPoFile(std::string(data, data + size), "fuzz.po");
   }
   catch (const Base::Exception&)
   {
      return 0;
   }

   Talkforge::PoFile again = Talkforge::ReadPoFile(Talkforge::WritePoFile(file), "again.po");
   if (!SameMessages(file, again))
      std::abort();

   GameKit::StringBlocks strings = { { 7, { "", "Mira Vell" } }, { 0x0e01, { "Hail, @SS1!", "Farewell." } } };
   try
   {
      Talkforge::ApplyTranslations(file, strings, Talkforge::CharacterTable(), "fuzz.po");
   }
   catch (const Base::Exception&)
   {
   }
   return 0;
}
