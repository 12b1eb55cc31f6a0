#pragma once

#include <windows.h>

#include <string>

// The system's own words for an error code, as a message box shows them to
// the user: one line, without the line break the system ends it with.
std::wstring SystemErrorText(DWORD error);
