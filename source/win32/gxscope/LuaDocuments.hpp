#pragma once
// The frame's Lua source documents: each file open once, whatever the case of
// its name; New, Open, Save, Save As and Save All; the question before a
// modified document closes, alone or with the program; the current-line
// markers of the code debuggers. The documents are children of the frame's
// MDI client, and the frame keeps each document's object until its window is
// gone. A document registered here receives no notifications.

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class DocumentWindow;
class IMainFrame;
class LuaSourceWindow;

class LuaDocuments
{
public:
   // takes a new document's object and keeps it until its window is gone
   using Adopter = std::function<void(std::unique_ptr<DocumentWindow> document)>;

   LuaDocuments(IMainFrame& frame, Adopter adopt);
   LuaDocuments(const LuaDocuments&) = delete;
   LuaDocuments& operator=(const LuaDocuments&) = delete;

   // the frame's window, which owns the questions and file dialogs, and its
   // MDI client; null while the frame has no window, and then nothing opens
   void SetWindows(HWND frame, HWND mdiClient);

   // the registered documents, in order of registration
   const std::vector<LuaSourceWindow*>& GetWindows() const { return m_windows; }

   // the document of a file: activated when it is open already, else opened
   // and its file loaded; null when the frame has no window for it
   LuaSourceWindow* Open(const std::wstring& fileName);
   // a new empty document, "unnamed.lua"
   void New();
   // Open with the file chosen in the system's dialog
   void OpenChosen();
   // saves the active document; under a name chosen in the system's dialog when askName
   void SaveActive(bool askName);
   // saves every modified document: a failure is told and the others are still saved
   void SaveAll();

   // asks whether to save a modified document before it closes: Save /
   // Don't Save / Cancel, or without Cancel when the close cannot be refused;
   // a save that fails asks again. False when the document stays open
   bool QueryClose(LuaSourceWindow& window, bool canCancel);
   // asks for every modified document in turn; false when one stays open
   bool QueryCloseAll(bool canCancel);

   // a document learns the frame and is found by its file name from now on
   void Add(LuaSourceWindow& window);
   // its window is going: it is found no more and forgets the frame
   void Remove(LuaSourceWindow& window);

   // the code debuggers go on: no document marks a current line
   void ClearCurrentLines();

private:
   // a new document window, adopted by the frame and registered; null on failure
   LuaSourceWindow* Create(bool maximized);
   // the registered document that is the active MDI child; null for none
   LuaSourceWindow* GetActive() const;
   // true when saved; a failure is told to the user in a message that names
   // the file and the system's reason, and the document stays modified
   bool Save(LuaSourceWindow& window);

   IMainFrame& m_frame;
   Adopter m_adopt;
   HWND m_frameWindow = nullptr;
   HWND m_mdiClient = nullptr;
   std::vector<LuaSourceWindow*> m_windows;
};
