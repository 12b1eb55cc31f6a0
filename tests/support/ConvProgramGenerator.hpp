#pragma once

#include <functional>
#include <string>
#include <vector>

namespace TestSupport
{
   /// Writes random conversation programs in the data kit's assembler: the
   /// structures the game's compiler emits (if, if/else, while, do-while,
   /// switch over a menu's answer, calls, menus) nested at random, with
   /// random jumps added to statement boundaries of the same function,
   /// backward and forward, conditional and not. Code shaped by hand is
   /// among them: values pushed and dropped, cases that run on into the
   /// next case's code, returns before a function's end.
   ///
   /// Every program is valid for the machine: each statement leaves the
   /// stack as it found it, every import and string exists, every jump
   /// lands on an instruction, and every local is set before it is read. A
   /// program need not end: a jump may make an endless loop.
   ///
   /// The imports and strings it uses are those of the code graph tests:
   /// functions length 0, compare 1, babl_menu 2, babl_fmenu 3, random 4;
   /// the imported global at 3 of 16 globals; strings 1 to 19.
   class ConvProgramGenerator
   {
   public:
      /// a choice below the limit (which is at least 1); where the choices
      /// come from decides the program: a seeded sequence, or a fuzzer's
      /// input, which answers 0 once it is used up, and 0 always chooses
      /// the way that ends the program soonest
      typedef std::function<unsigned int(unsigned int limit)> Choose;

      explicit ConvProgramGenerator(Choose choose);

      /// the program's assembler text: main at position 0 and its helpers
      std::string Generate();

   private:
      struct Function
      {
         std::string name;
         unsigned int params = 0;
      };

      void WriteFunction(const Function& function, bool isMain);
      void Block(unsigned int depth);
      void Statement(unsigned int depth);

      void Say();
      void Assign();
      void Menu();
      void CallRandom();
      void CallHelper();
      void If(unsigned int depth);
      void While(unsigned int depth);
      void DoWhile(unsigned int depth);
      void Switch(unsigned int depth);
      void Jump();
      void ConditionalJump();
      void DroppedValue();
      void Return();

      /// an expression pushing one value
      void Value(unsigned int depth);
      /// a condition: a value, a comparison, a logical operator, a call
      void Condition(unsigned int depth);

      /// a new label name, unique in the program
      std::string NewLabel();
      /// the label of a statement boundary, to which the random jumps go
      void Boundary();
      void Line(const std::string& text);

      Choose m_choose;
      std::string m_text;
      unsigned int m_labelCount = 0;
      unsigned int m_statements = 0;
      std::vector<Function> m_helpers;
      /// the statement boundaries of the function being written, and the
      /// jumps that go to one of them, by placeholder
      std::vector<std::string> m_boundaries;
      std::vector<std::string> m_jumpPlaceholders;
      std::string m_functionEnd;
      /// the first helper that the function being written may call
      size_t m_callableFrom = 0;
   };

} // namespace TestSupport
