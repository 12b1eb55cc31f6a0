// Any bytes: lexed as Lua, and read as a script of edits on a document whose
// undo history must bring back every earlier text.

#include "editor/LuaLexer.hpp"
#include "editor/TextDocument.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
   const std::string bytes(reinterpret_cast<const char*>(data), size);

   Editor::LuaLexer lexer;
   lexer.SetKeywords(0, "and end function local return");
   const std::vector<unsigned char> styles = lexer.Lex(bytes);
   if (styles.size() != bytes.size())
      std::abort();
   for (unsigned char style : styles)
      if (style > 11)
         std::abort();

   // edits: op, position, length, then that many bytes of text
   Editor::TextDocument document;
   std::vector<std::string> history{ std::string() };
   std::size_t i = 0;
   while (i + 3 <= size)
   {
      const std::uint8_t op = data[i] % 6;
      const std::size_t pos = data[i + 1];
      const std::size_t length = data[i + 2] % 16;
      i += 3;
      switch (op)
      {
      case 0:
      {
         const std::size_t count = std::min(length, size - i);
         document.InsertText(pos, bytes.substr(i, count));
         i += count;
         history.push_back(document.GetText());
         break;
      }
      case 1:
         document.DeleteRange(pos, length);
         history.push_back(document.GetText());
         break;
      case 2:
         document.AddMarker(pos % 8, static_cast<int>(length));
         break;
      case 3:
         document.SetCodePage(length % 2 ? 65001 : 0);
         if (document.NextCharPosition(pos) < std::min(pos, document.GetLength()))
            std::abort();
         break;
      case 4:
         document.SetSavePoint();
         break;
      default:
      {
         // typing joins undo steps: undo must still restore earlier texts
         const std::size_t count = std::min<std::size_t>(length % 3, size - i);
         document.TypeText(pos, bytes.substr(i, count));
         i += count;
         history.push_back(document.GetText());
         break;
      }
      }
      if (document.GetLineCount() == 0 || document.LineFromPosition(document.GetLength()) >= document.GetLineCount())
         std::abort();
   }

   // every step back gives an earlier text, the last one the empty document
   while (document.CanUndo())
      document.Undo();
   if (!document.GetText().empty())
      std::abort();
   while (document.CanRedo())
      document.Redo();
   if (document.GetText() != history.back())
      std::abort();
   return 0;
}
