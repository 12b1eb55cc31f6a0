// The line tables of the large game's conversations: the decompiler's
// listing of each, and the listing compiled again as a source. Every code
// position that the listing prints belongs to exactly one of its lines, and
// every statement line covers at least one position.

#include "conv/CodeGraph.hpp"
#include "conv/LineTable.hpp"
#include "conv/ListingCompiler.hpp"
#include "conv/ListingParser.hpp"
#include "conv/Opcodes.hpp"
#include "conv/SlotListing.hpp"
#include "gamekit/ConvSource.hpp"
#include "gamekit/ConvWriter.hpp"
#include "tools/makegame/LargeGame.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
   DataType TypeOf(Uint16 writerType)
   {
      switch (writerType)
      {
      case GameKit::ConvWriter::c_typeInt: return dataTypeInt;
      case GameKit::ConvWriter::c_typeString: return dataTypeString;
      default: return dataTypeVoid;
      }
   }

   struct LargeConversation
   {
      Conv::LoadedConversation conversation;
      std::vector<std::string> strings;
   };

   LargeConversation ReadSlot(Uint16 slot)
   {
      GameKit::ConvSourceTranslator translator([](const std::string&) -> std::string { return ""; });
      GameKit::ConversationSource source =
         translator.Translate(MakeGame::LargeGame::GenerateSource(slot), "large", slot);

      LargeConversation large;
      large.conversation.slot = slot;
      large.conversation.code = source.m_conv.m_code;
      large.conversation.globalsReserved = source.m_conv.m_globalsReserved;
      for (const GameKit::ConvWriter::Import& import : source.m_conv.m_imports)
      {
         auto& imports = import.kind == GameKit::ConvWriter::c_kindFunction ? large.conversation.importedFunctions
            : large.conversation.importedGlobals;
         imports[import.id] = { TypeOf(import.dataType), import.name };
      }
      large.strings = source.m_strings;
      return large;
   }

   /// A line that is a statement: it says what code does. The braces, the
   /// declarations, labels, "case", "default", "do {", "} else {" and the
   /// closing lines of an if or a switch are not; neither are the empty line
   /// and the comment lines of the disassembly.
   bool IsStatementLine(std::string text)
   {
      text.erase(0, text.find_first_not_of(' '));
      if (text.empty() || text.starts_with("//") || text == "{" || text == "do {" || text == "} else {" ||
         text.starts_with("case ") || text == "default:" || text == "} // end-if" || text == "} // end-switch" ||
         text.ends_with(":;") || text.ends_with(":"))
      {
         return false;
      }
      for (const char* type : { "int ", "string " })
      {
         if (text.starts_with(type) && text.find('(') == std::string::npos)
            return false;
      }
      return true;
   }

   /// the instruction starts of the code from position 0 on
   std::vector<Uint32> InstructionStarts(const std::vector<Uint16>& code)
   {
      std::vector<Uint32> starts;
      for (Uint32 position = 0; position < code.size();)
      {
         starts.push_back(position);
         position += std::max(1u, InstructionLength(code[position]));
      }
      return starts;
   }

   /// every statement line covers a position, and each line's ranges give
   /// back the line; the report of what does not hold
   std::string CheckLines(const Conv::LineTable& table)
   {
      std::string report;
      for (unsigned int line = 1; line <= table.LineCount(); ++line)
      {
         const std::vector<Conv::CodeRange>& ranges = table.RangesOf(line);
         if (IsStatementLine(table.LineText(line)) && ranges.empty())
            report += "no code: " + std::to_string(line) + ": " + table.LineText(line) + "\n";
         for (const Conv::CodeRange& range : ranges)
         {
            for (Uint32 position = range.begin; position < range.end; ++position)
            {
               if (table.LineAt(position) != line)
                  report += "position " + std::to_string(position) + " is not of line " + std::to_string(line) + "\n";
            }
         }
      }
      return report;
   }

   /// the positions of the analysed functions (the listing prints their
   /// statements) that belong to no line
   std::string CheckPositions(const Conv::CodeGraph& graph, const std::vector<Uint16>& code,
      const Conv::LineTable& table)
   {
      std::string report;
      for (const auto& [name, function] : graph.Functions())
      {
         if (graph.AnalysedFunctions().count(function.start_pos) == 0)
            continue;
         // the function's code, its closing BPTOSP, POPBP and RET included
         Uint32 end = std::min<Uint32>(Uint32(function.end_pos) + 3, Uint32(code.size()));
         for (Uint32 position : InstructionStarts(code))
         {
            if (position >= function.start_pos && position < end && !table.LineAt(position).has_value())
               report += name + ": position " + std::to_string(position) + " has no line\n";
         }
      }
      return report;
   }
} // unnamed namespace

