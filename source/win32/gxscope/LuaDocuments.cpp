/*
 * Keeps the frame's Lua documents in a list of window pointers, in the order they were registered,
 * and runs the file commands over them. Open, New and OpenChosen go through Create, which makes
 * the MDI child, hands its object to the frame's adopter and registers it with Add. Save is the
 * one place a write is reported, and SaveActive, SaveAll and QueryClose all reach it. The window's
 * own close asks QueryClose, and its destroy calls Remove, so only live windows are in the list.
 * SetWindows must come before anything can open, because Create returns null while the MDI client
 * is null.
 */
#include "LuaDocuments.hpp"
#include "LuaSourceWindow.hpp"
#include "Resource.hpp"

#include <commdlg.h>

#include <algorithm>
#include <cwctype>

namespace
{
   // filter of the open and save dialogs: pairs of name and pattern, ending in two nulls
   const wchar_t c_luaFilter[] = L"Lua Source Files (*.lua)\0*.lua\0All Files (*.*)\0*.*\0";

   // the open and save dialogs' settings, for a name buffer of MAX_PATH characters
   OPENFILENAMEW LuaFileDialog(HWND owner, wchar_t* fileName, DWORD flags)
   {
      // The caller's buffer must hold MAX_PATH characters, since nMaxFile tells the dialog it may
      // write that many; lpstrDefExt adds ".lua" to a typed name that has no extension.
      OPENFILENAMEW dialog = {};
      dialog.lStructSize = sizeof(dialog);
      dialog.hwndOwner = owner;
      dialog.lpstrFilter = c_luaFilter;
      dialog.lpstrFile = fileName;
      dialog.nMaxFile = MAX_PATH;
      dialog.lpstrDefExt = L"lua";
      dialog.Flags = flags | OFN_EXPLORER;
      return dialog;
   }

   // The text is taken by value and lowered one character at a time with towlower, so names are
   // compared without regard to case, character by character.
   std::wstring ToLower(std::wstring text)
   {
      std::transform(text.begin(), text.end(), text.begin(),
         [](wchar_t ch) { return static_cast<wchar_t>(std::towlower(ch)); });
      return text;
   }
}

LuaDocuments::LuaDocuments(IMainFrame& frame, Adopter adopt)
   : m_frame(frame)
   , m_adopt(std::move(adopt))
{
}

void LuaDocuments::SetWindows(HWND frame, HWND mdiClient)
{
   m_frameWindow = frame;
   m_mdiClient = mdiClient;
}

LuaSourceWindow* LuaDocuments::Open(const std::wstring& fileName)
{
   // Both names are lowered, so "Init.LUA" and "init.lua" find the same document and a file is
   // never opened twice under different case.
   std::wstring lowerName = ToLower(fileName);
   for (LuaSourceWindow* window : m_windows)
   {
      if (ToLower(window->GetFileName()) == lowerName)
      {
         // The window is activated only when there is a client to ask, but the document found is
         // returned either way.
         if (m_mdiClient != nullptr && window->IsWindow())
            ::SendMessageW(m_mdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window->GetHandle()), 0);
         return window;
      }
   }

   // A new document is maximized when the active one is, so opening a file keeps the MDI layout as
   // it was.
   LuaSourceWindow* window = Create(IsActiveDocumentMaximized(m_mdiClient));
   if (window == nullptr)
      return nullptr;
   window->SetFileName(fileName);
   window->UpdateTitle();
   window->LoadFile();
   return window;
}

void LuaDocuments::New()
{
   // A new document is always created maximized; it has no file to load, so it only gets its
   // placeholder name and title.
   LuaSourceWindow* window = Create(true);
   if (window == nullptr)
      return;
   window->SetFileName(L"unnamed.lua");
   window->UpdateTitle();
}

LuaSourceWindow* LuaDocuments::Create(bool maximized)
{
   // without the frame's window there is nowhere to show a file
   if (m_mdiClient == nullptr)
      return nullptr;
   // This fails when there is no client or when the window cannot be made, and the caller then
   // gets null and nothing is registered.
   std::unique_ptr<LuaSourceWindow> created = LuaSourceWindow::CreateLuaWindow(m_mdiClient, maximized);
   if (created == nullptr)
      return nullptr;
   // The reference is taken before the move, because created is empty afterwards; it stays valid
   // because the adopter keeps the object for as long as the window lives.
   LuaSourceWindow& window = *created;
   m_adopt(std::move(created));
   Add(window);
   return &window;
}

