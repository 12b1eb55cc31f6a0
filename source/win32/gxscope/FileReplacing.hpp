#pragma once
// Writing a file so that a failure on the way (a full disk, a folder without
// rights, a failing device) never leaves half a file where the old one was:
// the bytes go to a new file beside it first, flushed to the disk and moved
// over the old one only once complete (the one way files are replaced,
// Base::FileSystem::FileReplacement).

#include "base/FileReplacement.hpp"

#include <functional>
#include <string>

// write puts the bytes into the new file through its Write, and returns false
// when one fails. The new file is removed again on failure. Returns empty on
// success, else the system's reason.
std::wstring WriteFileReplacing(const std::wstring& fileName, const std::wstring& newFileName,
   const std::function<bool(Base::FileSystem::FileReplacement& file)>& write);
