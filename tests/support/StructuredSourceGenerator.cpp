/*
 * Builds a random C conversation source one statement at a time. Generate picks the helpers,
 * writes them from last to first, then writes main. For each function, WriteFunction writes the
 * body into m_text first and adds the head and the collected declarations afterwards. Block and
 * Statement recurse, bounded by a nesting depth and by one statement count for the whole source.
 * m_loops and m_inSwitch track what break and continue would leave, so every jump written stays
 * valid.
 */
#include "support/StructuredSourceGenerator.hpp"

#include <utility>

namespace TestSupport
{
   namespace
   {
      /// the source's size: statements in all, and nesting
      const unsigned int c_maxStatements = 40;
      const unsigned int c_maxDepth = 4;

      /// the comparisons an if or a loop tests with; "==" is the switch's
      const char* const c_comparisons[] = { "<", "<=", ">", ">=", "!=" };
      const char* const c_arithmetic[] = { "+", "-", "*" };
      const char* const c_compound[] = { "+=", "-=", "*=" };
   } // unnamed namespace

   StructuredSourceGenerator::StructuredSourceGenerator(Choose choose) :m_choose(std::move(choose))
   {
   }

   std::string StructuredSourceGenerator::Generate()
   {
      // From 0 to 2 helpers. The first is named greet and the second count_1, and each takes 0 to
      // 2 parameters named amount_1 and amount_2.
      unsigned int helpers = m_choose(3);
      for (unsigned int index = 0; index < helpers; ++index)
      {
         Helper helper;
         helper.name = index == 0 ? "greet" : "count_" + std::to_string(index);
         for (unsigned int param = m_choose(3); param > 0; --param)
            helper.params.push_back("amount_" + std::to_string(helper.params.size() + 1));
         m_helpers.push_back(helper);
      }

      // a helper calls only the helpers after it, so no call goes round
      Line("/* written by the structured source generator */");
      // The condition index-- > 0 counts down without wrapping. With two helpers, count_1 is
      // written first and then greet, so a callee's text always stands above its callers.
      for (size_t index = m_helpers.size(); index-- > 0;)
      {
         // With two helpers, count_1 gets 2, which leaves it nothing to call, and greet gets 1,
         // which lets it call count_1.
         m_callableFrom = index + 1;
         std::string head = "void " + m_helpers[index].name + "(";
         for (size_t param = 0; param < m_helpers[index].params.size(); ++param)
            head += (param == 0 ? "int " : ", int ") + m_helpers[index].params[param];
         WriteFunction(head + ")", m_helpers[index].params, false);
      }
      m_callableFrom = 0;
      WriteFunction("void main()", {}, true);
      return m_text;
   }

   void StructuredSourceGenerator::WriteFunction(const std::string& head, const std::vector<std::string>& params,
      bool isMain)
   {
      // Only the parameters carry over into the new function's variables, so no function reads
      // another function's locals.
      m_declarations.clear();
      m_variables = params;
      m_indent = "   ";

      std::string outer;
      // The body goes into an empty m_text so that NewLocal can gather declarations as it is
      // written. The outer text comes back at 466.
      std::swap(outer, m_text);
      // every plain local starts with a value of its own
      for (unsigned int count = 1 + m_choose(3); count > 0; --count)
      {
         // At least one local is always added, so Variable's choice always has a limit of at least
         // 1.
         m_variables.push_back(NewLocal("value"));
         Line(m_variables.back() + " = " + std::to_string(m_choose(6)) + ";");
      }
      // main calls every helper, so that the listing prints them all
      for (size_t index = 0; isMain && index < m_helpers.size(); ++index)
         Call(m_helpers[index]);
      Block(0);
      // Only main may end with exit, and does so half of the time.
      if (isMain && m_choose(2) == 1)
         Line("exit;");
      std::string body;
      std::swap(body, m_text);
      m_text = std::move(outer);

      Line("");
      // The head and braces start at column 0. Declarations carry their own three spaces, and the
      // body was already indented as it was written.
      m_indent.clear();
      Line(head);
      Line("{");
      for (const std::string& declaration : m_declarations)
         Line("   " + declaration);
      m_text += body;
      Line("}");
   }

   void StructuredSourceGenerator::Block(unsigned int depth)
   {
      // at least one statement, so that no part is empty
      do
         Statement(depth);
      while (m_statements < c_maxStatements && m_choose(3) != 0);
   }

