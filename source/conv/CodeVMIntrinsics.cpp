#include "conv/CodeVM.hpp"
#include "conv/ICodeCallback.hpp"
#include "base/Assert.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace Conv
{
   namespace
   {
      std::string ToLower(std::string text)
      {
         std::transform(text.begin(), text.end(), text.begin(),
            [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
         return text;
      }

      /// built-ins the game declares but the machine does not carry out
      const char* const c_notImplemented[] =
      {
         "plural", "append", "copy", "find", "val", "say", "respond",
      };
   } // unnamed namespace

   void CodeVM::ImportedFunc(const char* functionName)
   {
      const Uint16 argcount = ArgumentCount();
      Emit(m_trace, "CodeVM: executing function \"%s\" with %u arguments\n", functionName, unsigned(argcount));

      const std::string name = functionName;

      if (name == "babl_menu")
      {
         // the answers' string indices lie from argument 1's position on, up
         // to a 0 word; the stack's bound check ends a list without one
         std::vector<Uint16> answers;
         Uint16 position = ArgumentPosition(1);
         for (Uint16 index = m_stack.At(position); index != 0; index = m_stack.At(position))
         {
            answers.push_back(index);
            position = Uint16(position + 1);
         }

         GxAssertMsg(m_codeCallback != nullptr, "no code callback");
         m_resultRegister = m_codeCallback->BablMenu(answers);
      }
      else if (name == "compare")
      {
         GxAssert(argcount == 2);
         std::string first = ToLower(GetLocalString(ArgumentValue(1)));
         std::string second = ToLower(GetLocalString(ArgumentValue(2)));
         m_resultRegister = first == second ? 1 : 0;
      }
      else if (name == "random")
      {
         GxAssert(argcount == 1);
         Uint16 range = ArgumentValue(1);
         if (range > 0)
            m_resultRegister = static_cast<Uint16>(std::uniform_int_distribution<unsigned int>(1, range)(m_randomEngine));
         else
            m_resultRegister = static_cast<Uint16>(m_randomEngine() + 1);
      }
      else if (name == "contains")
      {
         GxAssert(argcount == 2);
         std::string text = ToLower(GetLocalString(ArgumentValue(1)));
         std::string part = ToLower(GetLocalString(ArgumentValue(2)));
         m_resultRegister = text.find(part) != std::string::npos ? 1 : 0;
      }
      else if (name == "length")
      {
         GxAssert(argcount == 1);
         m_resultRegister = static_cast<Uint16>(GetLocalString(ArgumentValue(1)).size());
      }
      else
      {
         for (const char* builtIn : c_notImplemented)
         {
            if (name == builtIn)
            {
               // the assertion report follows on the same line
               Emit(m_trace, "CodeVM: intrinsic %s() not implemented", builtIn);
               GxAssert(false);
            }
         }

         GxAssertMsg(m_codeCallback != nullptr, "no code callback");
         m_resultRegister = m_codeCallback->ExternalFunc(functionName, m_stack);
      }
   }

   Uint16 CodeVM::AllocString(const std::string& text)
   {
      Uint16 stringIndex = static_cast<Uint16>(m_localStrings.size());
      GxAssertMsg(m_localStrings.size() < 0x10000, "local strings exceed 16-bit indices");
      m_localStrings.push_back(text);
      return stringIndex;
   }

   std::string CodeVM::GetLocalString(Uint16 stringIndex) const
   {
      GxAssert(stringIndex < m_localStrings.size());
      return m_localStrings[stringIndex];
   }

   void CodeVM::ReplacePlaceholder(std::string& text) const
   {
      unsigned int expansions = 0;
      size_t searchPosition = 0;

      for (;;)
      {
         size_t start = text.find('@', searchPosition);
         if (start == std::string::npos)
            return;

         // a text that ends early gives the missing characters as 0
         char valueKind = start + 1 < text.size() ? text[start + 1] : '\0';
         char replacementKind = start + 2 < text.size() ? text[start + 2] : '\0';

         // the number starts at the third character after the "@"; the
         // placeholder ends with its last digit
         size_t numberStart = std::min(start + 3, text.size());
         const char* numberText = text.c_str() + numberStart;
         char* numberEnd = nullptr;
         long number = std::strtol(numberText, &numberEnd, 10);
         size_t end = numberStart + static_cast<size_t>(numberEnd - numberText);

         // positions are 16-bit: the number wraps like every stack address
         // (a huge number must not overflow the addition)
         Uint16 position = static_cast<Uint16>(static_cast<unsigned long>(number));
         Uint16 value = 0;
         switch (valueKind)
         {
         case 'G':
            value = m_stack.At(position);
            break;
         case 'S':
            value = m_stack.At(static_cast<Uint16>(m_basePointer + position));
            break;
         case 'P':
            value = m_stack.At(m_stack.At(static_cast<Uint16>(m_basePointer + position)));
            break;
         default:
            break;
         }

         std::string replacement;
         if (replacementKind == 'I')
            replacement = std::to_string(value);
         else if (replacementKind == 'S')
            replacement = GetLocalString(value);

         text.replace(start, end - start, replacement);

         // an inserted text is searched for placeholders too, but only so many
         // times: past the bound the search goes on behind the inserted text
         ++expansions;
         searchPosition = expansions < c_maxPlaceholderExpansions ? start : start + replacement.size();
      }
   }

} // namespace Conv
