#pragma once
// Base of the document windows: an MDI child of the frame's MDI client with
// the title of string resource titleId, registered as a debug window.
// Instances: IDS_LUA_SOURCE_FILE, IDS_GAME_STRINGS, IDS_TILEMAP_VIEW.
//
// The frame owns its documents; a document's window may go by its own close
// button as well as by the frame, and the owner hears of that through the
// closed handler, after which the base touches the object no more (the
// owner may delete it there).

#include "DebugWindowBase.hpp"
#include "IMainFrame.hpp"
#include "Resource.hpp"

#include "toolkit/Window.hpp"

#include <functional>
#include <string>

const wchar_t* const c_childWindowClassName = L"GrottixDebuggerChild";

// the active document window of an MDI client; null for none, or without a client
inline HWND GetActiveDocument(HWND mdiClient)
{
   return mdiClient == nullptr ? nullptr : reinterpret_cast<HWND>(::SendMessageW(mdiClient, WM_MDIGETACTIVE, 0, 0));
}

// whether the active document of an MDI client is maximized, as a new one then is too
inline bool IsActiveDocumentMaximized(HWND mdiClient)
{
   if (mdiClient == nullptr)
      return false;
   BOOL maximized = FALSE;
   HWND active = reinterpret_cast<HWND>(::SendMessageW(mdiClient, WM_MDIGETACTIVE, 0, reinterpret_cast<LPARAM>(&maximized)));
   return active != nullptr && maximized != FALSE;
}

class DocumentWindow : public Toolkit::Window, public DebugWindowBase
{
public:
   // told when the window is gone, whoever closed it
   void SetClosedHandler(std::function<void()> handler) { m_closedHandler = std::move(handler); }

protected:
   // the view that fills the document; null while there is none
   virtual HWND GetFillingChild() const { return nullptr; }

   LRESULT OnSize(UINT type, int width, int height) override
   {
      HWND child = GetFillingChild();
      if (type != SIZE_MINIMIZED && child != nullptr)
         ::MoveWindow(child, 0, 0, width, height, TRUE);
      // the MDI default handling needs it too
      return Default();
   }

   // closed by its own close button as well as by the frame: the document
   // (and a view it holds) hears of the game no more
   LRESULT OnDestroy() override
   {
      if (m_mainFrame != nullptr)
         m_mainFrame->RemoveDebugWindow(this);
      return Default();
   }

   LRESULT OnSetFocus(HWND) override
   {
      HWND child = GetFillingChild();
      if (child != nullptr)
         ::SetFocus(child);
      return 0;
   }

   void OnFinalMessage() override
   {
      // a copy: the handler may delete this object, and the member with it
      std::function<void()> handler = m_closedHandler;
      if (handler)
         handler();
   }

private:
   std::function<void()> m_closedHandler;
};

template <unsigned int titleId>
class ChildWindowBase : public DocumentWindow
{
public:
   static unsigned int GetTitleId() { return titleId; }
   static std::wstring GetTitle() { return Toolkit::LoadString(titleId); }

   // creates the window as a child of an MDI client; null on failure
   HWND CreateChild(HWND mdiClient, const RECT& rect, bool maximized)
   {
      if (!Toolkit::Window::RegisterWindowClass(c_childWindowClassName, CS_HREDRAW | CS_VREDRAW,
             reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)))
         return nullptr;

      Toolkit::CreateArgs args;
      args.parent = mdiClient;
      args.title = GetTitle();
      args.style = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_CLIPSIBLINGS |
         (maximized ? WS_MAXIMIZE : 0);
      args.exStyle = WS_EX_MDICHILD;
      args.rect = rect;
      return Create(c_childWindowClassName, args);
   }
};
