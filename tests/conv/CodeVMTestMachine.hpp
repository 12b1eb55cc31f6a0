#pragma once

#include "conv/CodeVM.hpp"
#include "conv/ICodeCallback.hpp"
#include "underworld/ConvGlobals.hpp"

#include <map>
#include <string>
#include <vector>

namespace ConvTest
{
   /// A machine that is its own host: it records what the script asks of the
   /// outside world and lets the tests set and read every register.
   class TestMachine : public Conv::CodeVM, public Conv::ICodeCallback
   {
   public:
      using CodeVM::m_basePointer;
      using CodeVM::m_callLevel;
      using CodeVM::m_code;
      using CodeVM::m_conversationSlot;
      using CodeVM::m_finished;
      using CodeVM::m_globalsReserved;
      using CodeVM::m_instructionPointer;
      using CodeVM::m_localStrings;
      using CodeVM::m_mapImportedFunctions;
      using CodeVM::m_mapImportedGlobals;
      using CodeVM::m_resultRegister;
      using CodeVM::m_stack;

      /// the machine's trace texts go to m_traced
      TestMachine()
         : CodeVM([this](const std::string& text) { m_traced += text; })
      {
      }

      /// loads the code as slot 0 and starts a run with the given private globals
      void Start(std::vector<Uint16> code, Uint16 globalsReserved = 0,
         std::vector<Uint16> privateGlobals = {})
      {
         m_code = std::move(code);
         m_globalsReserved = globalsReserved;
         m_conversationSlot = 0;
         m_globals = ConvGlobals();
         m_globals.InsertGlobals(0, std::move(privateGlobals));
         Init(this, m_globals);
      }

      /// the stack words above position base, up to the top
      std::vector<Uint16> StackAbove(Uint16 base) const
      {
         std::vector<Uint16> words;
         for (unsigned int pos = base + 1u; pos <= m_stack.GetStackPointer() && pos < m_stack.Size(); ++pos)
            words.push_back(m_stack.At(static_cast<Uint16>(pos)));
         return words;
      }

      void Seed(unsigned int seed) { m_randomEngine.seed(seed); }

      Uint16 GetGlobal(const char* globalName) override
      {
         m_globalQueries.push_back(globalName);
         auto iter = m_globalValues.find(globalName);
         return iter != m_globalValues.end() ? iter->second : 0;
      }

      void Say(Uint16 index) override
      {
         m_said.push_back(index);
         m_ipAtCallback = m_instructionPointer;
      }

      Uint16 BablMenu(const std::vector<Uint16>& answers) override
      {
         m_menus.push_back(answers);
         return m_menuAnswer;
      }

      Uint16 ExternalFunc(const char* name, ConvStack& stack) override
      {
         m_externalCalls.push_back(name);
         m_externalArgCount = stack.At(stack.GetStackPointer());
         m_ipAtCallback = m_instructionPointer;
         return m_externalResult;
      }

      ConvGlobals m_globals;

      /// every trace text of the machine, in order
      std::string m_traced;

      std::map<std::string, Uint16> m_globalValues;
      std::vector<std::string> m_globalQueries;
      std::vector<Uint16> m_said;
      std::vector<std::vector<Uint16>> m_menus;
      Uint16 m_menuAnswer = 1;
      std::vector<std::string> m_externalCalls;
      Uint16 m_externalArgCount = 0;
      Uint16 m_externalResult = 0;
      Uint16 m_ipAtCallback = 0xFFFF;
   };

} // namespace ConvTest
