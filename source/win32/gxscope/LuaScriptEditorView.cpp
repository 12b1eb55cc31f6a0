#include "LuaScriptEditorView.hpp"
#include "SystemErrorText.hpp"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{
   // standard command ids of the edit commands
   const UINT c_commandCopy = 57634;
   const UINT c_commandCut = 57635;
   const UINT c_commandFind = 57636;
   const UINT c_commandPaste = 57637;
   const UINT c_commandRepeat = 57640;
   const UINT c_commandReplace = 57641;
   const UINT c_commandUndo = 57643;
   const UINT c_commandRedo = 57644;

   const std::size_t c_chunkSize = 8192;
   const unsigned char c_byteOrderMark[3] = { 0xEF, 0xBB, 0xBF };

   const char c_luaKeywords[] = "and break do else elseif end for function if in local nil not or repeat return "
                                "then until while uw player objectlist tilemap runebag conv quest prop";

   struct StyleColour
   {
      int style;
      COLORREF colour;
   };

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
   if (m_findDialog != nullptr && ::IsWindow(m_findDialog))
      ::DestroyWindow(m_findDialog);
   if (m_lexerLibrary != nullptr)
      ::FreeLibrary(m_lexerLibrary);
}

HWND LuaScriptEditorView::Create(HWND parent, const RECT& rect, UINT id)
{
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
   Send(EDM_STYLECLEARALL);

   Send(EDM_SETEDGECOLUMN, 100);
   Send(EDM_SETEDGEMODE, 1);

   Send(EDM_SETMARGINWIDTHN, 0, 50);

   Send(EDM_MARKERDEFINE, c_currentLineMarker, EDITOR_MARK_ARROW);
   Send(EDM_MARKERSETBACK, c_currentLineMarker, RGB(255, 255, 0));

   for (const StyleColour& style : c_luaStyleColours)
      Send(EDM_STYLESETFORE, static_cast<WPARAM>(style.style), static_cast<LPARAM>(style.colour));
   Send(EDM_STYLESETBOLD, 5, 1);
   Send(EDM_STYLESETBOLD, 10, 1);

   // without the lexer library the editor still edits, in one colour
   LoadLexer();
   if (m_createLexer != nullptr)
      Send(EDM_SETILEXER, 0, reinterpret_cast<LPARAM>(m_createLexer("lua")));

   Send(EDM_SETKEYWORDS, 0, reinterpret_cast<LPARAM>(c_luaKeywords));

   Send(EDM_SETTABWIDTH, 3);
   Send(EDM_SETUSETABS, 0);
}

