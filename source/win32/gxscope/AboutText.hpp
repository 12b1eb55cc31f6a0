#pragma once
// The texts of the about box that are not fixed in the dialog template.

#include <string>

// the line under the program's name: "Version " and the project's version
std::wstring AboutVersionLine();
