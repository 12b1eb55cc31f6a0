// The path rules of names from the host and the user.
#include "FilePath.hpp"
#include "TestFolders.hpp"

#include <gtest/gtest.h>

namespace
{
   // Makes pathdir under the current folder before building the cases, so the folder cases name a
   // real folder and gain a trailing backslash; nothing-here is not made here, so it keeps its
   // name as given.
   TEST(FilePathTest, SetAppliesTheRules)
   {
      ::CreateDirectoryW((CurrentFolder() + L"pathdir").c_str(), nullptr);
      const struct
      {
         std::wstring input;
         std::wstring expected;
      } cases[] = {
         { L"C:/game/scripts/main.lua", L"C:\\game\\scripts\\main.lua" },       // slashes only
         { L"C:\\game\\scripts\\..\\main.lua", L"C:\\game\\main.lua" },         // canonicalised
         { L"C:/game/./data/../scripts/x.lua", L"C:\\game\\scripts\\x.lua" },
         { L"\\game\\..\\other\\x.lua", L"\\other\\x.lua" },                    // rooted counts as absolute
         { L"scripts/../main.lua", L"scripts\\..\\main.lua" },                  // relative: not canonicalised
         { L"main.lua", L"main.lua" },
         { L"", L"" },
         { CurrentFolder() + L"pathdir", CurrentFolder() + L"pathdir\\" },      // folder: trailing backslash
         { CurrentFolder() + L"pathdir/", CurrentFolder() + L"pathdir\\" },
         { CurrentFolder() + L"nothing-here", CurrentFolder() + L"nothing-here" },
      };
      // The failure message narrows the input by copying each wide character on its own, which
      // reads right for the ASCII paths used here.
      for (const auto& entry : cases)
         EXPECT_EQ(FilePath(entry.input).Get(), entry.expected) << std::string(entry.input.begin(), entry.input.end());
   }

   TEST(FilePathTest, FolderPartAndAbsoluteness)
   {
      const struct
      {
         std::wstring input;
         // The folder part runs up to and including the last backslash, so "scripts\a.lua" gives
         // "scripts\" and a name with no backslash gives an empty string.
         std::wstring folder;
         // A rooted path such as "\a.lua" and a UNC share both count as absolute, while the
         // drive-relative "C:a.lua" does not.
         bool absolute;
      } cases[] = {
         { L"C:\\game\\main.lua", L"C:\\game\\", true },
         { L"\\\\server\\share\\a.lua", L"\\\\server\\share\\", true },
         { L"\\a.lua", L"\\", true },
         { L"scripts\\a.lua", L"scripts\\", false },
         { L"a.lua", L"", false },
         { L"C:a.lua", L"", false },   // no backslash: the folder part is empty
         { L"", L"", false },
      };
      for (const auto& entry : cases)
      {
         FilePath path(entry.input);
         std::string name(entry.input.begin(), entry.input.end());
         EXPECT_EQ(path.GetFolderPart(), entry.folder) << name;
         EXPECT_EQ(path.IsFolderAbsolute(), entry.absolute) << name;
      }
   }

   // The ".." case joins the current folder first and canonicalises after, unlike the constructor,
   // which leaves relative paths as given.
   TEST(FilePathTest, MakeAbsoluteUsesTheCurrentFolder)
   {
      const struct
      {
         std::wstring input;
         std::wstring expected;
      } cases[] = {
         { L"scripts/main.lua", CurrentFolder() + L"scripts\\main.lua" },
         { L"main.lua", CurrentFolder() + L"main.lua" },
         { L"scripts/../main.lua", CurrentFolder() + L"main.lua" },
         { L"C:/game/main.lua", L"C:\\game\\main.lua" },   // already absolute
      };
      for (const auto& entry : cases)
      {
         FilePath path(entry.input);
         path.MakeAbsolute();
         EXPECT_EQ(path.Get(), entry.expected) << std::string(entry.input.begin(), entry.input.end());
      }
   }

   TEST(FilePathTest, OverlongPathsStayAsTheyAre)
   {
      // The path is 3 + 300 + 9 = 312 characters, past the 260 of MAX_PATH, and the expected
      // result keeps its ".." uncollapsed.
      std::wstring longPath = L"C:\\" + std::wstring(300, L'a') + L"\\..\\b.lua";
      EXPECT_EQ(FilePath(longPath).Get(), longPath);
   }
}
