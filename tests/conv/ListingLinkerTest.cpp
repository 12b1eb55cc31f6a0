// The emitter that both halves of the compiler write into, and the linker
// given plain spans of previous code, with no code graph behind them: the
// words it keeps, the jumps and calls it moves, the lines it reports.
#include "conv/ListingCompiler.hpp"
#include "conv/ListingEmitter.hpp"
#include "conv/ListingParser.hpp"
#include "conv/Opcodes.hpp"
#include "conv/PreviousCode.hpp"
#include "base/StringFunctions.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace
{
   std::string Hex(size_t value)
   {
      return Base::String::Hex4(static_cast<unsigned int>(value));
   }

   /// the message of the ListingError that the call throws
   template <typename Call>
   std::string ListingErrorOf(Call call)
   {
      try
      {
         call();
      }
      catch (const Conv::ListingError& error)
      {
         return error.what();
      }
      return "no error";
   }

   TEST(ListingEmitterTest, JumpsTakeTheirLabelsPositionRelativeOrAbsolute)
   {
      Conv::ListingEmitter emitter;
      Conv::SourcePlace place{ 1, 1 };
      emitter.Jump(op_BRA, "ahead", place);   // words 0 and 1
      emitter.Label("back", place);           // at 2
      emitter.Op(op_PUSHI, 7);                // words 2 and 3
      emitter.Jump(op_JMP, "back", place);    // words 4 and 5
      emitter.Jump(op_BEQ, "back", place);    // words 6 and 7
      emitter.Label("ahead", place);          // at 8
      emitter.Op(op_RET);

      EXPECT_EQ(std::optional<size_t>(2), emitter.LabelPosition("back"));
      EXPECT_EQ(std::nullopt, emitter.LabelPosition("elsewhere"));
      EXPECT_TRUE(emitter.IsJumpedTo("ahead"));
      emitter.Label("unused", place);
      EXPECT_FALSE(emitter.IsJumpedTo("unused"));

      // BRA and BEQ count from their operand's word, JMP from the code's start
      std::vector<Uint16> expected{ op_BRA, 7, op_PUSHI, 7, op_JMP, 2, op_BEQ, static_cast<Uint16>(2 - 7), op_RET };
      EXPECT_EQ(expected, emitter.Finish());
   }

   TEST(ListingEmitterTest, ALabelIsSetOnceAndSetWhereUsed)
   {
      Conv::ListingEmitter twice;
      twice.Label("here", { 1, 1 });
      EXPECT_EQ("a label that is set only once, not \"here\" again",
         ListingErrorOf([&twice] { twice.Label("here", { 2, 1 }); }));

      Conv::ListingEmitter never;
      never.Jump(op_JMP, "nowhere", { 3, 4 });
      EXPECT_EQ("a label that is set somewhere: \"nowhere\" is used but never set",
         ListingErrorOf([&never] { never.Finish(); }));
   }

   /// the word after the first RET from "start" on, walked instruction by
   /// instruction, so that an operand is never taken for an opcode
   Uint16 EndOfFunction(const std::vector<Uint16>& code, size_t start)
   {
      size_t pos = start;
      while (pos < code.size())
      {
         Uint16 opcode = code[pos];
         pos += 1 + g_opcodeTable[opcode].operandCount;
         if (opcode == op_RET)
            break;
      }
      return static_cast<Uint16>(pos);
   }

   /// the texts that the listings say, in the order a first compile adds them
   const std::vector<std::string> c_strings{ "pad", "hello" };

   Conv::ListingContext Context()
   {
      Conv::ListingContext context;
      context.strings = c_strings;
      return context;
   }

   /// the code of a listing compiled afresh, as spans in the order of the
   /// listing's functions (main first), each with its text
   Conv::PreviousCode SpansOf(const std::string& listing)
   {
      Conv::ListingProgram program = Conv::ParseListing(listing);
      Conv::PreviousCode previous;
      previous.code = Conv::CompileListing(program, Context()).code;
      Uint16 start = 0;
      for (const Conv::ListingFunction& function : program.functions)
      {
         Uint16 end = EndOfFunction(previous.code, start);
         previous.functions.push_back({ function.name, start, end, function.text });
         start = end;
      }
      EXPECT_EQ(previous.code.size(), start);
      return previous;
   }

   Conv::CompiledListing Linked(const std::string& listing, const Conv::PreviousCode& previous)
   {
      return Conv::CompileListing(Conv::ParseListing(listing), Context(), previous);
   }

   std::vector<Uint16> Words(const std::vector<Uint16>& code, size_t from, size_t to)
   {
      return std::vector<Uint16>(code.begin() + static_cast<long>(from), code.begin() + static_cast<long>(to));
   }

   const char* const c_listing =
      "void main()\n{\n   greet();\n   exit;\n}\n\n"
      "void pad()\n{\n   say(\"pad\");\n}\n\n"
      "void greet()\n{\n   say(\"hello\");\n}\n";

   TEST(ListingLinkerTest, AnUnchangedListingGivesThePreviousWords)
   {
      Conv::PreviousCode previous = SpansOf(c_listing);
      ASSERT_EQ(3u, previous.functions.size());

      Conv::CompiledListing linked = Linked(c_listing, previous);
      EXPECT_EQ(previous.code, linked.code);
      EXPECT_TRUE(linked.moved.empty());
   }

   TEST(ListingLinkerTest, KeptCallsFollowAFunctionThatMoved)
   {
      Conv::PreviousCode previous = SpansOf(c_listing);
      const Conv::PreviousCode::Function& greet = previous.functions[2];

      // pad grows by a say, three words (PUSHI, its operand, SAY_OP): greet moves, and main, kept, calls it there
      std::string edited = c_listing;
      edited.replace(edited.find("say(\"pad\");"), 11, "say(\"pad\");\n   say(\"more\");");
      Conv::CompiledListing linked = Linked(edited, previous);

      Uint16 newGreet = static_cast<Uint16>(greet.start + 3);
      ASSERT_EQ(previous.code.size() + 3, linked.code.size());
      EXPECT_EQ(std::vector<std::string>{ "function greet moved from " + Hex(greet.start) + " to " +
         Hex(newGreet) }, linked.moved);
      // the new text goes at the string block's end
      EXPECT_EQ((std::vector<std::string>{ "pad", "hello", "more" }), linked.strings);
      // greet's words are kept as they were
      EXPECT_EQ(Words(previous.code, greet.start, greet.end), Words(linked.code, newGreet, linked.code.size()));

      // main's words are kept, but for its CALL's operand
      std::vector<Uint16> main = Words(linked.code, 0, previous.functions[0].end);
      auto call = std::find(main.begin(), main.end(), static_cast<Uint16>(op_CALL));
      ASSERT_NE(main.end(), call);
      size_t operand = static_cast<size_t>(call - main.begin()) + 1;
      EXPECT_EQ(greet.start, previous.code[operand]);
      EXPECT_EQ(newGreet, main[operand]);
      main[operand] = greet.start;
      EXPECT_EQ(Words(previous.code, 0, previous.functions[0].end), main);
   }

   TEST(ListingLinkerTest, AFunctionTheListingLeavesOutKeepsItsWords)
   {
      Conv::PreviousCode previous = SpansOf(c_listing);
      // the listing printed no text for pad: the source cannot name it
      previous.functions[1].text.clear();
      std::string withoutPad = c_listing;
      size_t padAt = withoutPad.find("void pad()");
      withoutPad.erase(padAt, withoutPad.find("void greet()") - padAt);

      Conv::CompiledListing linked = Linked(withoutPad, previous);
      EXPECT_EQ(previous.code, linked.code);
      EXPECT_TRUE(linked.moved.empty());
   }

   TEST(ListingLinkerTest, AFunctionTheListingRemovedGoes)
   {
      Conv::PreviousCode previous = SpansOf(c_listing);
      std::string withoutPad = c_listing;
      size_t padAt = withoutPad.find("void pad()");
      withoutPad.erase(padAt, withoutPad.find("void greet()") - padAt);

      Conv::CompiledListing linked = Linked(withoutPad, previous);
      const Conv::PreviousCode::Function& pad = previous.functions[1];
      const Conv::PreviousCode::Function& greet = previous.functions[2];
      EXPECT_EQ(previous.code.size() - (pad.end - pad.start), linked.code.size());
      EXPECT_EQ((std::vector<std::string>{ "function pad at " + Hex(pad.start) + " is removed",
         "function greet moved from " + Hex(greet.start) + " to " + Hex(pad.start) }), linked.moved);
      EXPECT_EQ(Conv::RemovedFunctions(Conv::ParseListing(withoutPad), previous),
         std::vector<std::string>{ linked.moved.front() });
   }
} // unnamed namespace
