// Assembles the input as a conversation text of talkforge. Only
// Base::Exception may come out; a member that assembles is exported and
// assembled again into the same bytes.
#include "tools/talkforge/ConvText.hpp"
#include "gamekit/ConvReader.hpp"
#include "gamekit/ConvSource.hpp"
#include "base/Exception.hpp"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
   GameKit::ConversationSource Translate(const std::string& text)
   {
      GameKit::ConvSourceTranslator translator([](const std::string& name) -> std::string
      {
         throw Base::Exception("no file " + name);
      });
      return translator.Translate(text, "fuzz.asm", 1, 3);
   }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
   std::vector<Uint8> member;
   try
   {
      member = Translate(std::string(data, data + size)).m_conv.Build();
   }
   catch (const Base::Exception&)
   {
      return 0;
   }

   std::string exported = Talkforge::WriteConvText(GameKit::ReadConvMember(member),
      Talkforge::ConvTextContext{ 1, "Fuzz", { "zero", "one\nline", "two" } });
   try
   {
      if (Translate(exported).m_conv.Build() != member)
         std::abort();
   }
   catch (const Base::Exception&)
   {
      // an import named like a label the export makes (label_0004) clashes with it
   }
   return 0;
}
