/*
 * Builds the two game folders that the end-to-end tests share, and runs the built talkprobe on
 * them. Each folder is written into a function-local static temporary folder on the first call
 * only, so every later call returns the same path. RunTalkprobe puts the game folder and
 * data/babglobs.dat before the caller's arguments.
 */
#include "tools/talkprobe/ProbeRun.hpp"
#include "tools/talkprobe/PathsGame.hpp"
#include "tools/makegame/SampleGame.hpp"
#include "support/TempFolder.hpp"

namespace TalkprobeTest
{
   namespace
   {
      std::string WithoutSeparator(const std::string& folder)
      {
         // Path() ends with a separator, as the tests' Path() + "name" joins show, so cutting the
         // last character gives the bare folder.
         return folder.substr(0, folder.size() - 1);
      }
   } // unnamed namespace

   const std::string& PathsGameFolder()
   {
      static TestSupport::TempFolder folder;
      static const std::string path = [] {
         GameKit::GameFolderWriter::Write(MakePathsGame(), folder.Path());
         return WithoutSeparator(folder.Path());
      }();
      return path;
   }

   const std::string& SampleGameFolder()
   {
      static TestSupport::TempFolder folder;
      static const std::string path = [] {
         MakeGame::SampleGame sample(MAKEGAME_SAMPLE_DIR);
         GameKit::GameFolderWriter::Write(sample.BuildContent(GameKit::variantUw1), folder.Path());
         return WithoutSeparator(folder.Path());
      }();
      return path;
   }

   TestSupport::ProgramResult RunTalkprobe(const std::string& gameFolder, const std::vector<std::string>& arguments)
   {
      std::vector<std::string> all = { gameFolder, "data/babglobs.dat" };
      all.insert(all.end(), arguments.begin(), arguments.end());
      return TestSupport::RunProgram(TALKPROBE_PROGRAM, all);
   }

} // namespace TalkprobeTest
