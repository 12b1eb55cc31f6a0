/*
 * Wraps an editor control window for Lua source, sending every request as a message through Send.
 * Create makes the control and Init styles it, taking the lexer from a library loaded on demand.
 * Load and save move the text in 8192-byte chunks and keep the byte order mark together with the
 * code page it selects. The search state m_search is shared by the dialogs, Find, ReplaceOne and
 * ReplaceAll. Only one dialog is held at a time, in m_dialog; its callbacks capture this, and the
 * view outlives them because it owns the dialog.
 */
#include "LuaScriptEditorView.hpp"
#include "FileReplacing.hpp"
#include "FrameCommands.hpp"
#include "Resource.hpp"

#include "editor/CodePageText.hpp"

#include <algorithm>
#include <vector>

namespace
{
   // This is the block size for both reading and writing, so a file never needs a buffer of its
   // full size.
   const std::size_t c_chunkSize = 8192;
   const unsigned char c_byteOrderMark[3] = { 0xEF, 0xBB, 0xBF };

   // The words are separated by spaces and form keyword set 0, which the lexer colours with the
   // keyword style.
   const char c_luaKeywords[] = "and break do else elseif end for function if in local nil not or repeat return "
                                "then until while uw player objectlist tilemap runebag conv quest prop";

   struct StyleColour
   {
      int style;
      COLORREF colour;
   };

   // Each entry pairs a style number with its foreground colour; Init sends them all after the
   // styles have been cleared.
   const StyleColour c_luaStyleColours[] = {
      { 0, RGB(128, 128, 128) },  // default
      { 1, RGB(0, 127, 0) },      // comment
      { 2, RGB(0, 127, 0) },      // line comment
      { 3, RGB(127, 127, 127) },  // documentation comment
      { 4, RGB(0, 127, 127) },    // number
      { 5, RGB(0, 0, 127) },      // keyword
      { 6, RGB(127, 0, 127) },    // string
      { 7, RGB(127, 0, 127) },    // character
      { 8, RGB(0, 127, 127) },    // literal string
      { 9, RGB(127, 127, 127) },  // preprocessor
      { 10, RGB(0, 0, 0) },       // operator
      { 11, RGB(0, 0, 0) },       // identifier
   };
}

LuaScriptEditorView::~LuaScriptEditorView()
{
   if (m_lexerLibrary != nullptr)
      ::FreeLibrary(m_lexerLibrary);
}

HWND LuaScriptEditorView::Create(HWND parent, const RECT& rect, UINT id)
{
   // The control id travels in the menu parameter, as it does for every child window, and Init
   // runs only when the window exists.
   m_hWnd = ::CreateWindowExW(WS_EX_CLIENTEDGE, EDITOR_WINDOW_CLASS, L"",
      WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_HSCROLL | WS_VSCROLL, rect.left, rect.top,
      rect.right - rect.left, rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
      ::GetModuleHandleW(nullptr), nullptr);
   if (m_hWnd != nullptr)
      Init();
   return m_hWnd;
}

void LuaScriptEditorView::LoadLexer()
{
   // The library is loaded at most once per view; if the library or its CreateLexer export is
   // missing, m_createLexer stays null.
   if (m_lexerLibrary != nullptr)
      return;
   m_lexerLibrary = ::LoadLibraryW(L"lexilla.dll");
   if (m_lexerLibrary != nullptr)
      m_createLexer = reinterpret_cast<CreateLexerFunction>(
         reinterpret_cast<void*>(::GetProcAddress(m_lexerLibrary, "CreateLexer")));
}

void LuaScriptEditorView::Init()
{
   Send(EDM_STYLESETFONT, EDITOR_STYLE_DEFAULT, reinterpret_cast<LPARAM>("Lucida Console"));
   Send(EDM_STYLESETSIZE, EDITOR_STYLE_DEFAULT, 11);
   // This comes after the default font and size and before the colours, so every style starts from
   // that font and the colours set next are kept.
   Send(EDM_STYLECLEARALL);

   Send(EDM_SETEDGECOLUMN, 100);
   Send(EDM_SETEDGEMODE, 1);

   Send(EDM_SETMARGINWIDTHN, 0, 20);
   Send(EDM_SETLINENUMBERS, 1);

   Send(EDM_MARKERDEFINE, c_currentLineMarker, EDITOR_MARK_ARROW);
   Send(EDM_MARKERSETBACK, c_currentLineMarker, RGB(255, 255, 0));

   for (const StyleColour& style : c_luaStyleColours)
      Send(EDM_STYLESETFORE, static_cast<WPARAM>(style.style), static_cast<LPARAM>(style.colour));
   // These are styles 5 and 10, the keyword and operator entries of the table.
   Send(EDM_STYLESETBOLD, 5, 1);
   Send(EDM_STYLESETBOLD, 10, 1);

   // without the lexer library the editor still edits, in one colour
   LoadLexer();
   if (m_createLexer != nullptr)
      Send(EDM_SETILEXER, 0, reinterpret_cast<LPARAM>(m_createLexer("lua")));

   Send(EDM_SETKEYWORDS, 0, reinterpret_cast<LPARAM>(c_luaKeywords));

   // Tabs are three columns wide, and with tabs turned off indentation is typed as spaces.
   Send(EDM_SETTABWIDTH, 3);
   Send(EDM_SETUSETABS, 0);
}

