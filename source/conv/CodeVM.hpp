#pragma once

#include "conv/ConvStack.hpp"
#include "conv/ImportedItem.hpp"
#include "conv/LoadedConversation.hpp"
#include "conv/TraceSink.hpp"

#include <SDL_stdinc.h>

#include <cstddef>
#include <map>
#include <random>
#include <string>
#include <vector>

class ConvGlobals;

namespace Conv
{
   class ICodeCallback;

   /// The conversation machine: it runs one loaded conversation. The
   /// debugger derives from it and reads its state directly.
   class CodeVM
   {
   public:
      /// the machine's messages (bad code, unknown globals, the functions it
      /// carries out) go to the sink; an empty one drops them
      explicit CodeVM(TraceSink trace = {});
      virtual ~CodeVM();

      /// takes the conversation to run: code, string block, reserved globals
      /// count, imports and slot; a run starts with Init
      void Load(LoadedConversation conversation);

      /// carries out the imported function of that name for a CALLI; the base
      /// machine runs its built-in functions and hands every other name to the
      /// callback's ExternalFunc. The result goes to the result register.
      virtual void ImportedFunc(const char* functionName);

      /// value of a global the game keeps outside the conversation; the base
      /// machine knows none, reports it and gives 0
      virtual Uint16 GetGlobal(const char* globalName);

      /// stores a global the game keeps outside the conversation; the base
      /// machine only reports it
      virtual void SetGlobal(const char* globalName, Uint16 value);

      /// prepares a run of the loaded conversation: registers, a stack of
      /// c_stackSize zero words with the slot's private globals at the bottom,
      /// the imported globals read through GetGlobal, and no local strings
      void Init(ICodeCallback* codeCallback, const ConvGlobals& globals);

      /// executes one instruction; true while the conversation goes on
      bool Step();

      /// copies the private globals back into the conversation's slot
      void Done(ConvGlobals& globals);

      /// What a run changes of the machine: the registers, the stack words in
      /// use, the local strings and the random generator. A state saved at one
      /// point of a run and restored later lets the run go on from there once
      /// more, so that every answer of a menu can be tried in turn.
      struct RunState
      {
         Uint16 instructionPointer = 0;
         Uint16 basePointer = 0;
         Uint16 stackPointer = 0;
         Uint32 callLevel = 0;
         Uint16 resultRegister = 0;
         bool finished = false;
         std::string failure;
         std::vector<Uint16> stackWords;
         std::vector<std::string> localStrings;
         std::mt19937 randomEngine;
      };

      /// copies the run's state; the buffers of the state are reused
      void SaveState(RunState& state) const;

      /// goes back to a state that SaveState took from a run of the same
      /// loaded conversation
      void RestoreState(const RunState& state);

      /// the random built-in draws the same numbers after the same seed, so
      /// that a run can be repeated; by default the seed differs every run
      void SeedRandom(std::mt19937::result_type seed) { m_randomEngine.seed(seed); }

      /// appends a copy of the text to the local strings; returns its index
      Uint16 AllocString(const std::string& text);

      /// a copy of the local string at that index
      std::string GetLocalString(Uint16 stringIndex) const;

      size_t GetLocalStringCount() const { return m_localStrings.size(); }

      /// expands the placeholders "@" c1 c2 number of a text in place (c1: G
      /// global, S local slot, P reference; c2: I number, S local string)
      void ReplacePlaceholder(std::string& text) const;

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

      /// why the machine stopped on bad code (a division by zero, an unknown
      /// opcode or imported function); empty while it runs and after a
      /// regular end
      const std::string& GetFailure() const { return m_failure; }

      const std::map<Uint16, ImportedItem>& GetImportedFunctions() const { return m_mapImportedFunctions; }
      const std::map<Uint16, ImportedItem>& GetImportedGlobals() const { return m_mapImportedGlobals; }

      /// number of words of the machine's stack
      static constexpr size_t c_stackSize = 4096;

      /// most placeholder expansions of one ReplacePlaceholder call that are
      /// searched again for placeholders; a text that expands to itself would
      /// otherwise grow without end. Later expansions are inserted as they are.
      static constexpr unsigned int c_maxPlaceholderExpansions = 256;

   protected:
      /// argument convention of a CALLI: the word on top of the stack is the
      /// argument count, argument k (from 1) the word below it at depth k, which
      /// names the stack position of the argument's value
      Uint16 ArgumentCount() const;
      Uint16 ArgumentPosition(Uint16 k) const;
      Uint16 ArgumentValue(Uint16 k) const;

      /// stops the run on bad code: the reason is kept and reported
      void Fail(std::string reason);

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

      /// the reason the run stopped on bad code, or empty
      std::string m_failure;

      /// imported functions by the id that CALLI names
      std::map<Uint16, ImportedItem> m_mapImportedFunctions;

      /// imported globals by their stack position
      std::map<Uint16, ImportedItem> m_mapImportedGlobals;

      std::vector<std::string> m_localStrings;

      /// the host's callback; not owned
      ICodeCallback* m_codeCallback;

      std::mt19937 m_randomEngine;

      TraceSink m_trace;
   };

} // namespace Conv