bool LuaScriptEditorView::LoadFile(const std::wstring& fileName)
{
   HANDLE file = ::CreateFileW(fileName.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
      FILE_ATTRIBUTE_NORMAL, nullptr);
   if (file == INVALID_HANDLE_VALUE)
      return false;

   Send(EDM_SETREADONLY, 0);
   Send(EDM_CLEARALL);
   Send(EDM_SETUNDOCOLLECTION, 0);

   std::vector<char> buffer(c_chunkSize);
   DWORD read = 0;
   if (::ReadFile(file, buffer.data(), 3, &read, nullptr) && read > 0)
   {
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
   Send(EDM_EMPTYUNDOBUFFER);
   Send(EDM_SETSAVEPOINT);

   const DWORD attributes = ::GetFileAttributesW(fileName.c_str());
   Send(EDM_SETREADONLY, attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0);
   return true;
}

std::wstring LuaScriptEditorView::SaveFile(const std::wstring& fileName)
{
   // a read-only file is not overwritten, whatever the rights of the user
   const DWORD attributes = ::GetFileAttributesW(fileName.c_str());
   if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
      return L"The file is read-only";

   // the text goes to a new file in the same folder first: a failure on the
   // way (a full disk) never leaves half a file where the old one was
   const std::wstring newFile = fileName + L".gxscope-new";
   HANDLE file = ::CreateFileW(newFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
      FILE_ATTRIBUTE_NORMAL, nullptr);
   if (file == INVALID_HANDLE_VALUE)
      return SystemErrorText(::GetLastError());

   bool ok = true;
   DWORD written = 0;
   if (Send(EDM_GETCODEPAGE) == 65001)
      ok = ::WriteFile(file, c_byteOrderMark, 3, &written, nullptr) && written == 3;

   const auto length = static_cast<std::size_t>(Send(EDM_GETLENGTH));
   std::vector<char> buffer(c_chunkSize + 1);
   for (std::size_t pos = 0; ok && pos < length; pos += c_chunkSize)
   {
      EditorTextRange range = { pos, std::min(length, pos + c_chunkSize), buffer.data() };
      const auto count = static_cast<DWORD>(Send(EDM_GETTEXTRANGE, 0, reinterpret_cast<LPARAM>(&range)));
      ok = ::WriteFile(file, buffer.data(), count, &written, nullptr) && written == count;
   }
   DWORD error = ok ? ERROR_SUCCESS : ::GetLastError();
   if (!::CloseHandle(file) && ok)
   {
      ok = false;
      error = ::GetLastError();
   }

   if (ok && !::MoveFileExW(newFile.c_str(), fileName.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
   {
      ok = false;
      error = ::GetLastError();
   }
   if (!ok)
   {
      ::DeleteFileW(newFile.c_str());
      // a short write without a system error: the disk took less than asked
      return SystemErrorText(error != ERROR_SUCCESS ? error : ERROR_DISK_FULL);
   }

   Send(EDM_SETSAVEPOINT);
   return std::wstring();
}

void LuaScriptEditorView::ShowCurrentLine(int line)
{
   Send(EDM_MARKERDELETEALL, c_currentLineMarker);
   if (line == -1 || line < 1)
      return;
   Send(EDM_MARKERADD, static_cast<WPARAM>(line - 1), c_currentLineMarker);

   // the marked line goes to the top of the view; the caret stays where it is
   const auto firstVisible = static_cast<long long>(Send(EDM_GETFIRSTVISIBLELINE));
   Send(EDM_LINESCROLL, 0, static_cast<LPARAM>(static_cast<long long>(line - 1) - firstVisible));
}

void LuaScriptEditorView::ClearCurrentLine()
{
   Send(EDM_MARKERDELETEALL, c_currentLineMarker);
}

bool LuaScriptEditorView::OnEditCommand(UINT commandId, HWND owner)
{
   switch (commandId)
   {
   case c_commandCopy: Send(WM_COPY); return true;
   case c_commandCut: Send(WM_CUT); return true;
   case c_commandPaste: Send(WM_PASTE); return true;
   case c_commandUndo: Send(WM_UNDO); return true;
   case c_commandRedo: Send(EDM_REDO); return true;
   case c_commandFind: ShowFindDialog(owner, false); return true;
   case c_commandReplace:
      if (Send(EDM_GETREADONLY) != 0)
         ::MessageBeep(MB_ICONEXCLAMATION);
      else
         ShowFindDialog(owner, true);
      return true;
   case c_commandRepeat:
      if (m_lastSearch.empty())
         ::MessageBeep(MB_ICONEXCLAMATION);
      else if (!Find((::GetKeyState(VK_SHIFT) & 0x8000) != 0))
         TextNotFound();
      return true;
   default:
      return false;
   }
}

UINT LuaScriptEditorView::GetFindReplaceMessage()
{
   static const UINT message = ::RegisterWindowMessageW(FINDMSGSTRINGW);
   return message;
}

void LuaScriptEditorView::ShowFindDialog(HWND owner, bool replace)
{
   if (m_findDialog != nullptr && ::IsWindow(m_findDialog))
      ::DestroyWindow(m_findDialog);
   m_findDialog = nullptr;

   // the selection, when on one line, is what to look for
   const auto selectionLength = static_cast<std::size_t>(Send(EDM_GETSELTEXT));
   if (selectionLength > 0 && selectionLength < 255)
   {
      std::string selection(selectionLength + 1, '\0');
      Send(EDM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(selection.data()));
      selection.resize(selectionLength);
      if (selection.find('\n') == std::string::npos)
      {
         const UINT codePage = Send(EDM_GETCODEPAGE) == 65001 ? CP_UTF8 : CP_ACP;
         const int count = ::MultiByteToWideChar(codePage, 0, selection.data(), static_cast<int>(selection.size()),
            m_findText, 255);
         m_findText[std::max(0, count)] = L'\0';
      }
   }

   m_findReplace = {};
   m_findReplace.lStructSize = sizeof(m_findReplace);
   m_findReplace.hwndOwner = owner;
   m_findReplace.Flags = FR_DOWN | (m_matchCase ? FR_MATCHCASE : 0) | (m_wholeWord ? FR_WHOLEWORD : 0);
   m_findReplace.lpstrFindWhat = m_findText;
   m_findReplace.wFindWhatLen = sizeof(m_findText) / sizeof(m_findText[0]);
   m_findReplace.lpstrReplaceWith = m_replaceText;
   m_findReplace.wReplaceWithLen = sizeof(m_replaceText) / sizeof(m_replaceText[0]);
   GetFindReplaceMessage();
   m_findDialog = replace ? ::ReplaceTextW(&m_findReplace) : ::FindTextW(&m_findReplace);
}

std::string LuaScriptEditorView::ToEditorText(const std::wstring& text) const
{
   const UINT codePage = Send(EDM_GETCODEPAGE) == 65001 ? CP_UTF8 : CP_ACP;
   const int length = ::WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
      nullptr, nullptr);
   std::string bytes(static_cast<std::size_t>(std::max(0, length)), '\0');
   if (length > 0)
      ::WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), bytes.data(), length, nullptr,
         nullptr);
   return bytes;
}