bool LuaScriptEditorView::LoadFile(const std::wstring& fileName)
{
   HANDLE file = ::CreateFileW(fileName.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
      FILE_ATTRIBUTE_NORMAL, nullptr);
   // The file is opened before anything else, so a failure leaves the text, the undo history and
   // the read-only state as they were.
   if (file == INVALID_HANDLE_VALUE)
      return false;

   // Read-only is lifted so that the text can be replaced, and undo collection is off so that
   // loading itself cannot be undone.
   Send(EDM_SETREADONLY, 0);
   Send(EDM_CLEARALL);
   Send(EDM_SETUNDOCOLLECTION, 0);

   std::vector<char> buffer(c_chunkSize);
   DWORD read = 0;
   if (::ReadFile(file, buffer.data(), 3, &read, nullptr) && read > 0)
   {
      // Only exactly three matching bytes count as the mark; it is dropped from the text and
      // selects the code page. Otherwise the code page is 0 and the bytes are kept, and a one- or
      // two-byte file lands here too. An empty file leaves the code page as it was.
      if (read == 3 && std::equal(buffer.begin(), buffer.begin() + 3, reinterpret_cast<const char*>(c_byteOrderMark)))
         Send(EDM_SETCODEPAGE, 65001);
      else
      {
         Send(EDM_SETCODEPAGE, 0);
         Send(EDM_APPENDTEXT, read, reinterpret_cast<LPARAM>(buffer.data()));
      }
   }
   while (::ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr) && read > 0)
      Send(EDM_APPENDTEXT, read, reinterpret_cast<LPARAM>(buffer.data()));
   ::CloseHandle(file);

   Send(EDM_GOTOPOS, 0);
   Send(EDM_SETUNDOCOLLECTION, 1);
   // The undo history is emptied and the save point set, so the fresh text counts as unmodified
   // and Undo cannot step back into the previous file.
   Send(EDM_EMPTYUNDOBUFFER);
   Send(EDM_SETSAVEPOINT);

   const DWORD attributes = ::GetFileAttributesW(fileName.c_str());
   // A read-only file is shown read-only; if the attributes cannot be read, it is treated as
   // writable.
   Send(EDM_SETREADONLY, attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0);
   return true;
}

std::wstring LuaScriptEditorView::SaveFile(const std::wstring& fileName)
{
   // a read-only file is not overwritten, whatever the rights of the user
   const DWORD attributes = ::GetFileAttributesW(fileName.c_str());
   if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
      return L"The file is read-only";

   const bool byteOrderMark = Send(EDM_GETCODEPAGE) == 65001;
   const auto length = static_cast<std::size_t>(Send(EDM_GETLENGTH));
   // The mark is written only when the code page is the one it selects. The chunks cover the
   // ranges [pos, min(length, pos + 8192)), so for 20000 bytes they are 0-8192, 8192-16384 and
   // 16384-20000. A writer that returns false stops the save.
   std::wstring reason = WriteFileReplacing(fileName, fileName + L".gxscope-new", [&](Base::FileSystem::FileReplacement& file) {
      if (byteOrderMark && !file.Write(c_byteOrderMark, 3))
         return false;
      std::vector<char> buffer(c_chunkSize + 1);
      for (std::size_t pos = 0; pos < length; pos += c_chunkSize)
      {
         EditorTextRange range = { pos, std::min(length, pos + c_chunkSize), buffer.data() };
         const auto count = static_cast<DWORD>(Send(EDM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range)));
         if (!file.Write(buffer.data(), count))
            return false;
      }
      return true;
   });
   if (!reason.empty())
      return reason;

   // The save point is set only after the whole write succeeded, so a failed save leaves the
   // document modified.
   Send(EDM_SETSAVEPOINT);
   return std::wstring();
}

