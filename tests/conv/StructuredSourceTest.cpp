// Structured sources as a person writes them, at random: each compiles,
// plays as its own text means, reads back with its structure, and its
// listing compiles to code that plays the same again.
#include "CodeGraphFixture.hpp"
#include "ListingDifferential.hpp"
#include "ListingInterpreter.hpp"
#include "ListingStructure.hpp"
#include "conv/ListingCompiler.hpp"
#include "conv/ListingParser.hpp"
#include "support/StructuredSourceGenerator.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace CodeGraphTesting;

namespace
{
   // The interpreter's step limit. The compiled code runs get twenty times this, 2,000,000 steps.
   const unsigned int c_maxSteps = 100000;

   TEST(StructuredSourceTest, EachPlaysAsWrittenAndReadsBackWithItsStructure)
   {
      unsigned int failures = 0;
      // The loop stops after the third failing seed, which bounds the output because each failure
      // prints a whole source and listing.
      for (unsigned int seed = 1; seed <= 400 && failures < 3; ++seed)
      {
         std::string source = TestSupport::StructuredSourceGenerator(SeededChoices(seed, 11)).Generate();
         Conv::ListingProgram program = Conv::ParseListing(source);
         Conv::CompiledListing compiled = Conv::CompileListing(program, TestListingContext());
         std::string listing = DecompiledListing(compiled.code, compiled.strings);
         Conv::CompiledListing again = Conv::CompileListing(Conv::ParseListing(listing), TestListingContext());

         std::string fault;
         // A failing answer set writes fault, and a later one may replace that message, but no set
         // clears it. A failure in any of the three sets is therefore kept.
         for (const ListingDifferential::Answers& answers : ListingDifferential::ThreeAnswerSets())
         {
            ListingDifferential::Run meant = ListingInterpreter::Run(program, answers, c_maxSteps);
            ListingDifferential::Run played = ListingDifferential::RunCode(compiled.code, compiled.strings,
               ImportedFunctions(), answers, c_maxSteps * 20);
            ListingDifferential::Run replayed = ListingDifferential::RunCode(again.code, again.strings,
               ImportedFunctions(), answers, c_maxSteps * 20);
            // Runs that did not end are not compared, since their events stop at the step limit.
            if (!meant.ended || !played.ended)
               fault = "a run did not end";
            else if (!ListingDifferential::Compare(meant, played).empty())
               fault = "the compiled source plays otherwise than written: " + ListingDifferential::Compare(meant, played);
            else if (!ListingDifferential::Compare(played, replayed).empty())
               fault = "its listing plays otherwise: " + ListingDifferential::Compare(played, replayed);
         }
         std::string written = ListingStructure::Joined(ListingStructure::FunctionWords(source), "\n  ");
         std::string read = ListingStructure::Joined(ListingStructure::FunctionWords(listing), "\n  ");
         // The structure is checked only when all runs agreed, so each seed reports one fault.
         if (fault.empty() && written != read)
            fault = "the structure differs:\n  " + written + "\n  ---\n  " + read;
         if (!fault.empty())
         {
            ++failures;
            // The seed, source and listing are enough to reproduce the failure.
            ADD_FAILURE() << "seed " << seed << ": " << fault << "\n" << source << "\n" << listing;
         }
      }
   }

} // unnamed namespace