   void StructuredSourceGenerator::Statement(unsigned int depth)
   {
      ++m_statements;
      // m_statements is never reset, so the limit of 40 spans the whole source. Past the limit or
      // at depth 4, only the first four simple statements can be chosen, and Block still writes
      // one of them.
      bool nest = depth < c_maxDepth && m_statements < c_maxStatements;
      switch (m_choose(nest ? 10 : 4))
      {
      case 0: Say(); break;
      case 1: Assign(); break;
      case 2: CallHelper(); break;
      case 3: LoopJump(); break;
      case 4: case 5: If(depth + 1); break;
      case 6: While(depth + 1); break;
      case 7: DoWhile(depth + 1); break;
      case 8: Menu(depth + 1); break;
      default:
      {
         std::string subject = Variable();
         // Case values 0, then 1 to 3, then 4 to 6, so they are distinct and ascending, with at
         // least three cases.
         Switch(subject, { 0, 1 + m_choose(3), 4 + m_choose(3) }, depth + 1);
         break;
      }
      }
   }

   void StructuredSourceGenerator::Say()
   {
      Line("say(\"" + NewText() + "\");");
   }

   void StructuredSourceGenerator::Assign()
   {
      // One time in four the target is a global from global_5 to global_9.
      std::string target = m_choose(4) == 0 ? "global_" + std::to_string(5 + m_choose(5)) : Variable();
      switch (m_choose(5))
      {
      case 0: Line(target + " = " + Value(0) + ";"); break;
      // Value(1) allows only one operator level, since its operands at depth 2 are plain numbers
      // or variables.
      case 1: Line(target + " " + c_compound[m_choose(3)] + " " + Value(1) + ";"); break;
      case 2: Line(target + (m_choose(2) == 0 ? "++;" : "--;")); break;
      case 3: Line((m_choose(2) == 0 ? "++" : "--") + target + ";"); break;
      default: Line(target + " = " + target + " + 1; // counted by hand"); break;
      }
   }

   void StructuredSourceGenerator::Menu(unsigned int depth)
   {
      // answers counted from 1, ended by 0, and a switch over the answer
      unsigned int answers = 2 + m_choose(2);
      std::string menu = NewLocal("menu", answers + 1);
      std::string answer = NewLocal("answer");
      for (unsigned int index = 1; index <= answers; ++index)
         Line(menu + "[" + std::to_string(index) + "] = \"" + NewText() + "\";");
      // The entry after the last answer is 0; the answers themselves sit at 1 to answers.
      Line(menu + "[" + std::to_string(answers + 1) + "] = 0;");
      Line(answer + " = babl_menu(" + menu + ");");
      std::vector<unsigned int> values;
      for (unsigned int index = 1; index <= answers; ++index)
         values.push_back(index);
      // The cases are exactly the answer numbers, so every answer the menu offers has its own
      // case.
      Switch(answer, values, depth);
   }

   void StructuredSourceGenerator::CallHelper()
   {
      // The last helper written has nothing after it, so it writes a say instead of a call.
      if (m_callableFrom >= m_helpers.size())
      {
         Say();
         return;
      }
      // Picks any helper from m_callableFrom to the end.
      Call(m_helpers[m_callableFrom + m_choose(static_cast<unsigned int>(m_helpers.size() - m_callableFrom))]);
   }

   void StructuredSourceGenerator::Call(const Helper& helper)
   {
      std::string call = helper.name + "(";
      // Each argument is either a number from 0 to 4 or one of the function's variables.
      for (size_t index = 0; index < helper.params.size(); ++index)
         call += (index == 0 ? "" : ", ") + (m_choose(2) == 0 ? std::to_string(m_choose(5)) : Variable());
      Line(call + ");");
   }

   void StructuredSourceGenerator::If(unsigned int depth)
   {
      Line("if (" + Condition(0) + ") {");
      m_indent += "   ";
      Block(depth);
      // Each nesting level adds three spaces, and the same three are removed after its block.
      m_indent.resize(m_indent.size() - 3);
      // From 0 to 2 else ifs, each with a block at the same depth.
      for (unsigned int elseIfs = m_choose(3); elseIfs > 0; --elseIfs)
      {
         Line("} else if (" + Condition(0) + ") {");
         m_indent += "   ";
         Block(depth);
         m_indent.resize(m_indent.size() - 3);
      }
      if (m_choose(2) == 1)
      {
         Line("} else {");
         m_indent += "   ";
         Block(depth);
         m_indent.resize(m_indent.size() - 3);
      }
      Line("}");
   }

   void StructuredSourceGenerator::While(unsigned int depth)
   {
      // The counter comes from NewLocal and is never added to m_variables, so no other statement
      // changes it. The bound of 1 to 3 ends the loop after that many rounds.
      std::string counter = NewLocal("round");
      Line(counter + " = 0;");
      Line("while (" + counter + " < " + std::to_string(1 + m_choose(3)) + ") {");
      LoopBody(counter + "++;", depth);
      Line("}");
   }

   void StructuredSourceGenerator::LoopBody(const std::string& step, unsigned int depth)
   {
      // the counter steps first, so that continue cannot skip its step
      m_indent += "   ";
      Line(step);
      // Inside the loop body, break and continue refer to this loop, not to an enclosing switch.
      // The earlier state is restored when the body ends.
      bool inSwitch = std::exchange(m_inSwitch, false);
      ++m_loops;
      Block(depth);
      --m_loops;
      m_inSwitch = inSwitch;
      m_indent.resize(m_indent.size() - 3);
   }

