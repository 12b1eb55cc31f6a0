// The reading of talkprobe's command line, on argument lists.

#include "tools/talkprobe/CommandLine.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Talkprobe::CommandLine;
using Talkprobe::ParseCommandLine;

// Cases that do not give --max-menus or --max-steps expect 32 and 10000000. Fewer than two
// positional arguments gives modeSyntax without an error, and the two alone give the prompt.
TEST(CommandLineTest, ReadsWhatEachFormAsksFor)
{
   struct
   {
      const char* name;
      std::vector<std::string> arguments;
      // In these cases a slot of "0x1f" is read as 31, and "*" sets allSlots with slot 0.
      CommandLine::Mode mode;
      Uint16 slot;
      bool allSlots;
      std::vector<std::string> answers;
      // The --set values land in a map keyed by name, and their values may be hex, so "0x10" gives
      // 16.
      std::map<std::string, Uint16> globalValues;
      // The --words list drops repeats while keeping first-seen order, so "ember,fire,ember" gives
      // ember and fire.
      std::vector<std::string> words;
      unsigned int maxMenus;
      std::uint64_t maxSteps;
      // An empty string means no --map was given. Both .svg and .dot are accepted.
      const char* mapFile;
   } cases[] =
   {
      { "nothing", {}, CommandLine::modeSyntax, 0, false, {}, {}, {}, 32, 10000000, "" },
      { "the folder alone", { "g" }, CommandLine::modeSyntax, 0, false, {}, {}, {}, 32, 10000000, "" },
      { "the prompt", { "g", "b.dat" }, CommandLine::modePrompt, 0, false, {}, {}, {}, 32, 10000000, "" },
      { "play without answers", { "g", "b.dat", "--play", "7" }, CommandLine::modePlay,
         7, false, {}, {}, {}, 32, 10000000, "" },
      { "play with everything", { "g", "b.dat", "--answers", "2,ember,,1", "--play", "0x1f", "--set",
         "npc_talkedto=1", "--set", "npc_attitude=0x10", "--max-steps", "500" }, CommandLine::modePlay,
         0x1f, false, { "2", "ember", "", "1" }, { { "npc_attitude", 16 }, { "npc_talkedto", 1 } }, {},
         32, 500, "" },
      { "play with empty answers", { "g", "b.dat", "--play", "1", "--answers", "" }, CommandLine::modePlay,
         1, false, {}, {}, {}, 32, 10000000, "" },
      { "explore one slot", { "g", "b.dat", "--explore", "3", "--words", "ember,fire,ember", "--max-menus",
         "5", "--map", "out.svg" }, CommandLine::modeExplore, 3, false, {}, {}, { "ember", "fire" }, 5,
         10000000, "out.svg" },
      { "explore every slot", { "g", "b.dat", "--explore", "*", "--map", "all.dot", "--max-menus", "0" },
         CommandLine::modeExplore, 0, true, {}, {}, {}, 0, 10000000, "all.dot" },
   };

   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.name);
      CommandLine line = ParseCommandLine(c.arguments);
      EXPECT_EQ(c.mode, line.mode);
      // The syntax cases give fewer than two positional arguments, so the folder and the globals
      // file are checked only in the other modes.
      if (c.mode != CommandLine::modeSyntax)
      {
         EXPECT_EQ("g", line.gameFolder);
         EXPECT_EQ("b.dat", line.globalsFile);
      }
      EXPECT_EQ(c.slot, line.slot);
      EXPECT_EQ(c.allSlots, line.allSlots);
      // An empty --answers value gives no answers, in the same way that SplitList splits an empty
      // string.
      EXPECT_EQ(c.answers, line.answers);
      EXPECT_EQ(c.globalValues, line.globalValues);
      EXPECT_EQ(c.words, line.words);
      EXPECT_EQ(c.maxMenus, line.maxMenus);
      EXPECT_EQ(c.maxSteps, line.maxSteps);
      EXPECT_EQ(c.mapFile, line.mapFile);
   }
}

// --source is accepted with the prompt, with play and with explore. --trace is a flag that takes
// no value, and the options may come in any order.
TEST(CommandLineTest, ReadsTheSourceAndTheTrace)
{
   struct
   {
      const char* name;
      std::vector<std::string> arguments;
      CommandLine::Mode mode;
      Uint16 slot;
      const char* sourceFile;
      bool trace;
   } cases[] =
   {
      { "the prompt with a source", { "g", "b.dat", "--source", "mira.c" }, CommandLine::modePrompt, 0, "mira.c",
         false },
      { "a traced play", { "g", "b.dat", "--play", "1", "--trace" }, CommandLine::modePlay, 1, "", true },
      // --trace takes no value: the option after it is read as one
      { "a traced play of a source", { "g", "b.dat", "--trace", "--source", "m.c", "--play", "2", "--answers", "1" },
         CommandLine::modePlay, 2, "m.c", true },
      { "an explored source", { "g", "b.dat", "--explore", "3", "--source", "dir/x.c" }, CommandLine::modeExplore,
         3, "dir/x.c", false },
   };

   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.name);
      CommandLine line = ParseCommandLine(c.arguments);
      EXPECT_EQ(c.mode, line.mode);
      EXPECT_EQ(c.slot, line.slot);
      EXPECT_EQ(c.sourceFile, line.sourceFile);
      EXPECT_EQ(c.trace, line.trace);
   }
}

