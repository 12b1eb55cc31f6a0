/*
 * Gives the meaning of a parsed listing by walking its statement tree directly, so that what
 * compiled code plays can be checked against it. Run calls main through Call, which pushes a
 * Frame, runs the body through Statements and Statement, and pops the frame again. Each statement
 * hands back a Flow that carries break, continue or return up to the loop, switch or call that
 * consumes it, while exit and running out of steps unwind everything as exceptions caught in Run.
 * All calls share the globals copied from the answers, the list of events, the texts that string
 * values index, and a single result word. The interpreter keeps a reference to the answers and
 * pointers into the program, so both must outlive it.
 */
#pragma once

// What a source means, read from its statements alone: an interpreter of
// the listing's language that knows nothing of the code it compiles to. A
// compiled source that plays as this interpreter says plays as written.
//
// It takes what the structured source generator writes: locals and arrays,
// parameters (which hold their argument's address, as in the machine),
// globals, +, -, *, the comparisons, &&, || and !, say, exit, return,
// if, while, do-while, switch, break and continue, calls of the program's
// functions and babl_menu. The machine's words are 16 bits without a sign,
// and so are the values here.

#include "ListingDifferential.hpp"
#include "conv/ListingNames.hpp"
#include "conv/ListingSyntax.hpp"
#include "conv/Opcodes.hpp"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace ListingInterpreter
{
   class Interpreter
   {
   public:
      // Functions are looked up by name, so of two functions with the same name the later one is
      // the one that gets called.
      Interpreter(const Conv::ListingProgram& program, const ListingDifferential::Answers& answers,
         unsigned int maxSteps)
         :m_answers(answers), m_stepsLeft(maxSteps), m_globals(answers.globals)
      {
         for (const Conv::ListingFunction& function : program.functions)
            m_functions[function.name] = &function;
      }

      /// runs main: what it said and offered, and the globals it left
      ListingDifferential::Run Run()
      {
         // Both ways of ending count as ended; when the steps run out, ended keeps whatever value
         // the Run was built with, and the events and globals gathered so far are still returned.
         ListingDifferential::Run run;
         try
         {
            // A program with no main makes at() throw std::out_of_range, which Run does not catch.
            Call(*m_functions.at("main"), {});
            run.ended = true;
         }
         catch (const Exit&)
         {
            run.ended = true;
         }
         catch (const OutOfSteps&)
         {
         }
         run.events = m_events;
         run.globals = m_globals;
         return run;
      }

   private:
      // Exit ends the whole program from any depth of calls; OutOfSteps comes from Statement when
      // the budget reaches zero.
      struct Exit {};
      struct OutOfSteps {};
      // next goes on to the following statement, breakOut and continueLoop are consumed by the
      // nearest loop or switch, and returned ends the function.
      enum class Flow { next, breakOut, continueLoop, returned };

      /// a variable's words: a local's own, or a parameter's argument
      struct Frame
      {
         // An array gets arraySize + 1 words, so indices 1 through arraySize are valid, as in a
         // menu declared as menu[3] and filled at 1, 2 and 3.
         std::map<std::string, std::vector<Uint16>> locals;
         // Each parameter points at the caller's word, so an assignment to a parameter changes the
         // caller's variable.
         std::vector<Uint16*> params;
         const Conv::ListingFunction* function = nullptr;
      };

      // The Flow of the body is dropped here, so a break or continue outside of any loop ends the
      // function just as a return does.
      Uint16 Call(const Conv::ListingFunction& function, std::vector<Uint16*> arguments)
      {
         Frame frame;
         frame.function = &function;
         frame.params = std::move(arguments);
         for (const Conv::ListingVariable& local : function.locals)
            frame.locals[local.name].assign(local.isArray ? local.arraySize + 1 : 1, 0);
         m_frames.push_back(std::move(frame));
         Statements(function.body);
         m_frames.pop_back();
         // m_result is only written by a return with a value, so a function that never returns one
         // hands back whatever result was left by an earlier call.
         return m_result;
      }

      Flow Statements(const std::vector<std::unique_ptr<Conv::ListingStatement>>& body)
      {
         for (const auto& statement : body)
         {
            Flow flow = Statement(*statement);
            if (flow != Flow::next)
               return flow;
         }
         return Flow::next;
      }

      Flow Statement(const Conv::ListingStatement& statement)
      {
         // Each statement costs one step, a compound statement included; with a budget of 3, the
         // fourth statement throws.
         if (m_stepsLeft-- == 0)
            throw OutOfSteps();
         using Kind = Conv::ListingStatement::Kind;
         switch (statement.kind)
         {
         case Kind::expression:
            // The value is computed before the address, so a call inside the value runs before the
            // target's index is read.
            if (statement.target != nullptr)
            {
               Uint16 value = Value(*statement.value);
               *Address(*statement.target) = value;
            }
            else
               Value(*statement.value);
            return Flow::next;
         case Kind::say:
            m_events.push_back("say " + statement.value->text);
            return Flow::next;
         case Kind::returnValue:
            // the value goes to the result register; the function goes on
            m_result = Value(*statement.value);
            return Flow::next;
         case Kind::returnPlain:
            return Flow::returned;
         case Kind::exitStatement:
            throw Exit();
         case Kind::ifStatement:
            return Value(*statement.condition) != 0 ? Statements(statement.body) : Statements(statement.elseBody);
         case Kind::whileStatement:
            // continueLoop is not checked for, so after a continue the loop simply tests its
            // condition again.
            while (Value(*statement.condition) != 0)
            {
               Flow flow = Statements(statement.body);
               if (flow == Flow::breakOut)
                  break;
               if (flow == Flow::returned)
                  return flow;
            }
            return Flow::next;
         case Kind::doWhile:
            for (;;)
            {
               Flow flow = Statements(statement.body);
               if (flow == Flow::breakOut)
                  break;
               if (flow == Flow::returned)
                  return flow;
               // The body runs before the first test, and a continue in it leads here to the
               // condition; in the DoWhile habit, i at 2 skips its "round" but the loop still goes
               // on.
               if (Value(*statement.condition) == 0)
                  break;
            }
            return Flow::next;
         case Kind::switchStatement:
            // A continue inside a case is passed on by Switch to the enclosing loop.
            return Switch(statement);
         case Kind::breakStatement:
            return Flow::breakOut;
         case Kind::continueStatement:
            return Flow::continueLoop;
         default:
            throw std::runtime_error("the interpreter takes no such statement");
         }
      }

      // Takes the first case, in listing order, that is a default or equals the subject, and falls
      // through from there. The case value is cast to a 16-bit word, so a case of -1 matches
      // 65535. When nothing matches, first stays at the number of cases and no case runs.
      Flow Switch(const Conv::ListingStatement& statement)
      {
         Uint16 subject = Value(*statement.condition);
         size_t first = statement.cases.size();
         for (size_t index = 0; index < statement.cases.size() && first == statement.cases.size(); ++index)
         {
            const auto& switchCase = statement.cases[index];
            if (switchCase.isDefault || static_cast<Uint16>(switchCase.value) == subject)
               first = index;
         }
         // from the case that matched on, into the next ones until a break
         for (size_t index = first; index < statement.cases.size(); ++index)
         {
            Flow flow = Statements(statement.cases[index].body);
            // A break inside a switch only leaves the switch; continueLoop and returned travel on
            // to the enclosing statement.
            if (flow == Flow::breakOut)
               return Flow::next;
            if (flow != Flow::next)
               return flow;
         }
         return Flow::next;
      }

      // A name is looked up as a local first, then as a parameter, then as a global; any other
      // name throws. An index that lies past the words of an array makes at() throw.
      Uint16* Address(const Conv::ListingExpression& expression)
      {
         const std::string& name = expression.kind == Conv::ListingExpression::element ?
            expression.operands[0]->text : expression.text;
         // the index first: a call in it adds frames
         Uint16 index = expression.kind == Conv::ListingExpression::element ? Value(*expression.operands[1]) : 0;
         Frame& frame = m_frames.back();
         auto local = frame.locals.find(name);
         if (local != frame.locals.end())
            return &local->second.at(index);
         for (size_t param = 0; param < frame.function->params.size(); ++param)
         {
            if (frame.function->params[param].name == name)
               return frame.params.at(param);
         }
         if (std::optional<unsigned int> global = Conv::ListingNames::GlobalPosition(name))
            return &m_globals.at(*global);
         throw std::runtime_error("the interpreter knows no variable " + name);
      }

      Uint16 Value(const Conv::ListingExpression& expression)
      {
         using Kind = Conv::ListingExpression::Kind;
         switch (expression.kind)
         {
         case Kind::number:
            return static_cast<Uint16>(expression.value);
         case Kind::string:
            m_texts.push_back(expression.text);
            // Every time a string is evaluated it is added again: the first text gets 0x8000, the
            // second 0x8001, even when both are the same text.
            return static_cast<Uint16>(0x8000 + m_texts.size() - 1);
         case Kind::variable:
         case Kind::element:
            return *Address(expression);
         case Kind::unary:
         {
            Uint16 operand = Value(*expression.operands[0]);
            // Any unary operator other than OPNOT negates modulo 65536, so -1 becomes 65535.
            return expression.opcode == op_OPNOT ? (operand == 0 ? 1 : 0) : static_cast<Uint16>(-operand);
         }
         case Kind::binary:
            // Both operands are evaluated before the operator is applied, so && and || run calls
            // on either side of them.
            return Binary(expression.opcode, Value(*expression.operands[0]), Value(*expression.operands[1]));
         case Kind::call:
            return CallExpression(expression);
         }
         return 0;
      }

      static Uint16 Binary(Uint16 opcode, Uint16 a, Uint16 b)
      {
         switch (opcode)
         {
         case op_OPADD: return static_cast<Uint16>(a + b);
         case op_OPSUB: return static_cast<Uint16>(a - b);
         // Uint16 is promoted to int, and 65535 * 65535 would overflow int, so the product is
         // formed as unsigned and then cut down: 300 * 300 = 90000 becomes 24464.
         case op_OPMUL: return static_cast<Uint16>(unsigned(a) * unsigned(b));
         case op_OPAND: return a != 0 && b != 0 ? 1 : 0;
         case op_OPOR: return a != 0 || b != 0 ? 1 : 0;
         // Comparisons are made on unsigned words, so 65535 counts as greater than 1.
         case op_TSTGT: return a > b ? 1 : 0;
         case op_TSTGE: return a >= b ? 1 : 0;
         case op_TSTLT: return a < b ? 1 : 0;
         case op_TSTLE: return a <= b ? 1 : 0;
         case op_TSTEQ: return a == b ? 1 : 0;
         case op_TSTNE: return a != b ? 1 : 0;
         default: throw std::runtime_error("the interpreter takes no such operator");
         }
      }

      Uint16 CallExpression(const Conv::ListingExpression& call)
      {
         if (call.text == "babl_menu")
         {
            // the texts of the array up to its 0
            std::vector<Uint16>& menu = m_frames.back().locals.at(call.operands[0]->text);
            std::string event = "menu";
            for (size_t index = 1; index < menu.size() && menu[index] != 0; ++index)
               event += " " + m_texts.at(menu[index] - 0x8000u);
            m_events.push_back(event);
            return m_answers.menuAnswer;
         }

         // arguments are addresses; a constant's is a word of its own
         std::vector<std::unique_ptr<Uint16>> constants;
         std::vector<Uint16*> arguments;
         for (const auto& argument : call.operands)
         {
            if (argument->kind == Conv::ListingExpression::number)
            {
               constants.push_back(std::make_unique<Uint16>(static_cast<Uint16>(argument->value)));
               arguments.push_back(constants.back().get());
            }
            else
               arguments.push_back(Address(*argument));
         }
         // Checked before the call, so up to 65 frames can be live at once, and a deeper call
         // throws.
         if (m_frames.size() > 64)
            throw std::runtime_error("the interpreter's calls nest too deep");
         return Call(*m_functions.at(call.text), std::move(arguments));
      }

      const ListingDifferential::Answers& m_answers;
      unsigned int m_stepsLeft;
      std::map<std::string, const Conv::ListingFunction*> m_functions;
      std::vector<Frame> m_frames;
      std::vector<Uint16> m_globals;
      std::vector<std::string> m_events;
      /// the texts that values stand for: a text's value is 0x8000 and its place here
      std::vector<std::string> m_texts;
      // A single result word is shared by every call and is never reset between calls.
      Uint16 m_result = 0;
   };

   /// what the program means with these answers
   inline ListingDifferential::Run Run(const Conv::ListingProgram& program, const ListingDifferential::Answers& answers,
      unsigned int maxSteps)
   {
      // The interpreter is built afresh for each run, because its steps, globals and events are
      // never reset.
      return Interpreter(program, answers, maxSteps).Run();
   }

} // namespace ListingInterpreter
