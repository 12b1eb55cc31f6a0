#include "conv/CodeVM.hpp"
#include "base/Trace.hpp"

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

   CodeVM::CodeVM()
      : m_conversationSlot(0xFFFF),
      m_stringBlock(0),
      m_instructionPointer(0xFFFF),
      m_basePointer(0xFFFF),
      m_globalsReserved(0),
      m_callLevel(0),
      m_resultRegister(0xFFFF),
      m_finished(true),
      m_codeCallback(nullptr),
      m_randomEngine(RandomSeed())
   {
   }

   CodeVM::~CodeVM() = default;

   Uint16 CodeVM::GetGlobal(const char* globalName)
   {
      Trace("CodeVM: get global: unknown global %s\n", globalName);
      return 0;
   }

   void CodeVM::SetGlobal(const char* globalName, Uint16 value)
   {
      Trace("CodeVM: SetGlobal: unknown global %s = %04x\n", globalName, value);
   }

} // namespace Conv
