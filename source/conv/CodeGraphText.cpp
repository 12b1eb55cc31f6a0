// Texts of graph items and the names of functions at known code positions.
#include "conv/CodeGraph.hpp"
#include "conv/ListingNames.hpp"
#include "conv/Disassembly.hpp"
#include "conv/Opcodes.hpp"
#include "base/Assert.hpp"
#include "base/StringFunctions.hpp"

using Conv::CodeGraph;

namespace
{
   struct KnownFunction
   {
      Uint16 pos;
      const char* name;
   };

   /// functions that sit at the same positions in the conversations of both
   /// games
   const KnownFunction c_knownFunctions[] =
   {
      { 0x0012, "set_global_and_exit" },
      { 0x0020, "is_npc_not_attacking" },
      { 0x0063, "set_npc_attitude_upset_flee_player_and_exit" },
      { 0x0081, "target_player_and_exit" },
      { 0x008B, "target_player_and_exit" },
      { 0x00B1, "set_npc_attitude_and_exit" },
      { 0x00C2, "set_npc_attitude_mellow_and_exit" },
      { 0x00D1, "set_npc_attitude_upset_and_exit" },
      { 0x00E0, "set_global_and_exit2" },
      { 0x00EA, "get_game_time" },
      { 0x0106, "subtract_and_check_game_time" },
      { 0x018F, "subtract_and_compare_game_times" },
      { 0x029D, "start" },
   };
} // unnamed namespace

// Table positions come first, so a position in the table never reaches ListingNames::Function:
// 0x029D gives "start", while 0x0300 falls through. Both 0x0081 and 0x008B give the same name.
std::string CodeGraph::GetFunctionName(Uint16 pos)
{
   for (const KnownFunction& known : c_knownFunctions)
   {
      if (known.pos == pos)
         return known.name;
   }

   return ListingNames::Function(pos);
}

// Builds one line of text for a graph item according to its type; processed operator and
// expression items get a "   // " prefix, so they read as comments in the listing.
std::string CodeGraph::FormatItem(const GraphItem& item) const
{
   switch (item.m_type)
   {
   case typeOpcode:
      return FormatInstructionLine(item.m_pos, item.opcode_data.opcode, item.opcode_data.arg,
         item.m_processed, item.opcode_data.jump_target);

   case typeFuncStart:
      return "function start";

   case typeFuncEnd:
      return "function end";

   case typeOperator:
   {
      const GraphItem::OperatorData& data = item.operator_data;
      std::string text = item.m_processed ? "   // " : "";
      text += "operator ";
      text += IsValidOpcode(data.op) ? g_opcodeTable[data.op].mnemonic : "???";
      // An operator that needs 2 expressions and yields one reads ", needs 2 expressions, yields
      // an expression;".
      text += Base::String::Format(", needs %u expressions, yields %s expression;",
         static_cast<unsigned int>(data.numNeededExpressions),
         data.returnsExpression ? "an" : "no");
      if (data.swapArgs)
         text += " swaps args;";
      text += Base::String::Format(" level=%d", static_cast<int>(data.level));
      return text;
   }

   case typeStatement:
      return item.statement_data.statement;

   case typeExpression:
   {
      const GraphItem::ExpressionData& data = item.expression_data;
      std::string text = item.m_processed ? "   // " : "";
      // An expression reads its mark, then its text, then whether it stands for an address or a
      // value.
      text += ListingNames::c_expressionMark + data.expression;
      text += data.isAddress ? " (address-of)" : " (value-of)";
      text += Base::String::Format("; level=%d", static_cast<int>(data.level));
      return text;
   }

   default:
      // A type with no case here asserts, and an empty text is returned if execution goes on.
      GxAssert(false);
      return std::string();
   }
}
