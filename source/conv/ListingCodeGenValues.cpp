// The expressions of a listing's statements into code: the value an
// expression pushes, the address of a variable or an element, and a call
// with its arguments.
#include "conv/ListingCodeGen.hpp"
#include "conv/CodeGraph.hpp"
#include "conv/ListingNames.hpp"
#include "conv/Opcodes.hpp"

#include <algorithm>

namespace Conv
{
   Uint16 ListingCodeGen::Number(long value, SourcePlace place) const
   {
      // Only 0..65535 fits a code word: 65535 becomes 0xFFFF, while -1 and 65536 both throw.
      if (value < 0 || value > 0xFFFF)
         throw ListingError(place, "a number from 0 to 65535");
      return static_cast<Uint16>(value);
   }

   /// the string's number in the block: the one beside it when the
   /// block holds the text there, else the first that holds it, else
   /// a new one at the block's end
   Uint16 ListingCodeGen::StringNumber(const ListingExpression& expression)
   {
      if (expression.kind != ListingExpression::string)
         throw ListingError(expression.place, "a text in quotes");

      const std::string& text = expression.text;
      // The expression's value is used as a hint for the text's position. It counts only when it
      // is in range and the block holds the same text there. With value 3 and m_strings[3] equal
      // to the text, the result is 3 even if an earlier copy sits at 1.
      if (expression.value >= 0 && static_cast<size_t>(expression.value) < m_strings.size() &&
         m_strings[static_cast<size_t>(expression.value)] == text)
      {
         return static_cast<Uint16>(expression.value);
      }
      auto found = std::find(m_strings.begin(), m_strings.end(), text);
      if (found != m_strings.end())
         return static_cast<Uint16>(found - m_strings.begin());
      // The cap keeps every new number within a Uint16: a block of 0xFFFE texts takes one more at
      // 0xFFFE, and then it is full.
      if (m_strings.size() >= 0xFFFF)
         throw ListingError(expression.place, "room for another text in the string block");
      m_strings.push_back(text);
      return static_cast<Uint16>(m_strings.size() - 1);
   }

   Uint16 ListingCodeGen::ImportId(const std::string& name, SourcePlace place) const
   {
      // The map is walked in key order, so if two imports share a name, the one with the lowest id
      // is returned.
      for (const auto& [id, item] : m_context.importedFunctions)
      {
         if (item.name == name)
            return id;
      }
      throw ListingError(place, "a function the conversation imports, not \"" + name + "\"");
   }

   std::string ListingCodeGen::FunctionLabel(const std::string& name, SourcePlace place) const
   {
      // Only the listing's own functions pass this check. For a function named talk, the label the
      // CALL names is "@function talk".
      if (m_functions.count(name) == 0)
         throw ListingError(place, "a function of the conversation or one it imports, not \"" + name + "\"");
      return "@function " + name;
   }

   /// the variable a name stands for in the function being compiled
   ScopeVariable ListingCodeGen::Variable(const std::string& name, SourcePlace place) const
   {
      // m_scope must hold a value here. If the scope does not know the name, a name in the
      // local-slot form gets the narrower message about an undeclared local.
      if (std::optional<ScopeVariable> found = m_scope->Find(name, place))
         return *found;
      if (ListingNames::LocalSlot(name).has_value())
         throw ListingError(place, "a local that the function declares, not " + name);
      throw ListingError(place, "a variable: a local or a parameter of the function, global_N or an imported "
         "global, not \"" + name + "\"");
   }

   /// pushes the address of a variable or an element
   void ListingCodeGen::Address(const ListingExpression& expression)
   {
      if (expression.kind == ListingExpression::element)
      {
         const ListingExpression& base = *expression.operands[0];
         const ListingExpression& index = *expression.operands[1];
         ScopeVariable array = Variable(base.text, base.place);
         // arrays count their elements from 1, as the game does
         if (array.isArray && index.kind == ListingExpression::number &&
            (index.value < 1 || index.value > static_cast<long>(array.arraySize)))
         {
            throw ListingError(index.place, "an element from 1 to " + std::to_string(array.arraySize) + " of " +
               base.text + ", not " + std::to_string(index.value));
         }
         // The index goes on the stack before the array's base. A local's base is frame-relative
         // through PUSHI_EFF and a global's is absolute through PUSHI. A parameter cannot serve as
         // an array.
         Operand(index);
         if (array.kind == ScopeVariable::local)
            m_emitter.Op(op_PUSHI_EFF, array.index);
         else if (array.kind == ScopeVariable::global)
            m_emitter.Op(op_PUSHI, array.index);
         else
            throw ListingError(base.place, "an array: a local or a global, not the parameter \"" + base.text + "\"");
         m_emitter.Op(op_OFFSET);
         return;
      }
      if (expression.kind != ListingExpression::variable)
         throw ListingError(expression.place, "a variable");

      ScopeVariable variable = Variable(expression.text, expression.place);
      switch (variable.kind)
      {
      case ScopeVariable::local:
         m_emitter.Op(op_PUSHI_EFF, variable.index);
         break;
      case ScopeVariable::param:
         // parameters lie below the base pointer and hold addresses
         m_emitter.Op(op_PUSHI_EFF, static_cast<Uint16>(~variable.index));
         m_emitter.Op(op_FETCHM);
         break;
      case ScopeVariable::global:
         m_emitter.Op(op_PUSHI, variable.index);
         break;
      }
   }

