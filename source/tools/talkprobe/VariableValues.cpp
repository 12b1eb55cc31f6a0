/*
 * Resolves a name typed at the prompt to a variable of the function where the machine stands, then
 * reads its word off the machine's stack. A function with listing syntax is searched through its
 * ListingScope; without one, only the conversation's globals are searched. After either search
 * fails, the positional local_N and paramN names are tried. A name the function assigns texts to
 * is shown as a string. A position past the stack yields a message instead of a read.
 */
#include "tools/talkprobe/VariableValues.hpp"
#include "conv/ListingNames.hpp"
#include "conv/ListingScope.hpp"

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>

namespace Talkprobe
{
   namespace
   {
      /// a variable found, with what its value is read as
      struct FoundVariable
      {
         Conv::ScopeVariable variable;
         // By default a value is shown as a bare number; only dataTypeString adds its text.
         DataType type = dataTypeInt;
      };

      /// the declared type of a parameter or local of the function
      DataType DeclaredType(const Conv::ListingFunction* syntax, const std::string& name)
      {
         if (syntax == nullptr)
            return dataTypeInt;
         // Parameters are searched before locals, so the first declaration with the name gives the
         // type.
         for (const auto* list : { &syntax->params, &syntax->locals })
         {
            for (const Conv::ListingVariable& variable : *list)
            {
               if (variable.name == name)
                  return variable.type;
            }
         }
         return dataTypeInt;
      }

      std::optional<FoundVariable> FindDeclared(const ConversationText& text, const TextFunction* function,
         const std::string& name)
      {
         const Conv::ListingContext& context = text.Context();
         FoundVariable found;
         try
         {
            if (function != nullptr && function->syntax != nullptr)
            {
               std::set<std::string> functions;
               for (const TextFunction& each : text.Functions())
                  functions.insert(each.name);
               Conv::ListingScope scope(*function->syntax, context, functions);
               if (std::optional<Conv::ScopeVariable> variable = scope.Find(name, {}))
               {
                  found.variable = *variable;
                  found.type = DeclaredType(function->syntax, name);
                  // For a global, an imported global's declared type replaces the listing's. The
                  // loop does not stop at a match, so the last match in the map wins.
                  for (const auto& [position, item] : context.importedGlobals)
                  {
                     if (variable->kind == Conv::ScopeVariable::global && item.name == name)
                        found.type = item.dataType;
                  }
                  return found;
               }
            }
            else if (std::optional<Uint16> global = Conv::ListingScope::FindGlobal(name, context, {}))
            {
               found.variable.kind = Conv::ScopeVariable::global;
               found.variable.index = *global;
               for (const auto& [position, item] : context.importedGlobals)
               {
                  if (item.name == name)
                     found.type = item.dataType;
               }
               return found;
            }
         }
         catch (const Conv::ListingError&)
         {
            // global_N past the conversation's globals, or a text whose
            // names cannot be read: only the positional names below are
            return std::nullopt;
         }

         // the positional names of what the text does not declare
         if (std::optional<unsigned int> slot = Conv::ListingNames::LocalSlot(name))
         {
            found.variable.kind = Conv::ScopeVariable::local;
            found.variable.index = static_cast<Uint16>(*slot);
            return found;
         }
         if (std::optional<unsigned int> number = Conv::ListingNames::ParamNumber(name))
         {
            found.variable.kind = Conv::ScopeVariable::param;
            found.variable.index = static_cast<Uint16>(*number);
            return found;
         }
         return std::nullopt;
      }

      /// the variable of the name where the function runs; a text where
      /// the function assigns texts to it
      std::optional<FoundVariable> Find(const ConversationText& text, const TextFunction* function,
         const std::string& name)
      {
         std::optional<FoundVariable> found = FindDeclared(text, function, name);
         // Assigning texts marks the variable as a string even where it was found only by its
         // positional name.
         if (found.has_value() && function != nullptr && function->textVariables.contains(name))
            found->type = dataTypeString;
         return found;
      }

      /// the stack position of the variable's value, its element (from 1)
      /// where one is given; none where it lies outside the stack
      std::optional<Uint16> PositionOf(const Conv::ScopeVariable& variable, unsigned int element,
         const Conv::CodeVM& machine)
      {
         const Conv::ConvStack& stack = machine.GetStack();
         long position = 0;
         switch (variable.kind)
         {
         case Conv::ScopeVariable::local:
            // A local lies above the base pointer: base pointer 10 and index 2 give position 12.
            position = long(machine.GetBasePointer()) + variable.index;
            break;
         case Conv::ScopeVariable::global:
            position = variable.index;
            break;
         case Conv::ScopeVariable::param:
         {
            // a parameter's word below the base pointer holds its value's address
            long address = long(machine.GetBasePointer()) - 1 - variable.index;
            if (address < 0 || address >= long(stack.Size()))
               return std::nullopt;
            position = stack.At(static_cast<Uint16>(address));
            break;
         }
         }
         if (element != 0)
            position += long(element) - 1;
         // The check comes after the element's offset, so an element past the stack is refused as
         // well.
         if (position < 0 || position >= long(stack.Size()))
            return std::nullopt;
         return static_cast<Uint16>(position);
      }

