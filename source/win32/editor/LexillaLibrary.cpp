// lexilla.dll: hands out lexers by name. The only one is "lua".

#include "EditorMessages.hpp"
#include "LuaLexer.hpp"

#include <cstring>

namespace
{
   class LuaEditorLexer final : public EditorLexer
   {
   public:
      void Release() override { delete this; }

      void SetKeywords(int list, const char* words) override
      {
         if (words != nullptr)
            m_lexer.SetKeywords(list, words);
      }

      void Lex(const char* text, std::size_t length, unsigned char* styles) override
      {
         if (text != nullptr && styles != nullptr)
            m_lexer.Lex(text, length, styles);
      }

   private:
      ~LuaEditorLexer() = default;

      Editor::LuaLexer m_lexer;
   };
}

extern "C" __declspec(dllexport) EditorLexer* CreateLexer(const char* name)
{
   if (name == nullptr || std::strcmp(name, "lua") != 0)
      return nullptr;
   return new LuaEditorLexer();
}