   void StructuredSourceGenerator::DoWhile(unsigned int depth)
   {
      std::string counter = NewLocal("turn");
      Line(counter + " = 0;");
      Line("do {");
      LoopBody(counter + " += 1;", depth);
      Line("} while (" + counter + " < " + std::to_string(1 + m_choose(3)) + ");");
   }

   void StructuredSourceGenerator::Switch(const std::string& subject, const std::vector<unsigned int>& values,
      unsigned int depth)
   {
      Line("switch (" + subject + ") {");
      // Marks that LoopJump inside the cases may write only continue.
      bool inSwitch = std::exchange(m_inSwitch, true);
      // Without a default, the last case may also take choice 4 and write nothing. For values {1,
      // 2} without a default, case 2 chooses among 5 outcomes; with a default, every case chooses
      // among 4.
      bool withDefault = m_choose(2) == 1;
      for (size_t index = 0; index < values.size(); ++index)
      {
         Line("case " + std::to_string(values[index]) + ":");
         m_indent += "   ";
         Block(depth);
         // a case ends in break or in a jump of its own; the last part of
         // the switch may end without either
         bool last = index + 1 == values.size() && !withDefault;
         switch (m_choose(last ? 5 : 4))
         {
         case 0: case 1: Line("break;"); break;
         case 2: Line("return;"); break;
         // A continue is written only inside some loop; otherwise the case ends with exit.
         case 3: Line(m_loops != 0 ? "continue;" : "exit;"); break;
         default: break;
         }
         m_indent.resize(m_indent.size() - 3);
      }
      if (withDefault)
      {
         Line("default:");
         m_indent += "   ";
         Block(depth);
         m_indent.resize(m_indent.size() - 3);
      }
      m_inSwitch = inSwitch;
      Line("}");
   }

   void StructuredSourceGenerator::LoopJump()
   {
      // break in a switch leaves the switch, so only continue is a loop's there
      if (m_loops == 0)
      {
         Say();
         return;
      }
      // Inside a switch the jump is always continue; elsewhere it is continue or break, each half
      // of the time.
      std::string jump = m_inSwitch || m_choose(2) == 0 ? "continue;" : "break;";
      Line("if (" + Condition(0) + ") {");
      Line("   " + jump);
      Line("}");
      // a statement after it: a continue at the end of a loop's body goes to
      // where running on goes, and its code is that of no jump at all
      Say();
   }

   std::string StructuredSourceGenerator::Value(unsigned int depth)
   {
      // From depth 2 on, only a number from 0 to 8 or a variable is chosen, so the recursion stops
      // there.
      switch (depth < 2 ? m_choose(4) : m_choose(2))
      {
      case 0: return std::to_string(m_choose(9));
      case 1: return Variable();
      case 2: return Value(depth + 1) + " " + c_arithmetic[m_choose(3)] + " " + Value(depth + 1);
      default: return "(" + Value(depth + 1) + " " + c_arithmetic[m_choose(3)] + " " + Value(depth + 1) + ")";
      }
   }

   std::string StructuredSourceGenerator::Condition(unsigned int depth)
   {
      // At depth 1 the result is always a plain comparison, so nesting goes at most one level
      // deep, for example (a < 3) && (b != 2) or !(a > 1).
      switch (depth < 1 ? m_choose(4) : 0)
      {
      case 0: case 1: return Variable() + " " + c_comparisons[m_choose(5)] + " " + std::to_string(m_choose(6));
      case 2: return "(" + Condition(depth + 1) + ") " + (m_choose(2) == 0 ? "&&" : "||") + " (" + Condition(depth + 1) +
         ")";
      default: return "!(" + Condition(depth + 1) + ")";
      }
   }

   std::string StructuredSourceGenerator::Variable()
   {
      return m_variables[m_choose(static_cast<unsigned int>(m_variables.size()))];
   }

   std::string StructuredSourceGenerator::NewLocal(const std::string& stem, unsigned int arraySize)
   {
      // m_names counts across the whole source, so names like value_1 and round_7 never repeat,
      // even between functions.
      std::string name = stem + "_" + std::to_string(++m_names);
      if (arraySize != 0)
         m_declarations.push_back("int " + name + "[" + std::to_string(arraySize) + "];");
      else
         m_declarations.push_back("int " + name + ";");
      return name;
   }

   std::string StructuredSourceGenerator::NewText()
   {
      // Texts are numbered across the whole source, so each one is different.
      return "Text " + std::to_string(++m_texts);
   }

   void StructuredSourceGenerator::Line(const std::string& text)
   {
      // An empty line carries no indentation.
      m_text += (text.empty() ? std::string() : m_indent + text) + "\n";
   }

} // namespace TestSupport
