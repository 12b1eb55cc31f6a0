// The gxscope core linked into a test program: its resources and windows
// belong to the program's own module.
#include "toolkit/AppModule.hpp"

#include <gtest/gtest.h>
#include <windows.h>

namespace
{
   class ModuleEnvironment : public testing::Environment
   {
   public:
      void SetUp() override
      {
         Toolkit::Module().Init(::GetModuleHandleW(nullptr));
      }
   };

   const testing::Environment* const s_environment = testing::AddGlobalTestEnvironment(new ModuleEnvironment);
}
