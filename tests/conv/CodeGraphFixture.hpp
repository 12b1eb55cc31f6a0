#pragma once

#include "conv/CodeGraph.hpp"
#include "conv/ListingCompiler.hpp"
#include "base/Exception.hpp"
#include "gamekit/Assembler.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace CodeGraphTesting
{
   /// import ids of the intrinsic functions the test conversations call
   enum ImportId : Uint16
   {
      importLength = 0,
      importCompare = 1,
      importBablMenu = 2,
      importBablFmenu = 3,
      importRandom = 4,
   };

   /// imported global at memory index 3
   const Uint16 c_importedGlobalIndex = 3;

   inline std::map<Uint16, ImportedItem> ImportedFunctions()
   {
      return {
         { importLength, { dataTypeInt, "length" } },
         { importCompare, { dataTypeInt, "compare" } },
         { importBablMenu, { dataTypeInt, "babl_menu" } },
         { importBablFmenu, { dataTypeInt, "babl_fmenu" } },
         { importRandom, { dataTypeInt, "random" } },
      };
   }

   /// string n reads "sN"; string 1 holds a line feed
   inline std::vector<std::string> TestStrings()
   {
      std::vector<std::string> strings;
      for (int n = 0; n < 20; ++n)
         strings.push_back("s" + std::to_string(n));
      strings[1] = "Hello\nworld";
      return strings;
   }

   /// the code with the test imports and 16 reserved globals
   inline Conv::LoadedConversation TestConversation(const std::vector<Uint16>& code)
   {
      Conv::LoadedConversation conversation;
      conversation.code = code;
      conversation.globalsReserved = 16;
      conversation.importedFunctions = ImportedFunctions();
      conversation.importedGlobals = { { c_importedGlobalIndex, { dataTypeInt, "game_mins" } } };
      return conversation;
   }

   /// the assembled code with the test imports and 16 reserved globals
   inline Conv::LoadedConversation TestConversation(const std::string& source)
   {
      return TestConversation(GameKit::AssembleConvCode(source));
   }

   /// what a listing of the test conversations compiles against: their
   /// imports, globals and strings
   inline Conv::ListingContext TestListingContext()
   {
      return Conv::ListingContextOf(TestConversation(std::vector<Uint16>()), TestStrings());
   }

   /// the listing of compiled code, with the strings it compiled to
   inline std::string DecompiledListing(const std::vector<Uint16>& code, const std::vector<std::string>& strings)
   {
      Conv::CodeGraph graph(TestConversation(code), strings);
      graph.Decompile();
      return "; conversation for Test (1)\n\n" + graph.ListingText(false);
   }

   /// The same sequence of choices for the same seed on every machine, for
   /// the program generators; each test draws its seeds from a stream of its
   /// own, so that two tests of one seed try other programs.
   inline std::function<unsigned int(unsigned int)> SeededChoices(unsigned int seed, unsigned int stream)
   {
      auto state = std::make_shared<unsigned int>(seed * 2654435761u + stream);
      return [state](unsigned int limit)
      {
         *state ^= *state << 13;
         *state ^= *state >> 17;
         *state ^= *state << 5;
         return *state % limit;
      };
   }

   /// a graph of the assembled code with the test strings and imports and
   /// 16 reserved globals
   inline std::unique_ptr<Conv::CodeGraph> MakeGraph(const std::string& source,
      Conv::TraceSink trace = {})
   {
      return std::make_unique<Conv::CodeGraph>(TestConversation(source), TestStrings(), std::move(trace));
   }

   /// a graph of the code alone: no strings, imports or globals
   inline Conv::CodeGraph MakeBareGraph(const std::vector<Uint16>& code)
   {
      Conv::LoadedConversation conversation;
      conversation.code = code;
      return Conv::CodeGraph(conversation, {});
   }

   /// a trace sink that appends the texts to the string
   inline Conv::TraceSink Into(std::string& trace)
   {
      return [&trace](const std::string& text) { trace += text; };
   }

   /// main with 12 locals around the body: START at 0, PUSHBP at 1
   inline std::string MainFunction(const std::string& body)
   {
      return "main: START\n PUSHBP\n SPTOBP\n PUSHI 12\n ADDSP\n" + body +
         "\nmain_end: BPTOSP\n POPBP\n RET\n";
   }

   /// a function at the label with the body, without START
   inline std::string Function(const std::string& label, const std::string& body,
      unsigned int numLocals = 0)
   {
      return label + ": PUSHBP\n SPTOBP\n PUSHI " + std::to_string(numLocals) + "\n ADDSP\n" +
         body + "\n BPTOSP\n POPBP\n RET\n";
   }

   /// the report of the failed check the analysis ended with; empty when the
   /// analysis went through
   inline std::string DecompileFailure(Conv::CodeGraph& graph)
   {
      std::string report;
      try
      {
         graph.Decompile();
      }
      catch (const Base::RuntimeException& ex)
      {
         report = ex.what();
      }
      return report;
   }

   /// a statement of the function frame: the head, "{" and the declarations
   /// (all at the function's start position), "} // end-function" and the
   /// empty line after it
   inline bool IsFunctionFrame(const Conv::CodeGraph& graph, const Conv::GraphItem& item)
   {
      if (item.m_type != Conv::typeStatement)
         return false;

      const std::string& text = item.statement_data.statement;
      if (text == "} // end-function" || text.empty())
         return true;

      for (const auto& entry : graph.Functions())
      {
         if (entry.second.start_pos == item.m_pos)
            return true;
      }
      return false;
   }

   /// the texts of the unprocessed statements and expressions of the function
   /// bodies, in list order, joined by " | "
   inline std::string SourceTexts(const Conv::CodeGraph& graph)
   {
      std::string result;
      for (const Conv::GraphItem& item : graph.Items())
      {
         if (item.m_processed || IsFunctionFrame(graph, item))
            continue;

         std::string text;
         if (item.m_type == Conv::typeStatement)
            text = item.statement_data.statement;
         else if (item.m_type == Conv::typeExpression)
            text = item.expression_data.expression;
         else
            continue;

         if (!result.empty())
            result += " | ";
         result += text;
      }
      return result;
   }

   /// the first item with the type and text (label for function items,
   /// statement or expression text otherwise)
   inline const Conv::GraphItem* FindItem(const Conv::CodeGraph& graph, Conv::GraphItemType type,
      const std::string& text)
   {
      for (const Conv::GraphItem& item : graph.Items())
      {
         if (item.m_type != type)
            continue;
         if ((type == Conv::typeFuncStart || type == Conv::typeFuncEnd) && item.m_labelName == text)
            return &item;
         if (type == Conv::typeStatement && item.statement_data.statement == text)
            return &item;
         if (type == Conv::typeExpression && item.expression_data.expression == text)
            return &item;
      }
      return nullptr;
   }

} // namespace CodeGraphTesting