      /// the value, with its text where it is one; in an array of texts
      /// (a menu's answers) 0 is the end of the list, no text
      std::string ValueText(Uint16 value, DataType type, bool inArray, const ConversationText& text)
      {
         std::string shown = std::to_string(value);
         // The value must index the text's strings: value 3 shows as 3 followed by the fourth
         // string in quotes.
         if (type == dataTypeString && value < text.Strings().size() && !(inArray && value == 0))
            shown += " \"" + text.Strings()[value] + "\"";
         return shown;
      }

      /// "NAME[K]" split into the name and K; K is 0 for a plain name
      bool SplitElement(const std::string& written, std::string& name, unsigned int& element)
      {
         // "local_2[3]" gives "local_2" and 3. "x[]", "x[0]", "x[3]y" and "x[3][4]" are refused.
         // At most five digits are taken, so the number always fits.
         size_t open = written.find('[');
         name = written.substr(0, open);
         element = 0;
         if (open == std::string::npos)
            return true;
         std::string digits = written.substr(open + 1);
         if (digits.size() < 2 || digits.back() != ']')
            return false;
         digits.pop_back();
         if (digits.size() > 5 || !std::all_of(digits.begin(), digits.end(),
            [](unsigned char ch) { return std::isdigit(ch) != 0; }))
            return false;
         element = static_cast<unsigned int>(std::stoul(digits));
         return element != 0;
      }

      std::string PrintFound(const FoundVariable& found, const std::string& shownName, unsigned int element,
         const ConversationText& text, const Conv::CodeVM& machine)
      {
         std::optional<Uint16> position = PositionOf(found.variable, element, machine);
         if (!position.has_value())
            return shownName + " lies outside the stack here";
         return shownName + " = " + ValueText(machine.GetStack().At(*position), found.type,
            found.variable.isArray, text);
      }
   } // unnamed namespace

   std::string PrintVariable(const ConversationText& text, const Conv::CodeVM& machine, const std::string& written)
   {
      std::string name;
      unsigned int element = 0;
      if (!SplitElement(written, name, element))
         return "print: \"" + written + "\" is no variable (an element is NAME[K], K from 1)";

      // The function may be null where the instruction pointer lies outside every function of the
      // text. Find then looks only among globals and positional names.
      std::optional<FoundVariable> found = Find(text, text.FunctionAt(machine.GetInstructionPointer()), name);
      if (!found.has_value())
         return "print: no variable \"" + name + "\" here";
      // Only arrays have their bounds checked. For a plain variable, the element just offsets from
      // its position, limited by the stack alone.
      if (element != 0 && found->variable.isArray && element > found->variable.arraySize)
         return "print: " + name + " has the elements 1 to " + std::to_string(found->variable.arraySize);
      // A whole array is listed as "x = { 1, 2, 0 }", with "?" for any element outside the stack.
      if (element == 0 && found->variable.isArray)
      {
         std::string values;
         for (unsigned int each = 1; each <= found->variable.arraySize; ++each)
         {
            std::optional<Uint16> position = PositionOf(found->variable, each, machine);
            values += (each == 1 ? " " : ", ") +
               (position ? ValueText(machine.GetStack().At(*position), found->type, true, text) : "?");
         }
         return written + " = {" + values + " }";
      }
      return PrintFound(*found, written, element, text, machine);
   }

   std::vector<std::string> PrintLocals(const ConversationText& text, const Conv::CodeVM& machine)
   {
      std::vector<std::string> lines;
      const TextFunction* function = text.FunctionAt(machine.GetInstructionPointer());
      // Without a function or its syntax there are no declarations to list, so the result is
      // empty.
      if (function == nullptr || function->syntax == nullptr)
         return lines;
      // the listing declares an array's first slot also as a plain local
      std::set<std::string> shown;
      for (const auto* list : { &function->syntax->params, &function->syntax->locals })
      {
         for (const Conv::ListingVariable& variable : *list)
         {
            // Each name is printed once, parameters first, so an array's first slot is not listed
            // again as a plain local.
            if (shown.insert(variable.name).second)
               lines.push_back(PrintVariable(text, machine, variable.name));
         }
      }
      return lines;
   }

} // namespace Talkprobe
