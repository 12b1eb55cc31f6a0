#include "AboutText.hpp"

#include <GrottixVersion.hpp>

std::wstring AboutVersionLine()
{
   // the version is plain ASCII digits and dots: widened character by character
   const std::string version = GROTTIX_VERSION;
   return L"Version " + std::wstring(version.begin(), version.end());
}
