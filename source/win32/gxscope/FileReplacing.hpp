#pragma once
// Writing a file so that a failure on the way (a full disk, a folder without
// rights) never leaves half a file where the old one was: the bytes go to a
// new file beside it first, moved over the old one only once complete.

#include <windows.h>

#include <functional>
#include <string>

// write puts the bytes into the open new file; it returns false when the
// system refuses (its error then set) or takes fewer bytes than asked. The
// new file is removed again on failure. Returns empty on success, else the
// system's reason.
std::wstring WriteFileReplacing(const std::wstring& fileName, const std::wstring& newFileName,
   const std::function<bool(HANDLE file)>& write);

// all of the bytes, or false
bool WriteAllBytes(HANDLE file, const void* bytes, DWORD count);