   /// pushes the value of an expression
   void ListingCodeGen::Value(const ListingExpression& expression)
   {
      // Each case leaves exactly one word on the stack. Operands are pushed left to right before
      // the operator's own opcode. A call passes usesResult so that its returned value is the word
      // left.
      switch (expression.kind)
      {
      case ListingExpression::number:
         m_emitter.Op(op_PUSHI, Number(expression.value, expression.place));
         break;
      case ListingExpression::string:
         m_emitter.Op(op_PUSHI, StringNumber(expression));
         break;
      case ListingExpression::variable:
      case ListingExpression::element:
         Address(expression);
         m_emitter.Op(op_FETCHM);
         break;
      case ListingExpression::unary:
         Operand(*expression.operands[0]);
         m_emitter.Op(expression.opcode);
         break;
      case ListingExpression::binary:
         Operand(*expression.operands[0]);
         Operand(*expression.operands[1]);
         m_emitter.Op(expression.opcode);
         break;
      case ListingExpression::call:
         Call(expression, true);
         break;
      }
   }

   /// an operator's operand: a value, but no text
   void ListingCodeGen::Operand(const ListingExpression& expression)
   {
      // A text is refused only as an operator's operand. Value itself accepts a text and pushes
      // its number in the string block.
      if (expression.kind == ListingExpression::string)
         throw ListingError(expression.place, "a number, not a text");
      Value(expression);
   }

   void ListingCodeGen::Call(const ListingExpression& call, bool usesResult)
   {
      if (call.kind != ListingExpression::call)
         throw ListingError(call.place, "a call");

      const std::string& name = call.text;
      // Any name the listing does not define is taken for an import.
      bool isImport = m_functions.count(name) == 0;
      size_t count = call.operands.size();
      if (isImport)
      {
         auto types = g_mapIntrinsicParamTypes.find(name);
         // The argument count is checked only for names in g_mapIntrinsicParamTypes. Other imports
         // take any count, once they are found among the conversation's imports.
         if (types != g_mapIntrinsicParamTypes.end() && types->second.size() != count)
         {
            throw ListingError(call.place, std::to_string(types->second.size()) + " arguments for " + name +
               ", not " + std::to_string(count));
         }
         bool imported = std::any_of(m_context.importedFunctions.begin(), m_context.importedFunctions.end(),
            [&name](const auto& import) { return import.second.name == name; });
         if (!imported)
            throw ListingError(call.place, "a function of the conversation or one it imports, not \"" + name + "\"");
      }
      else if (m_functions.at(name)->params.size() > count)
      {
         // the head names the parameters the function reads; a call
         // may pass more, which the function leaves alone
         throw ListingError(call.place, std::to_string(m_functions.at(name)->params.size()) + " arguments for " +
            name + ", not " + std::to_string(count));
      }

      // arguments are addresses; a constant goes into a local of its
      // own first, which the call is given
      std::vector<Uint16> temporaries(count, 0);
      // Each constant is stored into its own temporary local before any argument address is
      // pushed, so the stores never sit between the pushes. For f(5, x, "hi"), 5 goes to t0 and
      // the text's number to t1. Then the addresses of t1, x and t0 are pushed, in that order.
      for (size_t index = 0; index < count; ++index)
      {
         const ListingExpression& argument = *call.operands[index];
         if (argument.kind != ListingExpression::number && argument.kind != ListingExpression::string)
            continue;
         Uint16 local = Temporary(argument.place);
         temporaries[index] = local;
         m_emitter.Op(op_PUSHI_EFF, local);
         m_emitter.Op(op_PUSHI, argument.kind == ListingExpression::string ? StringNumber(argument) :
            Number(argument.value, argument.place));
         m_emitter.Op(op_STO);
      }

      // the first argument is pushed last
      for (size_t index = count; index-- > 0;)
      {
         const ListingExpression& argument = *call.operands[index];
         if (argument.kind == ListingExpression::number || argument.kind == ListingExpression::string)
            m_emitter.Op(op_PUSHI_EFF, temporaries[index]);
         else
            Address(argument);
      }

      // An import also gets the argument count pushed above the addresses, then CALLI with its id.
      // count grows by one so that the count word is popped too: two arguments give three POPs.
      if (isImport)
      {
         m_emitter.Op(op_PUSHI, static_cast<Uint16>(count));
         m_emitter.Op(op_CALLI, ImportId(name, call.place));
         ++count;
      }
      else
         m_emitter.Jump(op_CALL, FunctionLabel(name, call.place), call.place);

      // The caller pops its own arguments after the call returns. A listing function's call pops
      // exactly one word for each argument.
      for (size_t index = 0; index < count; ++index)
         m_emitter.Op(op_POP);
      // PUSH_REG puts the returned value on the stack. A call used as a statement passes false and
      // leaves nothing.
      if (usesResult)
         m_emitter.Op(op_PUSH_REG);
   }

   Uint16 ListingCodeGen::Temporary(SourcePlace place)
   {
      // Temporaries are numbered upward from m_firstTemporary within a statement.
      // m_temporariesUsed keeps the largest count any statement needed. With m_firstTemporary 10,
      // the third constant of a statement gets local 12 and the count becomes 3.
      long number = m_firstTemporary + static_cast<long>(m_temporariesInStatement);
      // Numbers above 32767 are refused, so at most slot 0x7FFF is ever handed out.
      if (number > 0x7FFF)
         throw ListingError(place, "a local below 32768 for the constant");
      ++m_temporariesInStatement;
      m_temporariesUsed = std::max(m_temporariesUsed, m_temporariesInStatement);
      return static_cast<Uint16>(number);
   }

} // namespace Conv
