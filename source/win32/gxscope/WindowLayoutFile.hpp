#pragma once
// Where the window layout is kept between runs and how its file is read and
// written: %APPDATA%\Grottix\gxscope\layout.txt. Deleting the file brings the
// default layout back.

#include <optional>
#include <string>

// the layout file in the user's roaming application data folder: %APPDATA%
// when set (Windows sets it to that folder; a test sets its own), else the
// shell's known folder. Empty when neither is there.
std::wstring DefaultLayoutFilePath();

// the file's text; empty when it is missing, unreadable or too large to be a
// layout file
std::optional<std::string> ReadLayoutText(const std::wstring& fileName);

// writes the text through fileName + ".tmp", making the folders first; empty
// on success, else the system's reason
std::wstring SaveLayoutText(const std::wstring& fileName, const std::string& text);
