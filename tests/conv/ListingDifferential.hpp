#pragma once

// The standing proof that a listing means its code: a program is decompiled,
// its listing compiled back from its text alone, and both codes run in the
// machine with the same answers. What they say, the menus they offer, the
// game functions they call and the globals they leave must be the same.

#include "conv/CodeGraph.hpp"
#include "conv/ListingCompiler.hpp"
#include "conv/ListingParser.hpp"
#include "CodeVMTestMachine.hpp"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace ListingDifferential
{
   /// What the outside world answers during a run.
   struct Answers
   {
      Uint16 menuAnswer = 1;
      Uint16 functionResult = 0;
      unsigned int randomSeed = 1;
      std::vector<Uint16> globals;
   };

   /// What a run did, in order.
   struct Run
   {
      std::vector<std::string> events;
      std::vector<Uint16> globals;
      bool ended = false;
      bool failed = false;
   };

   /// three runs' answers: the menu answered first one way, then the
   /// other; other function results; other start values of 16 globals
   inline std::vector<Answers> ThreeAnswerSets()
   {
      std::vector<Answers> sets;
      for (Uint16 run = 0; run < 3; ++run)
      {
         Answers answers;
         answers.menuAnswer = static_cast<Uint16>(1 + run % 2);
         answers.functionResult = run;
         for (Uint16 index = 0; index < 16; ++index)
            answers.globals.push_back(static_cast<Uint16>((index * 7 + run * 3) % 5));
         sets.push_back(answers);
      }
      return sets;
   }

   inline Run RunCode(const std::vector<Uint16>& code, const std::vector<std::string>& strings,
      const std::map<Uint16, ImportedItem>& functions, const Answers& answers, unsigned int maxSteps)
   {
      // the machine's own random numbers are the same in both runs
      ConvTest::TestMachine machine;
      machine.Seed(answers.randomSeed);
      machine.m_mapImportedFunctions = functions;
      machine.m_menuAnswer = answers.menuAnswer;
      machine.m_externalResult = answers.functionResult;
      machine.Start(code, static_cast<Uint16>(answers.globals.size()), answers.globals);

      Run run;
      size_t said = 0, menus = 0, calls = 0;
      try
      {
         for (unsigned int step = 0; step < maxSteps && !machine.IsFinished(); ++step)
         {
            machine.Step();
            for (; said < machine.m_said.size(); ++said)
            {
               Uint16 index = machine.m_said[said];
               run.events.push_back("say " + (index < strings.size() ? strings[index] : std::to_string(index)));
            }
            for (; menus < machine.m_menus.size(); ++menus)
            {
               std::string event = "menu";
               for (Uint16 answer : machine.m_menus[menus])
                  event += " " + (answer < strings.size() ? strings[answer] : std::to_string(answer));
               run.events.push_back(event);
            }
            for (; calls < machine.m_externalCalls.size(); ++calls)
               run.events.push_back("call " + machine.m_externalCalls[calls]);
         }
         run.ended = machine.IsFinished() && machine.GetFailure().empty();
         run.failed = !machine.GetFailure().empty();
      }
      catch (const std::exception&)
      {
         run.failed = true;
      }

      for (Uint16 index = 0; index < answers.globals.size(); ++index)
         run.globals.push_back(machine.GetStack().At(index));
      return run;
   }

   /// the runs agree: the same events and globals where both ended or
   /// failed; where a step limit cut one, the events of the shorter are
   /// those the longer began with. Empty when they agree, else what differs.
   inline std::string Compare(const Run& original, const Run& compiled)
   {
      bool bothDone = (original.ended || original.failed) && (compiled.ended || compiled.failed);
      if (bothDone)
      {
         if (original.events != compiled.events)
            return "the events differ";
         if (original.failed != compiled.failed)
            return "one run failed, the other ended";
         if (original.ended && original.globals != compiled.globals)
         {
            std::string text = "the globals differ:";
            for (size_t index = 0; index < original.globals.size(); ++index)
            {
               if (original.globals[index] != compiled.globals[index])
                  text += " global_" + std::to_string(index) + " " + std::to_string(original.globals[index]) + " / " +
                     std::to_string(compiled.globals[index]);
            }
            return text;
         }
         return std::string();
      }

      const Run& shorter = original.events.size() <= compiled.events.size() ? original : compiled;
      const Run& longer = &shorter == &original ? compiled : original;
      // a run that ended must not be a prefix of one that went on talking
      if ((shorter.ended || shorter.failed) && shorter.events.size() != longer.events.size())
      {
         return std::string("one run ended where the other went on: ") + (&shorter == &original ? "the original" :
            "the compiled code") + (shorter.failed ? " failed" : " ended") + " after " +
            std::to_string(shorter.events.size()) + " events";
      }
      for (size_t index = 0; index < shorter.events.size(); ++index)
      {
         if (shorter.events[index] != longer.events[index])
            return "event " + std::to_string(index) + " differs: " + original.events[index] + " / " +
               compiled.events[index];
      }
      return std::string();
   }

   /// the conversation's listing as the decompiler prints it
   inline std::string Listing(const Conv::CodeGraph& graph)
   {
      return "; conversation for Test (1)\n\n" + graph.ListingText(false);
   }

   /// the listing compiled back and run beside the conversation's code with
   /// each of the three answer sets: empty when every run agrees, else the
   /// compiler's error with its place or what differs
   inline std::string CompiledBackDiffers(const Conv::LoadedConversation& conversation,
      const std::vector<std::string>& strings, const std::string& listing, unsigned int maxSteps)
   {
      Conv::CompiledListing compiled;
      try
      {
         compiled = Conv::CompileListing(Conv::ParseListing(listing), Conv::ListingContextOf(conversation, strings));
      }
      catch (const Conv::ListingError& error)
      {
         return std::to_string(error.Place().line) + ":" + std::to_string(error.Place().column) + ": " + error.what();
      }

      for (const Answers& answers : ThreeAnswerSets())
      {
         Run original = RunCode(conversation.code, strings, conversation.importedFunctions, answers, maxSteps);
         Run again = RunCode(compiled.code, compiled.strings, conversation.importedFunctions, answers, maxSteps);
         std::string difference = Compare(original, again);
         if (!difference.empty())
            return difference;
      }
      return std::string();
   }

} // namespace ListingDifferential
