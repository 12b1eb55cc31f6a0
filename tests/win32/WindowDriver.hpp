#pragma once
// What a driver thread of the test host does with the debugger's windows:
// find them, read them, take pictures of them.

#include <windows.h>
#include <functional>
#include <string>
#include <vector>

// top-level windows of this process with that class (any class for null)
std::vector<HWND> FindProcessWindows(const wchar_t* className);

// waits until a top-level window of the class (and the title, when given)
// exists; null after the timeout
HWND WaitForWindow(const wchar_t* className, const wchar_t* title, DWORD timeoutMs);

// waits until the condition holds; false after the timeout
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs);

// a key pressed and let go in the focused window as a person presses it, with
// Ctrl and Shift held as asked while pump runs the loop that takes the key's
// messages (called on the window's thread)
void PressFocusedKey(UINT key, bool control, bool shift, const std::function<void()>& pump);

std::wstring GetWindowTextOf(HWND window);
std::wstring GetClassNameOf(HWND window);
// the text of a list view cell (up to 255 characters)
std::wstring GetListCellText(HWND list, int row, int column);
// the first child window of the class
HWND FindChildOfClass(HWND parent, const wchar_t* className);
// the first window of the class below parent, at any depth
HWND FindDescendantOfClass(HWND parent, const wchar_t* className);

// copies the window with its frame from the screen into a PNG file
bool SaveWindowPng(HWND window, const std::wstring& fileName);
// the same of a part of the window, in coordinates from its top left corner
// with the frame (for the desktop window: the part of the screen)
bool SaveWindowPartPng(HWND window, const RECT& part, const std::wstring& fileName);
