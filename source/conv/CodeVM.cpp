/*
 * Sets up, saves and restores the run state of the conversation machine. Load takes over a
 * conversation, and Init then prepares a run: it resets the registers, zeroes a stack of
 * c_stackSize words, copies the slot's private globals to the stack bottom and reads each imported
 * global through the virtual GetGlobal. Done writes the private globals back to the slot.
 * SaveState and RestoreState copy the registers, the stack words in use, the local strings and the
 * random engine, so a run can go on again from a saved point. Fail ends a run on bad code, and the
 * Argument helpers read a CALLI's arguments off the stack.
 */
#include "conv/CodeVM.hpp"
#include "conv/ICodeCallback.hpp"
#include "underworld/ConvGlobals.hpp"
#include "base/Assert.hpp"

namespace Conv
{
   namespace
   {
      /// seed drawn once per machine from the system's non-deterministic source
      std::mt19937::result_type RandomSeed()
      {
         std::random_device device;
         return device();
      }
   } // unnamed namespace

   // 0xFFFF marks a machine with no conversation loaded and no registers set; m_finished starts
   // true, so Step returns false until Init runs.
   CodeVM::CodeVM(TraceSink trace)
      : m_conversationSlot(0xFFFF),
      m_stringBlock(0),
      m_instructionPointer(0xFFFF),
      m_basePointer(0xFFFF),
      m_globalsReserved(0),
      m_callLevel(0),
      m_resultRegister(0xFFFF),
      m_finished(true),
      m_codeCallback(nullptr),
      m_randomEngine(RandomSeed()),
      m_trace(std::move(trace))
   {
   }

   CodeVM::~CodeVM() = default;

   // Only the conversation's data is taken over; registers and stack keep their old values until
   // Init.
   void CodeVM::Load(LoadedConversation conversation)
   {
      m_conversationSlot = conversation.slot;
      m_stringBlock = conversation.stringBlock;
      m_globalsReserved = conversation.globalsReserved;
      m_code = std::move(conversation.code);
      m_mapImportedFunctions = std::move(conversation.importedFunctions);
      m_mapImportedGlobals = std::move(conversation.importedGlobals);
   }

   void CodeVM::Init(ICodeCallback* codeCallback, const ConvGlobals& globals)
   {
      m_codeCallback = codeCallback;
      // Call level 1 lets the outermost RET, which counts down to 0, end the run instead of
      // popping a return address.
      m_resultRegister = 0;
      m_finished = false;
      m_failure.clear();
      m_localStrings.clear();
      m_instructionPointer = 0;
      // The base pointer stays 0xFFFF until code sets it through SPTOBP or POPBP.
      m_basePointer = 0xFFFF;
      m_callLevel = 1;

      // the first push lands just above the reserved globals
      m_stack.Init(c_stackSize);
      m_stack.SetStackPointer(m_globalsReserved);

      // named as the assertion report shows it
      auto GetSlotCount = [&globals]() { return globals.GetSlotCount(); };
      size_t conversationSlot = m_conversationSlot;
      GxAssert(conversationSlot < GetSlotCount());

      const std::vector<Uint16>& slotGlobals = globals.GetGlobals(conversationSlot);
      // Private globals go to positions 0 up to the slot vector's size minus one, whatever
      // m_globalsReserved says; At also raises the stack's in-use count.
      for (size_t index = 0; index < slotGlobals.size(); ++index)
      {
         GxAssertMsg(index < m_stack.Size(), "private globals exceed the stack");
         m_stack.At(static_cast<Uint16>(index), slotGlobals[index]);
      }

      // the map is ordered, so the host is asked in ascending id order
      for (const auto& [id, item] : m_mapImportedGlobals)
         m_stack.At(id, GetGlobal(item.name.c_str()));
   }

   // Nothing is written back for a machine with no conversation loaded.
   void CodeVM::Done(ConvGlobals& globals)
   {
      if (m_conversationSlot == 0xFFFF)
         return;

      auto GetSlotCount = [&globals]() { return globals.GetSlotCount(); };
      size_t conversationSlot = m_conversationSlot;
      GxAssert(conversationSlot < GetSlotCount());

      std::vector<Uint16>& slotGlobals = globals.GetGlobals(conversationSlot);
      // The slot vector's size decides how many stack words are copied back, mirroring Init.
      for (size_t index = 0; index < slotGlobals.size(); ++index)
      {
         GxAssertMsg(index < m_stack.Size(), "private globals exceed the stack");
         slotGlobals[index] = m_stack.At(static_cast<Uint16>(index));
      }
   }

   // Only the stack words written since Init are copied, since every word above them is zero;
   // copying the random engine makes the random built-in draw the same numbers after a restore.
   void CodeVM::SaveState(RunState& state) const
   {
      state.instructionPointer = m_instructionPointer;
      state.basePointer = m_basePointer;
      state.stackPointer = m_stack.GetStackPointer();
      state.callLevel = m_callLevel;
      state.resultRegister = m_resultRegister;
      state.finished = m_finished;
      state.failure = m_failure;
      m_stack.CopyInUse(state.stackWords);
      state.localStrings = m_localStrings;
      state.randomEngine = m_randomEngine;
   }

   // Code, slot and imports are not part of the state, so they must still belong to the run that
   // was saved.
   void CodeVM::RestoreState(const RunState& state)
   {
      m_instructionPointer = state.instructionPointer;
      m_basePointer = state.basePointer;
      m_stack.RestoreInUse(state.stackWords, state.stackPointer);
      m_callLevel = state.callLevel;
      m_resultRegister = state.resultRegister;
      m_finished = state.finished;
      m_failure = state.failure;
      m_localStrings = state.localStrings;
      m_randomEngine = state.randomEngine;
   }

   // Setting m_finished makes this and every later Step return false; GetFailure then tells a
   // failure from a regular end.
   void CodeVM::Fail(std::string reason)
   {
      m_failure = std::move(reason);
      Emit(m_trace, "CodeVM: %s\n", m_failure.c_str());
      m_finished = true;
   }

   // The count sits at the stack pointer itself, the top word.
   Uint16 CodeVM::ArgumentCount() const
   {
      return m_stack.At(m_stack.GetStackPointer());
   }

   // With the stack pointer at 100, argument 1's position word is at 99; the subtraction wraps in
   // 16 bits.
   Uint16 CodeVM::ArgumentPosition(Uint16 k) const
   {
      return m_stack.At(static_cast<Uint16>(m_stack.GetStackPointer() - k));
   }

   // Two reads: the word at depth k gives a stack position, and the value is read there.
   Uint16 CodeVM::ArgumentValue(Uint16 k) const
   {
      return m_stack.At(ArgumentPosition(k));
   }

   Uint16 CodeVM::GetGlobal(const char* globalName)
   {
      Emit(m_trace, "CodeVM: get global: unknown global %s\n", globalName);
      return 0;
   }

   void CodeVM::SetGlobal(const char* globalName, Uint16 value)
   {
      Emit(m_trace, "CodeVM: SetGlobal: unknown global %s = %04x\n", globalName, value);
   }

} // namespace Conv