bool LuaScriptEditorView::Find(bool backwards)
{
   const std::string needle = ToEditorText(m_lastSearch);
   const auto length = static_cast<std::size_t>(Send(EDM_GETLENGTH));
   const auto anchor = static_cast<std::size_t>(Send(EDM_GETANCHOR));
   const auto caret = static_cast<std::size_t>(Send(EDM_GETCURRENTPOS));
   EditorFindText find = {};
   find.text = needle.c_str();
   find.start = backwards ? std::min(anchor, caret) : std::max(anchor, caret);
   find.end = backwards ? 0 : length;
   const WPARAM flags = (m_matchCase ? EDITOR_FIND_MATCHCASE : 0) | (m_wholeWord ? EDITOR_FIND_WHOLEWORD : 0);
   if (Send(EDM_FINDTEXT, flags, reinterpret_cast<LPARAM>(&find)) < 0)
      return false;
   Send(EDM_SETSEL, find.foundStart, static_cast<LPARAM>(find.foundEnd));
   return true;
}

void LuaScriptEditorView::TextNotFound()
{
   wchar_t text[400];
   std::swprintf(text, sizeof(text) / sizeof(text[0]), L"Unable to find the text \"%ls\"", m_lastSearch.c_str());
   ::MessageBoxW(::GetParent(m_hWnd), text, L"Text not found", MB_OK | MB_ICONINFORMATION);
}

void LuaScriptEditorView::OnFindReplaceMessage(const FINDREPLACEW& findReplace)
{
   if ((findReplace.Flags & FR_DIALOGTERM) != 0)
   {
      m_findDialog = nullptr;
      return;
   }
   m_lastSearch = findReplace.lpstrFindWhat;
   m_matchCase = (findReplace.Flags & FR_MATCHCASE) != 0;
   m_wholeWord = (findReplace.Flags & FR_WHOLEWORD) != 0;
   if (m_lastSearch.empty())
   {
      ::MessageBeep(MB_ICONEXCLAMATION);
      return;
   }
   const bool backwards = (findReplace.Flags & FR_DOWN) == 0 && (findReplace.Flags & FR_FINDNEXT) != 0;
   const std::wstring replacement = findReplace.lpstrReplaceWith != nullptr ? findReplace.lpstrReplaceWith : L"";

   if ((findReplace.Flags & FR_REPLACEALL) != 0)
   {
      int count = 0;
      Send(EDM_BEGINUNDOACTION);
      Send(EDM_GOTOPOS, 0);
      const std::string replaceBytes = ToEditorText(replacement);
      while (Find(false))
      {
         Send(EDM_REPLACESEL, 0, reinterpret_cast<LPARAM>(replaceBytes.c_str()));
         ++count;
      }
      Send(EDM_ENDUNDOACTION);
      wchar_t text[800];
      std::swprintf(text, sizeof(text) / sizeof(text[0]), L"Replaced %d occurances of \"%ls\" with \"%ls\"", count,
         m_lastSearch.c_str(), replacement.c_str());
      ::MessageBoxW(::GetParent(m_hWnd), text, L"Replace All", MB_OK | MB_ICONINFORMATION);
      return;
   }
   if ((findReplace.Flags & FR_REPLACE) != 0)
   {
      // replaces the match that is selected, then moves to the next one
      const std::string replaceBytes = ToEditorText(replacement);
      const auto selectionLength = static_cast<std::size_t>(Send(EDM_GETSELTEXT));
      std::string selection(selectionLength + 1, '\0');
      Send(EDM_GETSELTEXT, 0, reinterpret_cast<LPARAM>(selection.data()));
      selection.resize(selectionLength);
      const std::string needle = ToEditorText(m_lastSearch);
      const bool selected = m_matchCase ? selection == needle
         : ::CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, selection.c_str(), -1, needle.c_str(), -1) == CSTR_EQUAL;
      if (selected)
         Send(EDM_REPLACESEL, 0, reinterpret_cast<LPARAM>(replaceBytes.c_str()));
   }
   if (!Find(backwards))
      TextNotFound();
}
