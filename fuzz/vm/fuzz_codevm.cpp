// Runs the input as a conversation: a small header picks the reserved globals,
// the imported functions and an imported global, the rest are the code words.
// Every run is bounded in steps; only the Base::Exception family may come out
// of the machine. The placeholder expansion gets the input as text as well.
#include "conv/CodeVM.hpp"
#include "conv/ICodeCallback.hpp"
#include "underworld/ConvGlobals.hpp"
#include "base/Exception.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
   const unsigned int c_maxSteps = 20000;

   const char* const c_functionNames[8] =
   {
      "babl_menu", "compare", "random", "contains", "length", "plural", "babl_fmenu", "get_quest",
   };

   class FuzzMachine : public Conv::CodeVM, public Conv::ICodeCallback
   {
   public:
      FuzzMachine(const uint8_t* data, size_t size)
      {
         m_conversationSlot = 0;
         m_globalsReserved = static_cast<Uint16>(data[0] * 17u);
         for (Uint16 id = 0; id < 8; ++id)
         {
            if ((data[1] & (1u << id)) != 0)
               m_mapImportedFunctions[id] = { Conv::dataTypeInt, c_functionNames[id] };
         }
         m_mapImportedGlobals[static_cast<Uint16>(data[2] * 20u)] = { Conv::dataTypeInt, "play_hp" };

         for (size_t pos = 3; pos + 1 < size; pos += 2)
            m_code.push_back(static_cast<Uint16>(data[pos] | (data[pos + 1] << 8)));

         m_globals.InsertGlobals(0, std::vector<Uint16>(data[0] % 40u, 0x0101));
         AllocString("Hello");
         AllocString("x@GS1");
         AllocString("@PI2 and @SS0");
      }

      void Run()
      {
         try
         {
            Init(this, m_globals);
            for (unsigned int step = 0; step < c_maxSteps && Step(); ++step)
               ;
            Done(m_globals);
         }
         catch (const Base::Exception&)
         {
         }
      }

      void Expand(std::string text) const
      {
         try
         {
            ReplacePlaceholder(text);
         }
         catch (const Base::Exception&)
         {
         }
      }

      void Say(Uint16) override {}
      Uint16 BablMenu(const std::vector<Uint16>& answers) override { return static_cast<Uint16>(answers.size()); }
      Uint16 ExternalFunc(const char*, ConvStack& stack) override { return stack.GetStackPointer(); }

   private:
      ConvGlobals m_globals;
   };
} // unnamed namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
   // every failed check prints its report on standard output
   if (std::freopen("/dev/null", "w", stdout) == nullptr)
      return 0;
   return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
   if (size < 3)
      return 0;

   FuzzMachine machine(data, size);
   machine.Run();
   machine.Expand(std::string(reinterpret_cast<const char*>(data) + 3, size - 3));
   return 0;
}