void LuaScriptEditorView::ShowCurrentLine(int line)
{
   Send(EDM_MARKERDELETEALL, c_currentLineMarker);
   if (line == -1 || line < 1)
      return;
   Send(EDM_MARKERADD, static_cast<WPARAM>(line - 1), c_currentLineMarker);
   // the caret stays where it is
   Send(EDM_SHOWLINEINCONTEXT, static_cast<WPARAM>(line - 1));
}

void LuaScriptEditorView::ClearCurrentLine()
{
   Send(EDM_MARKERDELETEALL, c_currentLineMarker);
}

bool LuaScriptEditorView::OnEditCommand(UINT commandId, HWND owner)
{
   // Commands with a plain edit message, such as copy and paste, are sent as they are; only the
   // remaining commands are handled in the switch.
   if (unsigned int message = EditFieldMessageOf(commandId); message != 0)
   {
      Send(message);
      return true;
   }
   switch (commandId)
   {
   case ID_EDIT_REDO: Send(EDM_REDO); return true;
   case ID_EDIT_FIND:
      TakeSelectionAsSearch();
      OpenDialog(std::make_unique<LuaFindDialog>(m_search, [this](bool backwards) { FindOrTell(backwards); }),
         IDD_FIND, owner);
      return true;
   case ID_EDIT_REPEAT:
   case ID_EDIT_FIND_PREVIOUS:
      // Find Next and Find Previous beep until something has been searched for; they open no
      // dialog.
      if (m_search.findText.empty())
         ::MessageBeep(MB_ICONEXCLAMATION);
      else
         FindOrTell(commandId == ID_EDIT_FIND_PREVIOUS);
      return true;
   case ID_EDIT_REPLACE:
      // A read-only document refuses Replace with a beep, before the selection is taken and before
      // any dialog opens.
      if (Send(EDM_GETREADONLY) != 0)
      {
         ::MessageBeep(MB_ICONEXCLAMATION);
         return true;
      }
      TakeSelectionAsSearch();
      OpenDialog(std::make_unique<LuaReplaceDialog>(m_search, [this] { ReplaceOne(); }, [this] { ReplaceAllAndTell(); }),
         IDD_REPLACE, owner);
      return true;
   case ID_EDIT_GOTO_LINE:
   {
      // The editor counts lines from 0, so its current line plus 1 is the number that the dialog
      // shows.
      const auto current = Send(EDM_LINEFROMPOSITION, static_cast<WPARAM>(Send(EDM_GETCURRENTPOS)));
      OpenDialog(std::make_unique<LuaGoToLineDialog>(static_cast<int>(current) + 1,
                    static_cast<int>(Send(EDM_GETLINECOUNT)), [this](int line) { GoToLine(line); }),
         IDD_GOTOLINE, owner);
      return true;
   }
   default:
      return false;
   }
}

void LuaScriptEditorView::OpenDialog(std::unique_ptr<LuaEditorDialog> dialog, UINT templateId, HWND owner)
{
   // The old dialog is destroyed before the new one replaces it, so at most one dialog exists. The
   // dialog is owned by the top-level window rather than by the child, and one that fails to open
   // is dropped.
   m_dialog.reset();
   m_dialog = std::move(dialog);
   if (!m_dialog->Open(templateId, ::GetAncestor(owner, GA_ROOT)))
      m_dialog.reset();
}

void LuaScriptEditorView::ReplaceAllAndTell()
{
   const int count = ReplaceAll();
   const std::wstring text = L"Replaced " + std::to_wstring(count) + L" occurrences of \"" + m_search.findText +
      L"\" with \"" + m_search.replaceText + L"\"";
   ::MessageBoxW(::GetParent(m_hWnd), text.c_str(), L"Replace All", MB_OK | MB_ICONINFORMATION);
}

void LuaScriptEditorView::TakeSelectionAsSearch()
{
   // With no buffer, the request returns the selection's length. An empty selection, one of 255
   // bytes or more, or one with a line break leaves the search text as it was.
   const auto selectionLength = static_cast<std::size_t>(Send(EDM_GETSELTEXT));
   if (selectionLength == 0 || selectionLength >= 255)
      return;
   // The string is one byte longer to take the terminator, and resize cuts it off again; the bytes
   // are converted back with the document's code page.
   std::string selection(selectionLength + 1, '\0');
   Send(EDM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(selection.data()));
   selection.resize(selectionLength);
   if (selection.find('\n') == std::string::npos)
      m_search.findText = Editor::BytesToWide(static_cast<int>(Send(EDM_GETCODEPAGE)), selection);
}

