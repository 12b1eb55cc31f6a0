/*
 * Turns an exception caught in a message handler, filter or idle handler into a report. The action
 * is named from the message, and the exception's text is recovered by rethrowing it. Both go to
 * the debugger output and to an error box owned by the failing window's top-level window.
 * ReportHandlerFailure builds the action with DescribeMessage and hands it to ReportFailure, so
 * both must run inside a catch block.
 */
#include "HandlerFailure.hpp"

#include <exception>
#include <string>

namespace Toolkit
{
   const wchar_t* const c_handlerFailureTitle = L"Unexpected error";

   namespace
   {
      struct MessageName
      {
         UINT message;
         const wchar_t* name;
      };

      const MessageName c_messageNames[] = {
         { WM_CREATE, L"WM_CREATE" },
         { WM_DESTROY, L"WM_DESTROY" },
         { WM_CLOSE, L"WM_CLOSE" },
         { WM_SIZE, L"WM_SIZE" },
         { WM_COMMAND, L"WM_COMMAND" },
         { WM_NOTIFY, L"WM_NOTIFY" },
         { WM_PAINT, L"WM_PAINT" },
         { WM_TIMER, L"WM_TIMER" },
         { WM_KEYDOWN, L"WM_KEYDOWN" },
         { WM_CHAR, L"WM_CHAR" },
         { WM_LBUTTONDOWN, L"WM_LBUTTONDOWN" },
         { WM_LBUTTONUP, L"WM_LBUTTONUP" },
         { WM_LBUTTONDBLCLK, L"WM_LBUTTONDBLCLK" },
         { WM_MOUSEMOVE, L"WM_MOUSEMOVE" },
         { WM_INITDIALOG, L"WM_INITDIALOG" },
      };

      // the exception's text, widened byte by byte: what() has no code page
      std::wstring TextOfCurrentException()
      {
         // Rethrowing the exception in flight is how its type is recovered. Outside a catch block
         // there is no such exception, and throw; then ends the program.
         try
         {
            throw;
         }
         catch (const std::exception& error)
         {
            std::string text = error.what();
            return std::wstring(text.begin(), text.end());
         }
         catch (...)
         {
            return L"an exception of unknown type";
         }
      }
   }

   std::wstring DescribeMessage(UINT message, WPARAM wParam)
   {
      for (const MessageName& entry : c_messageNames)
      {
         if (entry.message != message)
            continue;
         // For WM_COMMAND only the low word, the command id, is appended, so MAKEWPARAM(40001,
         // BN_CLICKED) gives WM_COMMAND 40001. Key and char messages append the whole wParam.
         std::wstring text = entry.name;
         // a command and a timer are known by their id
         if (message == WM_COMMAND)
            text += L" " + std::to_wstring(LOWORD(wParam));
         else if (message == WM_TIMER || message == WM_KEYDOWN || message == WM_CHAR)
            text += L" " + std::to_wstring(wParam);
         return text;
      }
      wchar_t number[32] = {};
      ::wsprintfW(number, L"message 0x%04X", message);
      return number;
   }

   LRESULT ReportHandlerFailure(HWND window, UINT message, WPARAM wParam)
   {
      // a paint that fails would be asked for again at once, and so would its box
      if (message == WM_PAINT)
         ::ValidateRect(window, nullptr);
      ReportFailure(window, L"Handling " + DescribeMessage(message, wParam));
      return 0;
   }

   void ReportFailure(HWND window, const std::wstring& action)
   {
      std::wstring report = action + L" failed: " + TextOfCurrentException();
      ::OutputDebugStringW((report + L"\n").c_str());

      // The box is owned by the root window only while window still exists; a window already
      // destroyed gives an unowned box.
      HWND owner = ::IsWindow(window) ? ::GetAncestor(window, GA_ROOT) : nullptr;
      ::MessageBoxW(owner, report.c_str(), c_handlerFailureTitle, MB_OK | MB_ICONERROR);
   }
}
