#pragma once
// The editing component's message set. "Scintilla.dll" registers the window
// class "Scintilla" (a global class) when it is loaded; "lexilla.dll" exports
// CreateLexer, which knows the lexer "lua". A program loads both by name and
// drives the editor with the messages below.
//
// Text is bytes: positions and lengths count bytes, in the system code page
// (code page 0) or in UTF-8 (65001). Lines count from 0. Colours are
// COLORREF values (RGB()). Styles are numbers 0 to 127; style 32 is the
// default style, which the others take over with EDM_STYLECLEARALL.
//
// Standard messages the editor also answers: WM_COPY, WM_CUT, WM_PASTE,
// WM_CLEAR and WM_UNDO act on the selection like their EDM_ twins;
// WM_GETTEXTLENGTH and WM_GETTEXT give the text as wide characters.

#include <windows.h>

#include <cstddef>

// window class registered by Scintilla.dll
#define EDITOR_WINDOW_CLASS L"Scintilla"

enum EditorMessage : UINT
{
   EDM_BASE = WM_USER + 0x2000,

   // --- text
   EDM_GETLENGTH = EDM_BASE,      // -> length in bytes
   EDM_GETTEXTRANGE,              // lParam EditorTextRange* -> bytes copied (a 0 byte follows them)
   EDM_SETTEXT,                   // lParam const char* (0-terminated)
   EDM_CLEARALL,                  // empties the document
   EDM_APPENDTEXT,                // wParam length, lParam const char*: adds bytes at the end
   EDM_INSERTTEXT,                // wParam position (-1: the caret), lParam const char* (0-terminated)
   EDM_REPLACESEL,                // lParam const char* (0-terminated): replaces the selection
   EDM_GETCHARAT,                 // wParam position -> byte (0 past the end)
   EDM_GETSTYLEAT,                // wParam position -> style of the byte

   // --- caret and selection
   EDM_GETCURRENTPOS,             // -> caret position
   EDM_GETANCHOR,                 // -> anchor of the selection
   EDM_SETSEL,                    // wParam anchor, lParam caret (-1: the end); scrolls the caret into view
   EDM_GOTOPOS,                   // wParam position: caret and anchor there, scrolled into view
   EDM_SELECTALL,
   EDM_GETSELTEXT,                // lParam char* buffer of selection length + 1 bytes, or 0 -> selection length

   // --- lines and scrolling
   EDM_GETLINECOUNT,
   EDM_LINEFROMPOSITION,          // wParam position -> line
   EDM_POSITIONFROMLINE,          // wParam line -> position of its start
   EDM_GETLINEENDPOSITION,        // wParam line -> position before its line break
   EDM_GETFIRSTVISIBLELINE,
   EDM_LINESONSCREEN,             // -> number of whole lines the window shows
   EDM_LINESCROLL,                // wParam columns, lParam lines (both signed): scrolls, the caret stays

   // --- save point, undo history
   EDM_SETSAVEPOINT,              // the document is unmodified now
   EDM_GETMODIFY,                 // -> 1 when the document is away from its save point
   EDM_SETUNDOCOLLECTION,         // wParam 0 suspends, 1 resumes recording edits
   EDM_GETUNDOCOLLECTION,
   EDM_EMPTYUNDOBUFFER,
   EDM_BEGINUNDOACTION,           // edits up to EDM_ENDUNDOACTION undo as one step
   EDM_ENDUNDOACTION,
   EDM_UNDO,
   EDM_REDO,
   EDM_CANUNDO,
   EDM_CANREDO,

   // --- clipboard
   EDM_COPY,
   EDM_CUT,
   EDM_PASTE,
   EDM_CLEAR,                     // deletes the selection

   // --- code page, read-only mode, tabs
   EDM_SETCODEPAGE,               // wParam 0 (bytes) or 65001 (UTF-8)
   EDM_GETCODEPAGE,
   EDM_SETREADONLY,               // wParam 1 refuses every edit
   EDM_GETREADONLY,
   EDM_SETTABWIDTH,               // wParam columns
   EDM_GETTABWIDTH,
   EDM_SETUSETABS,                // wParam 0: the Tab key inserts spaces
   EDM_GETUSETABS,

   // --- markers (numbers 0 to 31)
   EDM_MARKERDEFINE,              // wParam number, lParam symbol (EditorMarkerSymbol)
   EDM_MARKERSETFORE,             // wParam number, lParam colour of the outline
   EDM_MARKERSETBACK,             // wParam number, lParam colour of the fill
   EDM_MARKERADD,                 // wParam line, lParam number -> 1, or 0 for a line or number out of range
   EDM_MARKERDELETE,              // wParam line, lParam number
   EDM_MARKERDELETEALL,           // wParam number (-1: all)
   EDM_MARKERGET,                 // wParam line -> bit set of the line's marker numbers
   EDM_MARKERNEXT,                // wParam first line, lParam bit set -> next line holding one of them, or -1

