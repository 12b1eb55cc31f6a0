#pragma once

#include "conv/ImportedItem.hpp"
#include "conv/ListingForms.hpp"

#include <SDL_stdinc.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Conv
{
   /// A place in a listing's text: line and column, both counted from 1.
   struct SourcePlace
   {
      unsigned int line = 0;
      unsigned int column = 0;
   };

   /// What the listing compiler expected at a place of the text.
   class ListingError : public std::runtime_error
   {
   public:
      ListingError(SourcePlace place, const std::string& expected)
         :std::runtime_error(expected), m_place(place)
      {
      }

      SourcePlace Place() const { return m_place; }

   private:
      SourcePlace m_place;
   };

   /// One expression of a listing, as its text reads.
   struct ListingExpression
   {
      enum Kind
      {
         number,   ///< a constant
         string,   ///< a string literal; number is its string number, or -1
         variable, ///< local_N, paramN, global_N or an imported global's name
         element,  ///< variable[index]
         unary,    ///< op applied to operands[0]
         binary,   ///< operands[0] op operands[1]
         call,     ///< name(operands...)
      };

      Kind kind = number;
      SourcePlace place;
      /// the name of a variable or a called function, or the string's text
      std::string text;
      /// the constant, or the number beside a string literal (-1 when none)
      long value = 0;
      /// the opcode of a unary or binary operator
      Uint16 opcode = 0;
      /// the operator's text was "!(...)": a negation of a whole condition
      bool negatedInParentheses = false;
      /// how many operators nest in the expression, itself included
      unsigned int depth = 0;
      std::vector<std::unique_ptr<ListingExpression>> operands;
   };

   /// One statement of a listing.
   struct ListingStatement
   {
      enum Kind
      {
         expression,   ///< an assignment (operands: target, value) or a call
         say,
         returnValue,  ///< "return value;"
         returnPlain,  ///< "return;"
         exitStatement,
         ifStatement,  ///< condition, body, elseBody; inverted for "if (!(...))"
         whileStatement,
         doWhile,
         switchStatement, ///< condition is the subject; cases hold the case bodies
         breakStatement,
         continueStatement,
         gotoStatement,  ///< label; with a condition: "if (condition) goto label;"
         label,          ///< "label:;" or "label:"
         instruction,    ///< a raw instruction line: opcode and operand text
         pushedValue,    ///< an "expression:" line: the value stays pushed
      };

      struct Case
      {
         SourcePlace place;
         bool isDefault = false;
         long value = 0;
         std::vector<std::unique_ptr<ListingStatement>> body;
      };

      Kind kind = expression;
      SourcePlace place;
      /// a while's closing brace: the line of its jump back
      SourcePlace closingPlace;
      std::unique_ptr<ListingExpression> target;    ///< an assignment's target
      std::unique_ptr<ListingExpression> value;     ///< an assignment's value, a call, a said text
      std::unique_ptr<ListingExpression> condition;
      bool inverted = false;
      /// the jump of "if (condition) JUMP;": goto or return
      ListingWord jump = ListingWord::gotoLabel;
      bool pushedAddress = false;     ///< "expression: ... (address-of)"
      std::vector<std::unique_ptr<ListingStatement>> body;
      std::vector<std::unique_ptr<ListingStatement>> elseBody;
      bool hasElse = false;
      std::vector<Case> cases;
      std::string labelName;
      /// a raw instruction's opcode and operand text
      Uint16 opcode = 0;
      std::string operand;
   };

   /// A parameter or a local of a function, as its declaration names it:
   /// by the listing's positional name (param2, local_3) or by the writer's
   /// own.
   struct ListingVariable
   {
      SourcePlace place;
      DataType type = dataTypeInt;
      std::string name;
      /// the count of elements of an array, counted from 1; 0 for a plain
      /// variable
      unsigned int arraySize = 0;
      bool isArray = false;
   };

   /// One function of a listing.
   struct ListingFunction
   {
      SourcePlace place;
      DataType returnType = dataTypeVoid;
      std::string name;
      /// the parameters, first first
      std::vector<ListingVariable> params;
      /// the locals the function declares, in the order of their declarations
      std::vector<ListingVariable> locals;
      std::vector<std::unique_ptr<ListingStatement>> body;
      /// where its closing brace stands: the line of its return at the end
      SourcePlace closingPlace;
      /// the function's text from its head to its closing line, as written:
      /// an unchanged function is recognised by it
      std::string text;
   };

   /// A whole listing: the conversation's functions in the listing's order.
   struct ListingProgram
   {
      std::vector<ListingFunction> functions;
      /// where the text ends
      SourcePlace end;
   };

} // namespace Conv