TEST(ListingLineTableTest, EveryPositionOfTheLargeGameBelongsToOneLineOfItsListing)
{
   for (Uint16 slot = 0; slot < MakeGame::LargeGame::c_slotCount; ++slot)
   {
      SCOPED_TRACE("slot " + std::to_string(slot));
      LargeConversation large = ReadSlot(slot);
      Conv::CodeGraph graph(large.conversation, large.strings);
      graph.Decompile();

      for (bool showDisasm : { false, true })
      {
         Conv::LineTable table;
         std::string listing = graph.ListingText(showDisasm, &table);
         // the table changes nothing of the listing
         ASSERT_EQ(graph.ListingText(showDisasm), listing);
         ASSERT_EQ("", CheckLines(table)) << listing;
         ASSERT_EQ("", CheckPositions(graph, large.conversation.code, table)) << listing;
      }
   }
}

TEST(ListingLineTableTest, EveryPositionOfACompiledSourceBelongsToOneOfItsLines)
{
   for (Uint16 slot = 0; slot < MakeGame::LargeGame::c_slotCount; slot = Uint16(slot + 7))
   {
      SCOPED_TRACE("slot " + std::to_string(slot));
      LargeConversation large = ReadSlot(slot);
      Conv::CodeGraph graph(large.conversation, large.strings);
      graph.Decompile();
      std::string source = graph.ListingText(false);

      Conv::CompiledListing compiled = Conv::CompileListing(Conv::ParseListing(source),
         Conv::ListingContextOf(large.conversation, large.strings));
      compiled.lines.SetText(source);
      ASSERT_EQ("", CheckLines(compiled.lines)) << source;
      for (Uint32 position : InstructionStarts(compiled.code))
      {
         std::optional<unsigned int> line = compiled.lines.LineAt(position);
         ASSERT_TRUE(line.has_value()) << "position " << position << "\n" << source;
         // the line says what its code does: never a brace, label or comment alone
         EXPECT_TRUE(IsStatementLine(compiled.lines.LineText(*line)) ||
            compiled.lines.LineText(*line).find("case ") != std::string::npos)
            << position << ": " << compiled.lines.LineText(*line);
      }
   }
}

TEST(ListingLineTableTest, TheSlotsListingIsNumberedAsTheDecompiledFileIs)
{
   for (Uint16 slot = 0; slot < MakeGame::LargeGame::c_slotCount; slot = Uint16(slot + 5))
   {
      SCOPED_TRACE("slot " + std::to_string(slot));
      LargeConversation large = ReadSlot(slot);
      std::unique_ptr<Conv::CodeGraph> graph;
      std::string note;
      Conv::LineTable lines;
      std::string text = Conv::SlotListingText(large.conversation, "Partner", large.strings, {}, note, graph, &lines);
      // the table changes nothing of the text that decompile writes
      std::unique_ptr<Conv::CodeGraph> plainGraph;
      ASSERT_EQ(Conv::SlotListingText(large.conversation, "Partner", large.strings, {}, note, plainGraph), text);
      // the head line and the empty line under it stand for no code
      EXPECT_TRUE(lines.RangesOf(1).empty() && lines.RangesOf(2).empty()) << text;

      Conv::LineTable graphLines;
      graph->ListingText(false, &graphLines);
      std::istringstream file(text);
      std::vector<std::string> fileLines;
      for (std::string line; std::getline(file, line);)
         fileLines.push_back(line);
      ASSERT_EQ("; conversation for Partner (" + std::to_string(slot) + ")", lines.LineText(1));
      for (Uint32 position : InstructionStarts(large.conversation.code))
      {
         std::optional<unsigned int> line = lines.LineAt(position);
         // the head line and the empty line under it come before the graph's listing
         ASSERT_EQ(graphLines.LineAt(position).has_value(), line.has_value()) << position;
         if (!line.has_value())
            continue;
         ASSERT_EQ(*graphLines.LineAt(position) + 2, *line) << position;
         ASSERT_LE(*line, fileLines.size());
         EXPECT_EQ(fileLines[*line - 1], lines.LineText(*line)) << position;
      }
   }
}
