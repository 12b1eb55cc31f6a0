/*
 * Builds the text of a random program in the conversation assembly, for tests, with every choice
 * taken from the injected Choose callback as a value from 0 to n-1. Generate makes up the helpers
 * first, then writes main and each helper through WriteFunction, which builds one function alone
 * in m_text and appends it to what came before. Inside a function, Block, Statement and the
 * statement writers recurse and emit lines through Line. Forward jumps are written as placeholders
 * and then resolved to statement-boundary labels once the function is complete. The statement
 * count and the label counter run on across functions, so labels stay unique and the size limit
 * holds for the whole program.
 */
#include "support/ConvProgramGenerator.hpp"

#include <utility>

namespace TestSupport
{
   namespace
   {
      /// the program's size: statements in all, and nesting
      const unsigned int c_maxStatements = 48;
      // Nesting stops at this depth, and Statement counts it in structures, not in blocks.
      const unsigned int c_maxDepth = 4;

      /// every function's locals: 1 to 7 plain values, 8 to 11 a menu's texts
      const unsigned int c_locals = 12;
      // The menu writers store the texts at offsets 1 to 3 of this local, with a 0 in the third
      // place.
      const unsigned int c_menuArray = 8;

      const char* const c_comparisons[] = { "TSTEQ", "TSTNE", "TSTLT", "TSTLE", "TSTGT", "TSTGE" };
      const char* const c_arithmetic[] = { "OPADD", "OPSUB", "OPMUL" };
   } // unnamed namespace

   ConvProgramGenerator::ConvProgramGenerator(Choose choose) :m_choose(std::move(choose))
   {
   }

   std::string ConvProgramGenerator::Generate()
   {
      // From 0 to 2 helpers, each with 0 or 1 parameters.
      unsigned int helpers = m_choose(3);
      for (unsigned int index = 0; index < helpers; ++index)
         m_helpers.push_back({ "helper" + std::to_string(index), m_choose(2) });

      WriteFunction({ "main", 0 }, true);
      // m_callableFrom points one past the helper being written, and CallHelper reads it to choose
      // only later helpers.
      for (m_callableFrom = 1; m_callableFrom <= m_helpers.size(); ++m_callableFrom)
         WriteFunction(m_helpers[m_callableFrom - 1], false);
      return m_text;
   }

   void ConvProgramGenerator::WriteFunction(const Function& function, bool isMain)
   {
      m_boundaries.clear();
      m_jumpPlaceholders.clear();
      m_functionEnd = function.name + "_end";

      std::string body;
      // The function is built in an empty m_text, so that the placeholder search further down only
      // finds this function's own jumps.
      std::swap(body, m_text);

      if (isMain)
         Line("main: START\n PUSHBP");
      else
         Line(function.name + ": PUSHBP");
      // The frame reserves c_locals slots above the base pointer.
      Line(" SPTOBP\n PUSHI " + std::to_string(c_locals) + "\n ADDSP");
      // the locals start as 0: what a run does then follows from the code
      // alone, not from what an earlier frame left on the stack
      for (unsigned int local = 1; local < c_locals; ++local)
         Line(" PUSHI_EFF " + std::to_string(local) + "\n PUSHI 0\n STO");
      // Block always runs at least one statement, and each statement adds a boundary, so
      // m_boundaries is never empty when the placeholders are resolved below.
      Block(0);
      Boundary();
      if (isMain)
         Line(" EXIT_OP");
      Line(m_functionEnd + ": BPTOSP\n POPBP\n RET");

      // the random jumps go to the function's statement boundaries
      for (size_t index = 0; index < m_jumpPlaceholders.size(); ++index)
      {
         const std::string& placeholder = m_jumpPlaceholders[index];
         const std::string& target = m_boundaries[m_choose(static_cast<unsigned int>(m_boundaries.size()))];
         // The placeholders end with '@', so "@jump1@" cannot match inside "@jump10@".
         size_t at = m_text.find(placeholder);
         if (at != std::string::npos)
            m_text.replace(at, placeholder.size(), target);
      }

      body += m_text;
      m_text = std::move(body);
   }

   // m_statements is never reset, so once the program reaches c_maxStatements each block holds one
   // statement and nothing nests, which ends the recursion.
   void ConvProgramGenerator::Block(unsigned int depth)
   {
      // at least one statement a block, so that every structure has a body
      do
         Statement(depth);
      while (m_statements < c_maxStatements && m_choose(4) != 0);
   }

