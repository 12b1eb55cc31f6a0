// Feeds the input bytes as a conversation member through the conversation
// loader and decompiles the loaded code with the code graph. Only the
// Base::Exception family may come out.
#include "conv/CodeGraph.hpp"
#include "import/ConvLoader.hpp"
#include "base/Exception.hpp"
#include "base/File.hpp"

#include <SDL_rwops.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace
{
   std::vector<std::string> Strings()
   {
      std::vector<std::string> strings;
      for (int n = 0; n < 16; ++n)
         strings.push_back("string " + std::to_string(n) + "\n");
      return strings;
   }

   /// the failed checks print their reports on standard output; the
   /// fuzzer's own output stays readable without them
   void SilenceStdout()
   {
      static bool silenced = false;
      if (silenced)
         return;
      silenced = true;
      int devNull = open("/dev/null", O_WRONLY);
      if (devNull >= 0)
      {
         dup2(devNull, 1);
         close(devNull);
      }
   }
} // unnamed namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
   SilenceStdout();
   static const std::vector<std::string> strings = Strings();

   try
   {
      Base::File member(Base::MakeRWopsPtr(SDL_RWFromConstMem(data, static_cast<int>(size))));
      Conv::LoadedConversation conversation = ConvLoader::LoadMember(member, 0);

      // the header may claim up to 65535 code words, which the loader fills
      // with zeros past the input's end; the graph takes at most one word per
      // input byte (the input's words and as long a zero tail), so that the
      // work of an input stays bounded by its size
      if (conversation.code.size() > size)
         conversation.code.resize(size);
      Conv::CodeGraph graph(conversation, strings);
      graph.Decompile();

      // every item is printable
      for (const Conv::GraphItem& item : graph.Items())
         graph.FormatItem(item);
   }
   catch (const Base::Exception&)
   {
      // bad data ends in the loader's errors or a failed consistency check
   }

   return 0;
}
