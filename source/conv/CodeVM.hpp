#pragma once

#include "conv/ConvStack.hpp"
#include "conv/ImportedItem.hpp"

#include <SDL_stdinc.h>

#include <map>
#include <random>
#include <string>
#include <vector>

class ConvLoader;

namespace Conv
{
   class ICodeCallback;

   /// The conversation machine. Until a run starts it is the record of one
   /// loaded conversation: the loader fills the code, the string block, the
   /// reserved globals count, the import maps and the slot. The debugger
   /// derives from it and reads its state directly.
   class CodeVM
   {
   public:
      CodeVM();
      virtual ~CodeVM();

      /// value of a global the game keeps outside the conversation; the base
      /// machine knows none, reports it and gives 0
      virtual Uint16 GetGlobal(const char* globalName);

      /// stores a global the game keeps outside the conversation; the base
      /// machine only reports it
      virtual void SetGlobal(const char* globalName, Uint16 value);

      void SetResultRegister(Uint16 value) { m_resultRegister = value; }

      Uint16 GetConversationSlot() const { return m_conversationSlot; }
      Uint16 GetStringBlock() const { return m_stringBlock; }
      const std::vector<Uint16>& GetCode() const { return m_code; }
      Uint16 GetInstructionPointer() const { return m_instructionPointer; }
      Uint16 GetBasePointer() const { return m_basePointer; }
      const ConvStack& GetStack() const { return m_stack; }
      Uint16 GetGlobalsReserved() const { return m_globalsReserved; }
      Uint32 GetCallLevel() const { return m_callLevel; }
      Uint16 GetResultRegister() const { return m_resultRegister; }
      bool IsFinished() const { return m_finished; }

      const std::map<Uint16, ImportedItem>& GetImportedFunctions() const { return m_mapImportedFunctions; }
      const std::map<Uint16, ImportedItem>& GetImportedGlobals() const { return m_mapImportedGlobals; }

   protected:
      /// slot of the loaded conversation; 0xFFFF until one is loaded
      Uint16 m_conversationSlot;

      /// game string block that holds the conversation's texts
      Uint16 m_stringBlock;

      std::vector<Uint16> m_code;

      /// position of the next instruction
      Uint16 m_instructionPointer;

      Uint16 m_basePointer;

      ConvStack m_stack;

      /// stack words at the bottom of the stack reserved for the conversation's
      /// private globals
      Uint16 m_globalsReserved;

      Uint32 m_callLevel;

      Uint16 m_resultRegister;

      bool m_finished;

      /// imported functions by the id that CALLI names
      std::map<Uint16, ImportedItem> m_mapImportedFunctions;

      /// imported globals by their stack position
      std::map<Uint16, ImportedItem> m_mapImportedGlobals;

      std::vector<std::string> m_localStrings;

      /// the host's callback; not owned
      ICodeCallback* m_codeCallback;

      std::mt19937 m_randomEngine;

      // the conversation loader fills the loaded-conversation members in place
      friend class ::ConvLoader;
   };

} // namespace Conv