   void ConvProgramGenerator::Statement(unsigned int depth)
   {
      ++m_statements;
      Boundary();

      bool nest = depth < c_maxDepth && m_statements < c_maxStatements;
      // Choices 0 to 8 are plain statements and 9 to 14 are structures. For example, 13 or 14
      // falls to the default and gives a Switch, and If has two of the six structure slots.
      switch (m_choose(nest ? 15 : 9))
      {
      case 0: Say(); break;
      case 1: Assign(); break;
      case 2: CallRandom(); break;
      case 3: CallHelper(); break;
      case 4: Jump(); break;
      case 5: ConditionalJump(); break;
      case 6: Menu(); break;
      case 7: DroppedValue(); break;
      case 8: Return(); break;
      case 9: case 10: If(depth + 1); break;
      case 11: While(depth + 1); break;
      case 12: DoWhile(depth + 1); break;
      default: Switch(depth + 1); break;
      }
   }

   void ConvProgramGenerator::DroppedValue()
   {
      // a value, or a call's result, that nothing takes
      if (m_choose(2) == 0)
         Value(1);
      else
         Condition(0);
      Line(" POP");
   }

   void ConvProgramGenerator::Return()
   {
      // the frame taken down before the function's end
      Line(" BPTOSP\n POPBP\n RET");
   }

   void ConvProgramGenerator::Say()
   {
      Line(" PUSHI " + std::to_string(1 + m_choose(19)) + "\n SAY_OP");
   }

   void ConvProgramGenerator::Assign()
   {
      // a local, a private global or the imported one
      unsigned int kind = m_choose(3);
      if (kind == 0)
         Line(" PUSHI_EFF " + std::to_string(1 + m_choose(7)));
      else
         Line(" PUSHI " + std::to_string(kind == 1 ? 3 : 4 + m_choose(12)));
      Value(1);
      Line(" STO");
   }

   void ConvProgramGenerator::Menu()
   {
      // local_1 = babl_menu(local_8) over two answers
      for (unsigned int index = 1; index <= 3; ++index)
      {
         std::string text = index < 3 ? std::to_string(1 + m_choose(19)) : "0";
         Line(" PUSHI " + std::to_string(index) + "\n PUSHI_EFF " + std::to_string(c_menuArray) +
            "\n OFFSET\n PUSHI " + text + "\n STO");
      }
      // The address of local_1 is pushed first and stays below the call's arguments. After the two
      // POPs, PUSH_REG and STO store the call's result into local_1.
      Line(" PUSHI_EFF 1\n PUSHI_EFF " + std::to_string(c_menuArray) +
         "\n PUSHI 1\n CALLI 2\n POP\n POP\n PUSH_REG\n STO");
   }

   void ConvProgramGenerator::CallRandom()
   {
      // a constant into local_3, which the call reads
      if (m_choose(2) == 0)
         Line(" PUSHI_EFF 3\n PUSHI " + std::to_string(m_choose(9)) + "\n STO");
      Line(" PUSHI_EFF 3\n PUSHI 1\n CALLI 4\n POP\n POP");
   }

   void ConvProgramGenerator::CallHelper()
   {
      // a helper calls only the helpers after it, so that no call recurses
      if (m_callableFrom >= m_helpers.size())
      {
         Say();
         return;
      }

      // For example, with 2 helpers, helper0 is written with m_callableFrom 1 and can only call
      // helper1.
      unsigned int callable = static_cast<unsigned int>(m_helpers.size() - m_callableFrom);
      const Function& helper = m_helpers[m_callableFrom + m_choose(callable)];
      for (unsigned int index = 0; index < helper.params; ++index)
         Line(" PUSHI_EFF " + std::to_string(1 + m_choose(7)));
      Line(" CALL " + helper.name);
      for (unsigned int index = 0; index < helper.params; ++index)
         Line(" POP");
   }

   void ConvProgramGenerator::If(unsigned int depth)
   {
      std::string elseLabel = NewLabel();
      std::string endLabel = NewLabel();
      Condition(0);
      Line(" BEQ " + elseLabel);
      Block(depth);
      bool withElse = m_choose(2) != 0;
      if (withElse)
         Line(" BRA " + endLabel);
      // Without an else, both labels follow one another and BEQ skips just the one block.
      Line(elseLabel + ":");
      if (withElse)
         Block(depth);
      Line(endLabel + ":");
   }

   void ConvProgramGenerator::While(unsigned int depth)
   {
      std::string top = NewLabel();
      std::string out = NewLabel();
      Line(top + ":");
      Condition(0);
      Line(" BEQ " + out);
      Block(depth);
      Line(" BRA " + top + "\n" + out + ":");
   }

   void ConvProgramGenerator::DoWhile(unsigned int depth)
   {
      std::string top = NewLabel();
      std::string out = NewLabel();
      Line(top + ":");
      Block(depth);
      Condition(0);
      Line(" BEQ " + out + "\n JMP " + top + "\n" + out + ":");
   }

