#pragma once

#include <string>

namespace TestSupport
{
   /// How a long source spreads its statements.
   enum class LongSourceShape
   {
      /// many small functions, each called by main
      manyFunctions,
      /// main alone, its statements one after another
      oneFunction,
   };

   /// A conversation source in the listing's C of at least the given size,
   /// that compiles: parts of ifs with else if and else, counted loops,
   /// switches, compound assignments and comments, one over many lines with
   /// the writer's notes on each part. The notes take most of the bytes, so
   /// that a megabyte's code fits the archive's 65,535 words and its texts
   /// the 64 KB of a conversation's string block; each text is another one.
   /// It uses global_5 of the 16 globals of the code graph tests.
   inline std::string LongSource(size_t bytes, LongSourceShape shape)
   {
      // a line of talk; the number makes each its own
      unsigned int texts = 0;
      auto text = [&texts]() { return "\"Well met, traveller. (" + std::to_string(++texts) + ")\""; };
      auto part = [&text](const std::string& indent)
      {
         std::string lines;
         auto line = [&lines, &indent](const std::string& content) { lines += indent + content + "\n"; };
         line("/* what the partner says depends on how often the player asked before:");
         for (int note = 0; note < 40; ++note)
            line("   the first time a greeting, then the lamps and the oil of the halls below, and the way down");
         line("*/");
         line("if (asked < 3) {");
         line("   say(" + text() + ");");
         line("   asked += 2;");
         line("} else if (asked != 7) {");
         line("   say(" + text() + "); // the second greeting");
         line("} else {");
         line("   asked = asked - 1; // counted by hand");
         line("}");
         line("round = 0;");
         line("while (round < 2) {");
         line("   round++;");
         line("   say(" + text() + ");");
         line("}");
         line("switch (asked) {");
         line("case 1:");
         line("   say(" + text() + ");");
         line("   break;");
         line("default:");
         line("   global_5 = global_5 + 1;");
         line("}");
         return lines;
      };
      const std::string locals = "   int asked;\n   int round;\n";

      std::string source = "/* a long conversation, written for measuring */\n";
      if (shape == LongSourceShape::oneFunction)
      {
         std::string body;
         while (source.size() + body.size() < bytes)
            body += part("   ");
         return source + "\nvoid main()\n{\n" + locals + "   asked = 0;\n" + body + "}\n";
      }

      std::string calls;
      for (unsigned int index = 0; source.size() + calls.size() < bytes; ++index)
      {
         std::string name = "part_" + std::to_string(index);
         source += "\nvoid " + name + "(int asked)\n{\n   int round;\n" + part("   ") + "}\n";
         calls += "   " + name + "(asked);\n";
      }
      return source + "\nvoid main()\n{\n" + locals + "   asked = 0;\n" + calls + "}\n";
   }

} // namespace TestSupport