std::string LuaScriptEditorView::ToEditorText(const std::wstring& text) const
{
   return Editor::WideToBytes(static_cast<int>(Send(EDM_GETCODEPAGE)), text);
}

bool LuaScriptEditorView::Find(bool backwards)
{
   if (m_search.findText.empty())
      return false;
   const std::string needle = ToEditorText(m_search.findText);
   const auto length = static_cast<std::size_t>(Send(EDM_GETLENGTH));
   const auto anchor = static_cast<std::size_t>(Send(EDM_GETANCHOR));
   const auto caret = static_cast<std::size_t>(Send(EDM_GETCURRENTPOS));
   EditorFindText find = {};
   find.text = needle.c_str();
   // A forward search starts at the selection's end, so the match already selected is skipped. For
   // a selection of 10..15, the search runs forward over 15..length and backward from 10 down to
   // 0.
   find.start = backwards ? std::min(anchor, caret) : std::max(anchor, caret);
   find.end = backwards ? 0 : length;
   const WPARAM flags = (m_search.matchCase ? EDITOR_FIND_MATCHCASE : 0) |
      (m_search.wholeWord ? EDITOR_FIND_WHOLEWORD : 0);
   // A negative result means no match; otherwise the match found becomes the selection, which the
   // next search then starts from.
   if (Send(EDM_FINDTEXT, flags, reinterpret_cast<LPARAM>(&find)) < 0)
      return false;
   Send(EDM_SETSEL, find.foundStart, static_cast<LPARAM>(find.foundEnd));
   return true;
}

void LuaScriptEditorView::FindOrTell(bool backwards)
{
   if (!Find(backwards))
      TextNotFound();
}

void LuaScriptEditorView::TextNotFound()
{
   const std::wstring text = L"Unable to find the text \"" + m_search.findText + L"\"";
   ::MessageBoxW(::GetParent(m_hWnd), text.c_str(), L"Text not found", MB_OK | MB_ICONINFORMATION);
}

void LuaScriptEditorView::ReplaceOne()
{
   // the selection is replaced only when it is a match: the search finds
   // exactly it when started at its start
   const auto anchor = static_cast<std::size_t>(Send(EDM_GETANCHOR));
   const auto caret = static_cast<std::size_t>(Send(EDM_GETCURRENTPOS));
   const std::size_t start = std::min(anchor, caret);
   const std::size_t end = std::max(anchor, caret);
   if (end > start && !m_search.findText.empty())
   {
      const std::string needle = ToEditorText(m_search.findText);
      EditorFindText find = { start, end, needle.c_str(), 0, 0 };
      const WPARAM flags = (m_search.matchCase ? EDITOR_FIND_MATCHCASE : 0) |
         (m_search.wholeWord ? EDITOR_FIND_WHOLEWORD : 0);
      // The search is limited to the selection, and the selection counts as a match only when the
      // result starts at its start and ends at its end, with the same case and whole-word rules.
      // Whether or not it was replaced, the next match is searched for forward.
      if (Send(EDM_FINDTEXT, flags, reinterpret_cast<LPARAM>(&find)) == static_cast<LRESULT>(start) &&
          find.foundEnd == end)
      {
         const std::string replacement = ToEditorText(m_search.replaceText);
         Send(EDM_REPLACESEL, 0, reinterpret_cast<LPARAM>(replacement.c_str()));
      }
   }
   FindOrTell(false);
}

int LuaScriptEditorView::ReplaceAll()
{
   int count = 0;
   const std::string replacement = ToEditorText(m_search.replaceText);
   // All replacements form one undo step. The caret goes to 0 so that the loop starts at the top,
   // and each Find moves past the text just replaced; an empty search text gives 0.
   Send(EDM_BEGINUNDOACTION);
   Send(EDM_GOTOPOS, 0);
   while (Find(false))
   {
      Send(EDM_REPLACESEL, 0, reinterpret_cast<LPARAM>(replacement.c_str()));
      ++count;
   }
   Send(EDM_ENDUNDOACTION);
   return count;
}

void LuaScriptEditorView::GoToLine(int line)
{
   const auto lineCount = static_cast<int>(Send(EDM_GETLINECOUNT));
   const auto target = static_cast<WPARAM>(std::clamp(line, 1, std::max(1, lineCount)) - 1);
   Send(EDM_GOTOPOS, static_cast<WPARAM>(Send(EDM_POSITIONFROMLINE, target)));
   Send(EDM_SHOWLINEINCONTEXT, target);
}