   // --- margin and edge
   EDM_SETMARGINWIDTHN,           // wParam margin 0 (the markers), lParam pixels
   EDM_GETMARGINWIDTHN,           // wParam 0 the markers, 1 the line numbers -> pixels
   EDM_SETEDGECOLUMN,             // wParam column
   EDM_GETEDGECOLUMN,
   EDM_SETEDGEMODE,               // wParam 0 none, 1 a vertical line at the edge column
   EDM_GETEDGEMODE,
   EDM_SETEDGECOLOUR,             // wParam colour

   // --- styles
   EDM_STYLESETFONT,              // wParam style, lParam const char* face name
   EDM_STYLESETSIZE,              // wParam style, lParam points
   EDM_STYLESETFORE,              // wParam style, lParam colour
   EDM_STYLESETBACK,              // wParam style, lParam colour
   EDM_STYLESETBOLD,              // wParam style, lParam 0 or 1
   EDM_STYLEGETFORE,              // wParam style -> colour
   EDM_STYLEGETBOLD,              // wParam style -> 0 or 1
   EDM_STYLECLEARALL,             // every style takes over the default style 32

   // --- lexer
   EDM_SETILEXER,                 // lParam EditorLexer* from CreateLexer (the editor releases it), or 0
   EDM_SETKEYWORDS,               // wParam list, lParam const char* words separated by spaces
   EDM_COLOURISE,                 // styles the whole text anew

   // --- search
   EDM_FINDTEXT,                  // wParam EditorFindFlags, lParam EditorFindText* -> position found or -1

   // --- line numbers, context, braces
   EDM_SETLINENUMBERS,            // wParam 1 shows line numbers in margin 1, left of the marker margin;
                                  // its width follows the line count (EDM_GETMARGINWIDTHN 1)
   EDM_GETLINENUMBERS,
   EDM_SHOWLINEINCONTEXT,         // wParam line: scrolled into view with about a third of the window
                                  // above it (less near the ends of the text); the caret stays
   EDM_GETBRACEMATCH,             // -> position of the brace highlighted as the partner of the brace
                                  // at (or else before) the caret, -1 when none

   EDM_LAST
};

// style number of the default style
const int EDITOR_STYLE_DEFAULT = 32;
const int EDITOR_STYLE_COUNT = 128;

enum EditorMarkerSymbol
{
   EDITOR_MARK_CIRCLE = 0,
   EDITOR_MARK_ROUNDRECT = 1,
   EDITOR_MARK_ARROW = 2,
   EDITOR_MARK_SMALLRECT = 3,
   EDITOR_MARK_SHORTARROW = 4,
   EDITOR_MARK_EMPTY = 5,
   EDITOR_MARK_BACKGROUND = 22,   // the line's background takes the fill colour
};

enum EditorFindFlags
{
   EDITOR_FIND_WHOLEWORD = 2,
   EDITOR_FIND_MATCHCASE = 4,
};

struct EditorTextRange
{
   std::size_t start;
   std::size_t end;
   char* text;   // end - start + 1 bytes
};

// searches from start towards end; backwards when end is before start
struct EditorFindText
{
   std::size_t start;
   std::size_t end;
   const char* text;
   std::size_t foundStart;   // set when found
   std::size_t foundEnd;
};

// notifications: WM_NOTIFY to the parent with this header
enum EditorNotification : UINT
{
   EDN_SAVEPOINTREACHED = 2500,   // the document came back to its save point
   EDN_SAVEPOINTLEFT = 2501,      // the document left its save point
   EDN_MODIFYATTEMPTRO = 2502,    // an edit was refused in read-only mode
   EDN_MODIFIED = 2503,           // the text changed
};

// the lexer interface of lexilla.dll; the editor owns what it is given
class EditorLexer
{
public:
   virtual void Release() = 0;
   // list 0: keywords
   virtual void SetKeywords(int list, const char* words) = 0;
   // writes one style per byte
   virtual void Lex(const char* text, std::size_t length, unsigned char* styles) = 0;

protected:
   ~EditorLexer() = default;
};

// "CreateLexer" of lexilla.dll: null for an unknown name
typedef EditorLexer* (*CreateLexerFunction)(const char* name);
