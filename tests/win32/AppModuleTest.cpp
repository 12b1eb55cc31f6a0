// The module of the library: its loop table and the windows it destroys when
// the library is unloaded.
#include "toolkit/AppModule.hpp"
#include "toolkit/Window.hpp"

#include <gtest/gtest.h>

namespace
{
   // A Window subclass with nothing added, used to create windows of the test class.
   class PlainWindow : public Toolkit::Window
   {
   };

   TEST(AppModuleTest, LoopTableByThread)
   {
      Toolkit::AppModule module;
      Toolkit::MessageLoop first;
      Toolkit::MessageLoop second;

      EXPECT_TRUE(module.AddMessageLoop(1, &first));
      EXPECT_FALSE(module.AddMessageLoop(1, &second));   // one loop per thread
      EXPECT_TRUE(module.AddMessageLoop(2, &second));
      EXPECT_EQ(module.GetMessageLoop(1), &first);
      EXPECT_EQ(module.GetMessageLoop(2), &second);
      EXPECT_EQ(module.GetMessageLoop(3), nullptr);
      // Removing returns true only when the thread had a loop, so a second removal of thread 1
      // returns false.
      EXPECT_TRUE(module.RemoveMessageLoop(1));
      EXPECT_FALSE(module.RemoveMessageLoop(1));
      EXPECT_EQ(module.GetMessageLoop(1), nullptr);

      // Term empties the loop table, so thread 2's loop is gone as well.
      module.Term();
      EXPECT_EQ(module.GetMessageLoop(2), nullptr);
   }

   TEST(AppModuleTest, WindowsRegisterWhileTheyExistAndTermDestroysThem)
   {
      ASSERT_TRUE(Toolkit::Window::RegisterWindowClass(L"GrottixModuleTestWindow", 0, nullptr));
      // Counts are taken relative to this start, since Toolkit::Module() may already hold windows
      // from elsewhere.
      std::size_t before = Toolkit::Module().GetWindowCount();

      PlainWindow kept;
      PlainWindow destroyed;
      Toolkit::CreateArgs args;
      args.style = WS_OVERLAPPED;
      ASSERT_NE(kept.Create(L"GrottixModuleTestWindow", args), nullptr);
      ASSERT_NE(destroyed.Create(L"GrottixModuleTestWindow", args), nullptr);
      EXPECT_EQ(Toolkit::Module().GetWindowCount(), before + 2);

      ::DestroyWindow(destroyed.GetHandle());
      EXPECT_FALSE(destroyed.IsWindow());
      // Destroying the window takes it out of Module()'s count without any call from the test.
      EXPECT_EQ(Toolkit::Module().GetWindowCount(), before + 1);

      // a module being unloaded destroys what is left of its windows
      Toolkit::AppModule module;
      HWND handle = kept.GetHandle();
      // The handle is added to a separate AppModule; its Term destroys the window, which also
      // drops it from Module()'s count.
      module.AddWindow(handle);
      module.Term();
      EXPECT_FALSE(::IsWindow(handle));
      EXPECT_EQ(Toolkit::Module().GetWindowCount(), before);
   }
}
