// The toolkit's window base driven through the message loop: keys and clicks
// reach the named handlers, a control of ours answers its own notifications
// handed back by its parent, and a handler that throws is reported in a
// message box while the loop goes on.
#include "DialogAnswerer.hpp"

#include "toolkit/HandlerFailure.hpp"
#include "toolkit/MessageLoop.hpp"
#include "toolkit/Window.hpp"

#include <gtest/gtest.h>

#include <commctrl.h>
#include <algorithm>
#include <stdexcept>
#include <vector>

namespace
{
   const UINT c_failingKey = VK_F9;
   const UINT c_quitKey = VK_F5;

   // a list view of ours that counts the notifications handed back to it
   class ProbeList : public Toolkit::Window
   {
   public:
      HWND Create(HWND parent)
      {
         Toolkit::CreateArgs args;
         args.parent = parent;
         args.style = WS_CHILD | WS_VISIBLE | LVS_REPORT;
         args.rect = { 0, 0, 300, 200 };
         if (CreateSystemControl(L"GxProbeList", WC_LISTVIEWW, args) == nullptr)
            return nullptr;
         LVCOLUMNW column = {};
         column.mask = LVCF_WIDTH;
         column.cx = 200;
         ::SendMessageW(m_hWnd, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
         LVITEMW item = {};
         item.mask = LVIF_TEXT;
         item.pszText = const_cast<wchar_t*>(L"row");
         ::SendMessageW(m_hWnd, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
         return m_hWnd;
      }

      std::vector<UINT> reflectedCodes;

   protected:
      LRESULT OnReflectedNotify(NMHDR& header) override
      {
         reflectedCodes.push_back(header.code);
         return 0;
      }
   };

   // a top-level window that records its keys; one key makes it throw
   class ProbeWindow : public Toolkit::Window
   {
   public:
      // shown only where a test clicks into it: mapping a window costs time
      bool Create(bool visible = false)
      {
         if (!RegisterWindowClass(L"GxProbeWindow", 0, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)))
            return false;
         Toolkit::CreateArgs args;
         args.title = L"probe";
         args.style = WS_OVERLAPPEDWINDOW | (visible ? WS_VISIBLE : 0);
         args.rect = { 0, 0, 400, 300 };
         return Window::Create(L"GxProbeWindow", args) != nullptr && list.Create(m_hWnd) != nullptr;
      }

      ProbeList list;
      std::vector<UINT> keys;
      bool created = false;
      // set when OnDestroy runs; outlives the object
      bool* destroyedFlag = nullptr;

   protected:
      LRESULT OnCreate(const CREATESTRUCTW&) override
      {
         created = true;
         return 0;
      }

      LRESULT OnKeyDown(UINT key, LPARAM) override
      {
         if (key == c_failingKey)
            throw std::runtime_error("probe failure");
         keys.push_back(key);
         if (key == c_quitKey)
            ::PostQuitMessage(0);
         return 0;
      }

      LRESULT OnDestroy() override
      {
         if (destroyedFlag != nullptr)
            *destroyedFlag = true;
         return Default();
      }
   };

   void PostClick(HWND window, POINT point)
   {
      LPARAM position = MAKELPARAM(point.x, point.y);
      ::PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, position);
      ::PostMessageW(window, WM_LBUTTONUP, 0, position);
   }

   TEST(WindowTest, KeysAndClicksReachTheNamedHandlersAndNotificationsTheirSender)
   {
      Toolkit::MessageLoop loop;
      ProbeWindow window;
      ASSERT_TRUE(window.Create(true));
      EXPECT_TRUE(window.created);
      EXPECT_TRUE(Toolkit::Window::IsOurs(window.list.GetHandle()));

      RECT row = {};
      row.left = LVIR_LABEL;
      ASSERT_TRUE(::SendMessageW(window.list.GetHandle(), LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row)));
      PostClick(window.list.GetHandle(), POINT{ row.left + 5, (row.top + row.bottom) / 2 });
      ::SetFocus(window.GetHandle());
      ::PostMessageW(window.GetHandle(), WM_KEYDOWN, 'A', 0);
      ::PostMessageW(window.GetHandle(), WM_KEYDOWN, c_quitKey, 0);
      EXPECT_EQ(loop.Run(), 0);

      EXPECT_EQ(window.keys, (std::vector<UINT>{ 'A', c_quitKey }));
      // the parent's default handling handed the list's click back to it
      std::vector<UINT>& codes = window.list.reflectedCodes;
      EXPECT_NE(std::find(codes.begin(), codes.end(), static_cast<UINT>(NM_CLICK)), codes.end());
   }

   TEST(WindowTest, AHandlerThatThrowsIsReportedAndTheLoopGoesOn)
   {
      Toolkit::MessageLoop loop;
      ProbeWindow window;
      ASSERT_TRUE(window.Create());

      DialogAnswerer answerer(Toolkit::c_handlerFailureTitle);
      AfterAnswer afterAnswer(answerer, [&] { ::PostMessageW(window.GetHandle(), WM_KEYDOWN, c_quitKey, 0); });
      loop.AddIdleHandler(&afterAnswer);
      ::PostMessageW(window.GetHandle(), WM_KEYDOWN, c_failingKey, 0);
      EXPECT_EQ(loop.Run(), 0);
      answerer.Join();
      loop.RemoveIdleHandler(&afterAnswer);

      EXPECT_TRUE(answerer.found);
      // the box names what was being handled and why it failed
      EXPECT_NE(answerer.AllText().find(L"WM_KEYDOWN 120"), std::wstring::npos) << answerer.AllText();
      EXPECT_NE(answerer.AllText().find(L"probe failure"), std::wstring::npos) << answerer.AllText();
      // the key after the failure went through the same loop and window
      EXPECT_EQ(window.keys, (std::vector<UINT>{ c_quitKey }));
      EXPECT_TRUE(window.IsWindow());
   }

   TEST(WindowTest, TheObjectTakesItsWindowAlongWithoutCallingItsHandlers)
   {
      HWND handle = nullptr;
      HWND listHandle = nullptr;
      bool destroyedSeen = false;
      {
         ProbeWindow window;
         window.destroyedFlag = &destroyedSeen;
         ASSERT_TRUE(window.Create());
         handle = window.GetHandle();
         listHandle = window.list.GetHandle();
      }
      EXPECT_FALSE(::IsWindow(handle));
      EXPECT_FALSE(::IsWindow(listHandle));
      // the derived parts were gone: the base took the object off first
      EXPECT_FALSE(destroyedSeen);

      // destroyed while the object lives, the window does reach OnDestroy
      ProbeWindow window;
      window.destroyedFlag = &destroyedSeen;
      ASSERT_TRUE(window.Create());
      ::DestroyWindow(window.GetHandle());
      EXPECT_TRUE(destroyedSeen);
      EXPECT_FALSE(window.IsWindow());
   }

   TEST(WindowTest, MessagesAreNamedByTheActionTheyStandFor)
   {
      const struct
      {
         UINT message;
         WPARAM wParam;
         const wchar_t* text;
      } cases[] = {
         { WM_COMMAND, MAKEWPARAM(40001, 0), L"WM_COMMAND 40001" },
         { WM_KEYDOWN, VK_F9, L"WM_KEYDOWN 120" },
         { WM_PAINT, 0, L"WM_PAINT" },
         { 0x8123, 0, L"message 0x8123" },
      };
      for (const auto& entry : cases)
         EXPECT_EQ(Toolkit::DescribeMessage(entry.message, entry.wParam), entry.text);
   }
}
