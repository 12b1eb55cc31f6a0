#pragma once

#include "conv/ImportedItem.hpp"

#include <SDL_stdinc.h>

#include <set>
#include <optional>
#include <string>
#include <vector>

namespace Conv
{
   /// Kind of a code graph item.
   enum GraphItemType : Uint32
   {
      typeOpcode = 0,     ///< one instruction of the code
      typeFuncStart = 1,  ///< start of a function; carries the function name as label
      typeFuncEnd = 2,    ///< end of a function (placed before its BPTOSP)
      typeOperator = 3,   ///< an operator that still waits for its operand expressions
      typeStatement = 4,  ///< one line of output text
      typeExpression = 5, ///< an expression text
   };

   /// The part a statement line plays in a control structure. The control
   /// structure passes read them to check that a new structure nests in the
   /// ones already found, and that a line placed in front of another at the
   /// same code position means what the code does there.
   enum StatementRole : Uint8
   {
      roleNone,     ///< a plain statement or a label
      roleOpen,     ///< "switch (...) {", "while (...) {", "if (...) {", "do {"
      roleClose,    ///< the closing line of a structure
      /// "case N:", in front of the comparison; the case's code follows it
      roleCase,
      /// "default:", in front of the default's first instruction
      roleDefault,
      /// "} else {" of the plain form, in front of the else part's first
      /// instruction; running into it from the then part goes to the if's end
      roleElse,
      /// "} else {" of the inverted form, in front of the jump over the part
      /// that follows it, which goes to the if's end
      roleElseJump,
   };

   /// The operator level of an expression without operator (a constant, a
   /// variable, a call) or one in parentheses: it never needs parentheses.
   const Uint32 c_atomLevel = 255;

   /// The most operators an expression nests, one in the other. Code may
   /// push values as deep as its words allow; an operator that would nest
   /// deeper stays an instruction, so that the listing's text and whatever
   /// reads it back (the listing's parser, which nests fewer than 500 parts)
   /// never go deeper than this.
   const Uint32 c_maxExpressionDepth = 64;

   /// One item of the code graph. All parts exist in every item; only the part
   /// of the item's kind is read.
   struct GraphItem
   {
      GraphItemType m_type = typeOpcode;

      /// code position (word index) the item belongs to
      Uint16 m_pos = 0;

      /// function name for a function start item, else the label that jumps
      /// and calls use to name this position
      std::string m_labelName;

      /// number of branches and calls that target this item
      Uint32 m_xrefCount = 0;

      /// folded into other items; no longer printed as source
      bool m_processed = false;

      struct OpcodeData
      {
         Uint16 opcode = 0;
         /// operand word; 0 for opcodes without operand
         Uint16 arg = 0;
         /// name of the branch target, or of the imported function for CALLI
         std::string jump_target;
         /// resolved target position of a branch or CALL
         Uint16 jump_target_pos = 0;
      } opcode_data;

      struct StatementData
      {
         /// output line without indentation
         std::string statement;
         int indent_change_before = 0;
         int indent_change_after = 0;
         /// the line's part in a control structure
         StatementRole role = roleNone;
         /// an assignment "local_N = V;": the local's frame slot, -1 for any
         /// other line; and V where it is a constant that the code pushes
         int assignedLocal = -1;
         std::optional<Uint16> assignedConstant;
      } statement_data;

      struct OperatorData
      {
         Uint16 op = 0;
         /// call target of a call operator
         Uint16 op_arg = 0;
         Uint16 numNeededExpressions = 0;
         std::vector<DataType> expressionTypes;
         bool returnsExpression = false;
         DataType returnedType = dataTypeVoid;
         bool swapArgs = false;
         Uint32 level = 255;
      } operator_data;

      struct ExpressionData
      {
         std::string expression;
         bool isAddress = false;
         /// a bare immediate from PUSHI, so that it can later be read as a
         /// global's address or a string number
         bool is_pushi_imm = false;
         Uint16 pushi_imm_value = 0;
         /// level of the text's outermost operator
         Uint32 level = c_atomLevel;
         /// operators nested in the text, the outermost one included
         Uint32 depth = 0;
         /// the local the text names by its frame slot: its value, its
         /// address, or an element of the array that starts at it; -1 for
         /// any other text
         int local = -1;
         /// the text is an element of an array, "base[index]"
         bool isElement = false;
      } expression_data;
   };

   /// A local array seen in a function.
   struct ArrayInfo
   {
      /// local number where the array starts
      Uint16 local_start = 0;
      /// the largest constant element index seen for it
      Uint32 total_size = 0;
   };

   /// What the analysis knows of one function.
   struct FunctionInfo
   {
      std::string name;
      /// position of the function start item
      Uint16 start_pos = 0;
      /// position of the function's BPTOSP (its end item has the same position)
      Uint16 end_pos = 0;
      DataType return_type = dataTypeVoid;
      /// one per parameter, parameter 1 first
      std::vector<DataType> param_types;
      /// indexed by local number; dataTypeUnknown marks a local not declared
      std::vector<DataType> locals_types;
      /// indexed by local number: how often the code names the local
      std::vector<unsigned int> local_references;
      std::vector<ArrayInfo> array_info;
      /// names of the functions that call this one
      std::set<std::string> callers;
   };

   /// A loop found by its backward jump.
   struct LoopInfo
   {
      /// position of the loop's backward jump
      Uint16 jump_pos = 0;
      /// position the backward jump returns to
      Uint16 start_pos = 0;
      /// a while loop, whose backward jump goes to its condition; else a
      /// do-while, whose backward jump goes to its first statement
      bool is_while = true;
      /// where "continue" goes: the condition's first instruction
      Uint16 continue_pos = 0;
      /// where "break" goes: the first instruction after the loop
      Uint16 exit_pos = 0;

      bool operator<(const LoopInfo& other) const
      {
         if (start_pos != other.start_pos)
            return start_pos < other.start_pos;
         return jump_pos < other.jump_pos;
      }
   };

} // namespace Conv
