// lexilla.dll: hands out lexers by name. The only one is "lua". The library
// owns every lexer it hands out; Release gives one back and the library
// deletes it, in the module that made it.

#include "EditorMessages.hpp"
#include "LuaLexer.hpp"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace
{
   class LuaEditorLexer;

   // the lexers handed out and not yet released
   class LexerRegistry
   {
   public:
      EditorLexer* Add(std::unique_ptr<LuaEditorLexer> lexer);
      void Remove(const LuaEditorLexer* lexer);

   private:
      std::mutex m_mutex;
      std::vector<std::unique_ptr<LuaEditorLexer>> m_lexers;
   };

   LexerRegistry& Registry()
   {
      static LexerRegistry registry;
      return registry;
   }

   class LuaEditorLexer final : public EditorLexer
   {
   public:
      ~LuaEditorLexer() = default;

      void Release() override { Registry().Remove(this); }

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
      Editor::LuaLexer m_lexer;
   };

   EditorLexer* LexerRegistry::Add(std::unique_ptr<LuaEditorLexer> lexer)
   {
      const std::lock_guard<std::mutex> lock(m_mutex);
      m_lexers.push_back(std::move(lexer));
      return m_lexers.back().get();
   }

   void LexerRegistry::Remove(const LuaEditorLexer* lexer)
   {
      std::unique_ptr<LuaEditorLexer> released;
      {
         const std::lock_guard<std::mutex> lock(m_mutex);
         auto found = std::find_if(m_lexers.begin(), m_lexers.end(),
            [lexer](const std::unique_ptr<LuaEditorLexer>& owned) { return owned.get() == lexer; });
         if (found == m_lexers.end())
            return;
         released = std::move(*found);
         m_lexers.erase(found);
      }
   }
}

extern "C" __declspec(dllexport) EditorLexer* CreateLexer(const char* name)
{
   if (name == nullptr || std::strcmp(name, "lua") != 0)
      return nullptr;
   return Registry().Add(std::make_unique<LuaEditorLexer>());
}
