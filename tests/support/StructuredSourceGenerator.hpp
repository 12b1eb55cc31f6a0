#pragma once

#include <functional>
#include <string>
#include <vector>

namespace TestSupport
{
   /// Writes random conversation sources in the listing's C, with the habits
   /// of a person who writes C: the writer's own names for functions,
   /// parameters, locals and arrays; if, else if and else; while and
   /// do-while with break and continue; switch whose cases end in break or
   /// in a jump of their own, and whose last part may end without break;
   /// compound assignments, ++ and --; comments; a menu from an array that
   /// counts from 1.
   ///
   /// Every source compiles and ends: each loop counts up to a bound in a
   /// counter of its own, which it steps first, so that continue cannot
   /// skip the step; every local is set before it is read; no value is
   /// divided. What a source does follows from its text alone, so the
   /// interpreter of the tests can say what it plays.
   ///
   /// Its control flow is structured, so the listing of its compiled code
   /// must have the same structure. It avoids the shapes whose code is that
   /// of another structure too: a switch of one case (an if); an if on
   /// "x == N" whose part ends in a jump, followed by another "x == M" (a
   /// switch), so its ifs test with other comparisons than "=="; and a
   /// continue that nothing follows in its loop (no jump at all).
   ///
   /// The imports it uses are those of the code graph tests (babl_menu 2);
   /// it writes global_5 to global_9 of their 16 globals.
   class StructuredSourceGenerator
   {
   public:
      /// a choice below the limit, as the assembler program generator takes
      /// it: 0 always chooses the way that ends the source soonest
      typedef std::function<unsigned int(unsigned int limit)> Choose;

      explicit StructuredSourceGenerator(Choose choose);

      /// the source: its helper functions, then main
      std::string Generate();

   private:
      struct Helper
      {
         std::string name;
         std::vector<std::string> params;
      };

      void WriteFunction(const std::string& head, const std::vector<std::string>& params, bool isMain);
      void Block(unsigned int depth);
      void Statement(unsigned int depth);

      void Say();
      void Assign();
      void Menu(unsigned int depth);
      void CallHelper();
      void Call(const Helper& helper);
      void If(unsigned int depth);
      void While(unsigned int depth);
      void DoWhile(unsigned int depth);
      /// a loop's body, its counter's step first
      void LoopBody(const std::string& step, unsigned int depth);
      void Switch(const std::string& subject, const std::vector<unsigned int>& values, unsigned int depth);
      void LoopJump();

      /// a value: a number, a variable, or an operator over values
      std::string Value(unsigned int depth);
      /// a condition without "==": a comparison, a logical operator, a negation
      std::string Condition(unsigned int depth);
      /// a variable the function may read and write
      std::string Variable();

      /// a local of the function being written, declared at its start; a
      /// loop's counter and a menu's array and answer are no variable that
      /// other statements change
      std::string NewLocal(const std::string& stem, unsigned int arraySize = 0);
      std::string NewText();
      void Line(const std::string& text);

      Choose m_choose;
      std::string m_text;
      std::string m_indent;
      std::vector<Helper> m_helpers;
      /// the helpers that the function being written may call: those after it
      size_t m_callableFrom = 0;
      /// the declarations and plain variables of the function being written
      std::vector<std::string> m_declarations;
      std::vector<std::string> m_variables;
      unsigned int m_statements = 0;
      unsigned int m_names = 0;
      unsigned int m_texts = 0;
      /// loops around the statement being written, and whether the
      /// innermost structure that break would leave is a switch
      unsigned int m_loops = 0;
      bool m_inSwitch = false;
   };

} // namespace TestSupport