// The cases also show the order of the checks. A missing mode is reported before any "belongs to"
// error, so "--trace" or "--answers" without --play gets the mode message. Slots and --set values
// stop at 65535, and the refused text is echoed as written, as with 0x10000. --max-steps refuses 0
// and 2^64.
TEST(CommandLineTest, RefusesWhatCannotBeCarriedOut)
{
   struct
   {
      std::vector<std::string> arguments;
      const char* message;
   } cases[] =
   {
      { { "--play", "1" }, "the game folder and the globals file come first" },
      { { "g", "--play", "1" }, "the game folder and the globals file come first" },
      { { "g", "b.dat", "--answers", "1" }, "--play SLOT or --explore SLOT says what to run" },
      { { "g", "b.dat", "--play" }, "--play needs a value" },
      { { "g", "b.dat", "--play", "1", "--answer", "2" }, "unknown argument \"--answer\"" },
      { { "g", "b.dat", "extra", "-x" }, "unknown argument \"extra\"" },
      { { "g", "b.dat", "--bogus" }, "unknown argument \"--bogus\"" },
      { { "g", "b.dat", "--trace" }, "--play SLOT or --explore SLOT says what to run" },
      { { "g", "b.dat", "--explore", "1", "--trace" }, "--trace belongs to --play" },
      { { "g", "b.dat", "--play", "1", "--trace", "--trace" }, "--trace is given twice" },
      { { "g", "b.dat", "--play", "1", "--source" }, "--source needs a value" },
      { { "g", "b.dat", "--explore", "*", "--source", "x.c" }, "--source is the source of one slot, not of \"*\"" },
      { { "g", "b.dat", "--source", "x.c", "--set", "a=1" }, "--play SLOT or --explore SLOT says what to run" },
      { { "--bogus" }, "unknown argument \"--bogus\"" },
      { { "g", "--bogus" }, "unknown argument \"--bogus\"" },
      { { "g", "b.dat", "--play", "1", "--answers" }, "--answers needs a value" },
      { { "g", "b.dat", "--play", "1", "--explore", "1" }, "--play and --explore exclude each other" },
      { { "g", "b.dat", "--play", "1", "--play", "2" }, "--play is given twice" },
      { { "g", "b.dat", "--play", "1", "--answers", "1", "--answers", "2" }, "--answers is given twice" },
      { { "g", "b.dat", "--play", "*" }, "--play: \"*\" is no number" },
      { { "g", "b.dat", "--play", "-1" }, "--play: \"-1\" is no number" },
      { { "g", "b.dat", "--play", "1x" }, "--play: \"1x\" is no number" },
      { { "g", "b.dat", "--play", "0x" }, "--play: \"0x\" is no number" },
      { { "g", "b.dat", "--play", "" }, "--play: \"\" is no number" },
      { { "g", "b.dat", "--play", "65536" }, "--play: 65536 is out of range (at most 65535)" },
      { { "g", "b.dat", "--play", "0x10000" }, "--play: 0x10000 is out of range (at most 65535)" },
      { { "g", "b.dat", "--play", "1", "--max-steps", "0" }, "--max-steps: 0 would run nothing" },
      { { "g", "b.dat", "--play", "1", "--max-steps", "18446744073709551616" },
         "--max-steps: 18446744073709551616 is out of range" },
      { { "g", "b.dat", "--play", "1", "--set", "npc_talkedto" }, "--set takes NAME=VALUE, not \"npc_talkedto\"" },
      { { "g", "b.dat", "--play", "1", "--set", "=1" }, "--set takes NAME=VALUE, not \"=1\"" },
      { { "g", "b.dat", "--play", "1", "--set", "a=" }, "--set a: \"\" is no number" },
      { { "g", "b.dat", "--play", "1", "--set", "a=70000" }, "--set a: 70000 is out of range (at most 65535)" },
      { { "g", "b.dat", "--play", "1", "--set", "a=1", "--set", "a=2" }, "--set gives a twice" },
      { { "g", "b.dat", "--play", "1", "--words", "x" }, "--words belongs to --explore" },
      { { "g", "b.dat", "--play", "1", "--map", "m.svg" }, "--map belongs to --explore" },
      { { "g", "b.dat", "--play", "1", "--max-menus", "3" }, "--max-menus belongs to --explore" },
      { { "g", "b.dat", "--explore", "1", "--answers", "1" }, "--answers belongs to --play" },
      { { "g", "b.dat", "--explore", "1", "--words", "a,,b" }, "--words: an empty word" },
      { { "g", "b.dat", "--explore", "1", "--map", "m.png" }, "--map: \"m.png\" names no .svg or .dot file" },
      { { "g", "b.dat", "--explore", "1", "--max-menus", "many" }, "--max-menus: \"many\" is no number" },
   };

   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.message);
      try
      {
         // Every case must throw UsageError. Returning normally counts as a failure.
         ParseCommandLine(c.arguments);
         ADD_FAILURE() << "accepted";
      }
      catch (const Talkprobe::UsageError& error)
      {
         // The expected text only has to occur inside the message, so the message may carry more.
         EXPECT_NE(std::string::npos, std::string(error.what()).find(c.message)) << error.what();
      }
   }
}
