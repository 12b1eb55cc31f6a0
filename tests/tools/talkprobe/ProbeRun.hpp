#pragma once

#include "support/ProgramRun.hpp"

#include <string>
#include <vector>

namespace TalkprobeTest
{
   /// the game folders of the end-to-end tests, written at the first use and
   /// removed when the test program ends; without trailing separator
   const std::string& PathsGameFolder();
   const std::string& SampleGameFolder();

   /// runs the built talkprobe on the game folder with data/babglobs.dat and
   /// the further arguments
   TestSupport::ProgramResult RunTalkprobe(const std::string& gameFolder, const std::vector<std::string>& arguments);

} // namespace TalkprobeTest