void LuaDocuments::OpenChosen()
{
   // The buffer is zero-filled so that the dialog starts with an empty name; if the dialog is
   // cancelled or fails, nothing is opened.
   wchar_t fileName[MAX_PATH] = {};
   OPENFILENAMEW open = LuaFileDialog(m_frameWindow, fileName, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST);
   if (::GetOpenFileNameW(&open))
      Open(fileName);
}

LuaSourceWindow* LuaDocuments::GetActive() const
{
   HWND active = GetActiveDocument(m_mdiClient);
   for (LuaSourceWindow* window : m_windows)
   {
      // Only a registered document can be returned, so an active MDI child of another kind gives
      // null, as does having no active child at all.
      if (active != nullptr && window->GetHandle() == active)
         return window;
   }
   return nullptr;
}

bool LuaDocuments::Save(LuaSourceWindow& window)
{
   std::wstring reason = window.SaveFile();
   if (!reason.empty())
   {
      // The document stays modified on failure, so a later close still asks about the changes.
      std::wstring text = L"The file could not be saved:\n" + window.GetFileName() + L"\n\n" + reason +
         L".\n\nThe document keeps its changes.";
      ::MessageBoxW(m_frameWindow, text.c_str(), Toolkit::LoadString(IDR_MAINFRAME).c_str(), MB_OK | MB_ICONERROR);
      return false;
   }

   // This clears the flag and the title's "*" at once, rather than waiting for the editor's
   // save-point notification.
   window.SetModified(false);
   window.UpdateTitle();
   return true;
}

void LuaDocuments::SaveActive(bool askName)
{
   LuaSourceWindow* window = GetActive();
   if (window == nullptr)
      return;
   if (askName)
   {
      wchar_t fileName[MAX_PATH] = {};
      // At most MAX_PATH - 1 characters are copied, so the zero-filled buffer keeps its
      // terminator; a longer name is cut short in the dialog. If the dialog is cancelled, the name
      // stays and nothing is saved.
      window->GetFileName().copy(fileName, MAX_PATH - 1);
      OPENFILENAMEW save = LuaFileDialog(m_frameWindow, fileName, OFN_OVERWRITEPROMPT);
      if (!::GetSaveFileNameW(&save))
         return;
      window->SetFileName(fileName);
   }
   Save(*window);
}

void LuaDocuments::SaveAll()
{
   // The loop walks a copy of the list, so a document that comes or goes while a failure message
   // is up does not disturb the iteration.
   for (LuaSourceWindow* window : std::vector<LuaSourceWindow*>(m_windows))
   {
      if (window->IsModified())
         Save(*window);
   }
}

bool LuaDocuments::QueryClose(LuaSourceWindow& window, bool canCancel)
{
   // closing never drops the changes unasked
   while (window.IsModified())
   {
      // With canCancel false there is no Cancel button, so the answer is always Yes or No and the
      // close goes ahead.
      std::wstring text = L"Save the changes to\n" + window.GetFileName() + L"?" +
         (canCancel ? L"\n\nYes saves, No drops the changes, Cancel keeps the document open." :
                      L"\n\nYes saves, No drops the changes.");
      int answer = ::MessageBoxW(m_frameWindow, text.c_str(), Toolkit::LoadString(IDR_MAINFRAME).c_str(),
         (canCancel ? MB_YESNOCANCEL : MB_YESNO) | MB_ICONQUESTION);
      // Answering No closes without saving. Any answer other than Yes or No, that is Cancel, keeps
      // the document open. Answering Yes with a failed save loops and asks again; for example, Yes
      // on a read-only file shows the failure, and a following No then closes the document.
      if (answer == IDNO)
         return true;
      if (answer != IDYES)
         return false;
      if (Save(window))
         return true;
   }
   return true;
}

bool LuaDocuments::QueryCloseAll(bool canCancel)
{
   // The loop stops at the first document that stays open; documents asked before it keep whatever
   // was answered for them.
   for (LuaSourceWindow* window : std::vector<LuaSourceWindow*>(m_windows))
   {
      if (!QueryClose(*window, canCancel))
         return false;
   }
   return true;
}

void LuaDocuments::Add(LuaSourceWindow& window)
{
   // The frame is handed to the window before it is listed, so the window can reach these
   // documents from its close and destroy handlers.
   window.InitDebugWindow(&m_frame);
   m_windows.push_back(&window);
}

void LuaDocuments::Remove(LuaSourceWindow& window)
{
   window.DoneDebugWindow();
   // This erases every entry of this window, and does nothing for a window that was never
   // registered.
   m_windows.erase(std::remove(m_windows.begin(), m_windows.end(), &window), m_windows.end());
}

void LuaDocuments::ClearCurrentLines()
{
   for (LuaSourceWindow* window : m_windows)
      window->ClearCurrentLine();
}
