// Writes a long conversation source for measuring the listing compiler:
//    write_long_source many|one BYTES FILE [GROWN]
// "many" spreads it over small functions, "one" puts it in main alone. With
// GROWN, a source of a conversation (a decompiled slot), that source is
// grown instead: the long source's main becomes a function of its own,
// which GROWN's main calls first, so that the whole conversation plays.
#include "support/LongSource.hpp"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace
{
   /// the source with a call of "name" as main's first statement, after
   /// its declarations
   std::string WithCallInMain(const std::string& source, const std::string& name)
   {
      size_t head = source.find("\nvoid main()");
      size_t line = head == std::string::npos ? head : source.find("\n{\n", head);
      if (line == std::string::npos)
         return {};
      line += 3;
      while (source.compare(line, 7, "   int ") == 0 || source.compare(line, 10, "   string ") == 0)
         line = source.find('\n', line) + 1;
      return source.substr(0, line) + "   " + name + "();\n" + source.substr(line);
   }
} // unnamed namespace

int main(int argc, char* argv[])
{
   std::string shapeName = argc >= 4 ? argv[1] : "";
   if ((shapeName != "many" && shapeName != "one") || argc > 5)
   {
      std::fprintf(stderr, "usage: write_long_source many|one BYTES FILE [GROWN]\n");
      return 2;
   }
   size_t bytes = std::stoul(argv[2]);
   auto shape = shapeName == "many" ? TestSupport::LongSourceShape::manyFunctions :
      TestSupport::LongSourceShape::oneFunction;

   std::string text;
   if (argc == 5)
   {
      std::ifstream in(argv[4], std::ios::binary);
      std::stringstream grown;
      grown << in.rdbuf();
      size_t grownBytes = grown.str().size();
      std::string longSource = TestSupport::LongSource(bytes > grownBytes ? bytes - grownBytes : 0, shape);
      longSource.replace(longSource.find("\nvoid main()"), 12, "\nvoid long_talk()");
      // after the grown source, whose first line may be the head of a listing
      text = WithCallInMain(grown.str() + longSource, "long_talk");
      if (text.empty())
      {
         std::fprintf(stderr, "write_long_source: %s has no main\n", argv[4]);
         return 1;
      }
   }
   else
      text = TestSupport::LongSource(bytes, shape);

   std::ofstream out(argv[3], std::ios::binary);
   out << text;
   return out ? 0 : 1;
}