   void ConvProgramGenerator::Switch(unsigned int depth)
   {
      // the cases compare local_1, a menu's answer, with 1, 2, ...
      // A case may fall through: it runs on into the next case's code,
      // past that case's comparison, or into the default's
      std::string end = NewLabel();
      unsigned int cases = 1 + m_choose(3);
      std::string body;
      for (unsigned int value = 1; value <= cases; ++value)
      {
         std::string next = NewLabel();
         Line(" PUSHI_EFF 1\n FETCHM\n PUSHI " + std::to_string(value) + "\n TSTEQ\n BEQ " + next);
         // A fall-through label from the previous case goes after this comparison, so a jump to it
         // enters this case's block without testing local_1.
         if (!body.empty())
            Line(body + ":");
         Block(depth);
         // The last case never falls through. It jumps to the end two times in three, and
         // otherwise runs on into the default block, if one is written, or reaches the end label.
         // For example, with 2 cases, case 1 might end with JMP l7, and l7 then stands after case
         // 2's BEQ.
         body = value < cases && m_choose(3) == 0 ? NewLabel() : std::string();
         if (!body.empty())
            Line(" JMP " + body);
         else if (value < cases || m_choose(3) != 0)
            Line(" JMP " + end);
         Line(next + ":");
      }
      if (m_choose(2) != 0)
         Block(depth);
      Line(end + ":");
   }

   void ConvProgramGenerator::Jump()
   {
      // to a statement boundary, or the function's end
      if (m_choose(4) == 0)
      {
         Line(" JMP " + m_functionEnd);
         return;
      }
      // The index makes each placeholder unique within the function. WriteFunction clears the
      // list, so a new function starts again at "@jump0@".
      std::string placeholder = "@jump" + std::to_string(m_jumpPlaceholders.size()) + "@";
      m_jumpPlaceholders.push_back(placeholder);
      Line(std::string(m_choose(2) == 0 ? " JMP " : " BRA ") + placeholder);
   }

   void ConvProgramGenerator::ConditionalJump()
   {
      // The placeholder is recorded before Condition runs, which adds no placeholders of its own,
      // so the index stays matched to this jump.
      std::string placeholder = "@jump" + std::to_string(m_jumpPlaceholders.size()) + "@";
      m_jumpPlaceholders.push_back(placeholder);
      Condition(0);
      Line(std::string(m_choose(2) == 0 ? " BEQ " : " BNE ") + placeholder);
   }

   void ConvProgramGenerator::Value(unsigned int depth)
   {
      // At depth 3 only the leaf choices 0 to 2 remain, so the arithmetic and negation cases
      // recurse at most twice beneath depth 1.
      switch (depth < 3 ? m_choose(5) : m_choose(3))
      {
      case 0:
         Line(" PUSHI " + std::to_string(m_choose(10)));
         break;
      case 1:
         Line(" PUSHI_EFF " + std::to_string(1 + m_choose(7)) + "\n FETCHM");
         break;
      case 2:
         Line(" PUSHI " + std::to_string(m_choose(2) == 0 ? 3 : 4 + m_choose(12)) + "\n FETCHM");
         break;
      case 3:
         Value(depth + 1);
         Value(depth + 1);
         Line(std::string(" ") + c_arithmetic[m_choose(3)]);
         break;
      default:
         Value(depth + 1);
         Line(m_choose(2) == 0 ? " OPNEG" : " OPNOT");
         break;
      }
   }

   void ConvProgramGenerator::Condition(unsigned int depth)
   {
      // From depth 2 only a plain value or a comparison can be chosen. Case 0 starts Value at
      // depth 2, so it can still produce one arithmetic step.
      switch (depth < 2 ? m_choose(5) : m_choose(2))
      {
      case 0:
         Value(2);
         break;
      case 1:
         Value(1);
         Value(1);
         Line(std::string(" ") + c_comparisons[m_choose(6)]);
         break;
      case 2:
         Condition(depth + 1);
         Condition(depth + 1);
         Line(m_choose(2) == 0 ? " OPAND" : " OPOR");
         break;
      case 3:
         Condition(depth + 1);
         Line(" OPNOT");
         break;
      default:
         Line(" PUSHI_EFF 3\n PUSHI 1\n CALLI 4\n POP\n POP\n PUSH_REG");
         break;
      }
   }

   std::string ConvProgramGenerator::NewLabel()
   {
      // m_labelCount runs on across functions, so every label in the program text is distinct.
      return "l" + std::to_string(m_labelCount++);
   }

   void ConvProgramGenerator::Boundary()
   {
      std::string label = NewLabel();
      m_boundaries.push_back(label);
      Line(label + ":");
   }

   void ConvProgramGenerator::Line(const std::string& text)
   {
      // The text may hold several instructions separated by '\n', and each call ends the last of
      // them.
      m_text += text;
      m_text += '\n';
   }

} // namespace TestSupport
