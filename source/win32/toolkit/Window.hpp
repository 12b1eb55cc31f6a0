#pragma once
// Base of every window of ours, system controls we take over included: one
// window procedure for all of them attaches the object (at WM_NCCREATE from
// the create parameters, or when an existing control is attached) and hands
// each message to a named virtual handler. What a handler leaves alone goes
// to Default(): the control's own procedure, the MDI child default or
// DefWindowProcW. The window registers with the module while it exists.
//
// The object and its window go together: when the object is destroyed while
// its window still exists, the base first takes the object off the window
// (the derived parts are gone by then, so no message may reach them) and
// then destroys the window, or hands it back unharmed when it was attached
// as borrowed. Work that must also happen in that case belongs in the
// derived destructor, not only in OnDestroy.

#include <windows.h>
#include <commctrl.h>
#include <string>

namespace Toolkit
{
   // creation arguments with their defaults
   struct CreateArgs
   {
      HWND parent = nullptr;
      std::wstring title;
      DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
      DWORD exStyle = 0;
      RECT rect = { CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT };
      HMENU menuOrId = nullptr;
   };

   // a message of the frame's loop offered to the active MDI child: lParam
   // the MSG; nonzero when the child took it
   const UINT c_forwardedMessage = 0x037F;

   // a parent hands a notification back to the control that sent it as this
   // message, so that a control answers its own notifications
   const UINT c_reflectedNotifyMessage = 0x2000 + WM_NOTIFY;

   class Window
   {
   public:
      Window() = default;
      virtual ~Window();
      Window(const Window&) = delete;
      Window& operator=(const Window&) = delete;

      // registers the class once per process; false when that fails
      static bool RegisterWindowClass(const wchar_t* className, UINT classStyle, HBRUSH background,
         HICON icon = nullptr);

      HWND Create(const wchar_t* className, const CreateArgs& args);
      // a system control (baseClassName, e.g. WC_LISTVIEWW) under a class
      // name of ours, registered once over it; null when either fails
      HWND CreateSystemControl(const wchar_t* className, const wchar_t* baseClassName, const CreateArgs& args);
      enum class Ownership
      {
         // the window goes with the object (a dialog, a template's control)
         owned,
         // the window outlives the object, which only watches it
         borrowed,
      };
      // takes over a window made by someone else, for instance a control of
      // a dialog template; false for no window or one already taken
      bool Attach(HWND window, Ownership ownership = Ownership::owned);

      HWND GetHandle() const { return m_hWnd; }
      bool IsWindow() const { return m_hWnd != nullptr && ::IsWindow(m_hWnd); }

      // true when window runs our window procedure with an object attached
      static bool IsOurs(HWND window);
      // the object of a window of ours; null for any other window
      static Window* FromHandle(HWND window);
      // sends a notification back to its sender when that is one of ours;
      // false (and result untouched) otherwise
      static bool ReflectNotification(const NMHDR& header, LRESULT& result);

   protected:
      // the default handling of the message being handled
      LRESULT Default();
      // the default handling of any message (the control's own procedure,
      // the MDI child default or DefWindowProcW)
      LRESULT DefaultProc(UINT message, WPARAM wParam, LPARAM lParam);

      // an MDI frame: its default handling is the frame default over the
      // MDI client held in *mdiClient (null until the client exists)
      void UseFrameDefault(const HWND* mdiClient) { m_frameMdiClient = mdiClient; }
      // wParam of the message being handled
      WPARAM CurrentWParam() const { return m_current.wParam; }

      // named handlers; each default is Default() unless said otherwise
      virtual LRESULT OnCreate(const CREATESTRUCTW& create);
      virtual LRESULT OnDestroy();
      virtual LRESULT OnClose();
      virtual LRESULT OnSize(UINT type, int width, int height);
      virtual LRESULT OnCommand(UINT id, UINT code, HWND control);
      // the default reflects a notification to a sender that is ours
      virtual LRESULT OnNotify(NMHDR& header);
      // a notification this control sent, handed back by its parent
      virtual LRESULT OnReflectedNotify(NMHDR& header);
      virtual LRESULT OnPaint();
      virtual LRESULT OnEraseBackground(HDC dc);
      virtual LRESULT OnTimer(UINT_PTR id);
      virtual LRESULT OnKeyDown(UINT key, LPARAM flags);
      virtual LRESULT OnChar(UINT character, LPARAM flags);
      virtual LRESULT OnSetFocus(HWND previous);
      virtual LRESULT OnKillFocus(HWND next);
      virtual LRESULT OnGetDialogCode(UINT key, MSG* msg);
      virtual LRESULT OnLButtonDown(POINT point, UINT keys);
      virtual LRESULT OnLButtonDoubleClick(POINT point, UINT keys);
      virtual LRESULT OnLButtonUp(POINT point, UINT keys);
      virtual LRESULT OnRButtonDown(POINT point, UINT keys);
      virtual LRESULT OnRButtonUp(POINT point, UINT keys);
      virtual LRESULT OnMouseMove(POINT point, UINT keys);
      virtual LRESULT OnMouseWheel(int delta, UINT keys, POINT screenPoint);
      virtual LRESULT OnMouseLeave();
      virtual LRESULT OnContextMenu(HWND window, POINT screenPoint);
      // every message without a named handler
      virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
      // the window is gone; m_hWnd is already null
      virtual void OnFinalMessage() {}

      HWND m_hWnd = nullptr;

   private:
      struct CurrentMessage
      {
         UINT message;
         WPARAM wParam;
         LPARAM lParam;
      };

      // the named handler of a message
      LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
      // takes the object off its window; the window stays
      void Detach();

      static LRESULT CALLBACK StaticWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

      // the procedure of the system control under us, null for our own classes
      WNDPROC m_baseProc = nullptr;
      bool m_mdiChild = false;
      bool m_borrowed = false;
      const HWND* m_frameMdiClient = nullptr;
      CurrentMessage m_current = { 0, 0, 0 };
   };

   // a string of this module's string table; empty when there is none
   std::wstring LoadString(UINT id);
}
