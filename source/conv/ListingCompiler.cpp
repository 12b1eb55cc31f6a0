// A listing back into code: each statement becomes the instructions the
// decompiler's passes read as that statement, so that the listing of the
// compiled code says what the listing compiled from said.
#include "conv/ListingCompiler.hpp"
#include "conv/CodeGraph.hpp"
#include "conv/ListingNames.hpp"
#include "conv/ListingParser.hpp"
#include "conv/ListingScope.hpp"
#include "conv/Opcodes.hpp"
#include "base/StringFunctions.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <set>

namespace Conv
{
   namespace
   {
      /// positions are words of the code, and an operand names one
      const size_t c_maxCodeWords = 0xFFFF;

      /// Code words with labels that jumps name before they are placed.
      class Emitter
      {
      public:
         size_t Position() const { return m_code.size(); }

         void Op(Uint16 opcode) { m_code.push_back(opcode); }

         void Op(Uint16 opcode, Uint16 operand)
         {
            m_code.push_back(opcode);
            m_code.push_back(operand);
         }

         /// an instruction whose operand is the label's position: relative
         /// to the operand for BEQ, BNE and BRA, absolute for JMP and CALL
         void Jump(Uint16 opcode, const std::string& label, SourcePlace place)
         {
            m_code.push_back(opcode);
            bool relative = opcode == op_BEQ || opcode == op_BNE || opcode == op_BRA;
            m_fixups.push_back({ m_code.size(), label, relative, place });
            m_code.push_back(0);
         }

         void Label(const std::string& name, SourcePlace place)
         {
            if (!m_labels.emplace(name, m_code.size()).second)
               throw ListingError(place, "a label that is set only once, not \"" + name + "\" again");
         }

         bool HasLabel(const std::string& name) const { return m_labels.count(name) != 0; }

         /// where the label is set; none before it is
         std::optional<size_t> LabelPosition(const std::string& name) const
         {
            auto label = m_labels.find(name);
            return label == m_labels.end() ? std::nullopt : std::optional<size_t>(label->second);
         }

         /// a jump names the label
         bool IsJumpedTo(const std::string& name) const
         {
            return std::any_of(m_fixups.begin(), m_fixups.end(), [&name](const Fixup& fixup) { return fixup.label == name; });
         }

         void Word(Uint16 word) { m_code.push_back(word); }

         void Patch(size_t at, Uint16 word) { m_code[at] = word; }

         std::vector<Uint16> Finish()
         {
            for (const Fixup& fixup : m_fixups)
            {
               auto label = m_labels.find(fixup.label);
               if (label == m_labels.end())
                  throw ListingError(fixup.place, "a label that is set somewhere: \"" + fixup.label + "\" is used but never set");
               size_t target = label->second;
               m_code[fixup.at] = static_cast<Uint16>(fixup.relative ? target - fixup.at : target);
            }
            return std::move(m_code);
         }

      private:
         struct Fixup
         {
            size_t at;
            std::string label;
            bool relative;
            SourcePlace place;
         };

         std::vector<Uint16> m_code;
         std::map<std::string, size_t> m_labels;
         std::vector<Fixup> m_fixups;
      };

      /// what break and continue go to in a structure
      struct Frame
      {
         bool isLoop = false;
         std::string breakLabel;
         std::string continueLabel;
      };

      /// calls visit for every expression of the statements, and for every
      /// operand of each, without a recursion that the statements' nesting
      /// does not bound already
      template <typename Visit>
      void ForEachExpression(const std::vector<std::unique_ptr<ListingStatement>>& body, Visit visit)
      {
         std::vector<const ListingExpression*> pending;
         for (const auto& statement : body)
         {
            for (const ListingExpression* expression : { statement->target.get(), statement->value.get(),
               statement->condition.get() })
            {
               if (expression != nullptr)
                  pending.push_back(expression);
            }
            while (!pending.empty())
            {
               const ListingExpression* expression = pending.back();
               pending.pop_back();
               visit(*expression);
               for (const auto& operand : expression->operands)
                  pending.push_back(operand.get());
            }
            ForEachExpression(statement->body, visit);
            ForEachExpression(statement->elseBody, visit);
            for (const ListingStatement::Case& switchCase : statement->cases)
               ForEachExpression(switchCase.body, visit);
         }
      }

      /// Compiles the functions of one listing.
      class Compiler
      {
      public:
         Compiler(const ListingProgram& program, const ListingContext& context)
            :m_program(program), m_context(context), m_strings(context.strings)
         {
            for (const ListingFunction& function : program.functions)
            {
               if (!m_functions.emplace(function.name, &function).second)
                  throw ListingError(function.place, "a function name that is used once, not \"" + function.name + "\" again");
               m_functionNames.insert(function.name);
               // a call names an import or a function of the conversation,
               // never both
               bool isImport = std::any_of(context.importedFunctions.begin(), context.importedFunctions.end(),
                  [&function](const auto& import) { return import.second.name == function.name; });
               bool isGlobal = ListingScope::FindGlobal(function.name, context, function.place).has_value();
               if (isImport || isGlobal)
               {
                  throw ListingError(function.place, "a function name that the conversation does not import, not \"" +
                     function.name + "\"");
               }
            }
            if (m_functions.count("main") == 0)
               throw ListingError(program.end, "a function main, where the conversation starts");
         }

         CompiledListing Compile()
         {
            auto main = std::find_if(m_program.functions.begin(), m_program.functions.end(),
               [](const ListingFunction& function) { return function.name == "main"; });

            // main first, at position 0, where the conversation starts
            Function(*main, true);
            for (const ListingFunction& function : m_program.functions)
            {
               if (&function != &*main)
                  Function(function, false);
            }

            KeepLabels();
            CompiledListing result;
            result.code = m_emitter.Finish();
            result.strings = std::move(m_strings);
            result.names = std::move(m_names);
            return result;
         }

         CompiledListing CompileKeeping(const PreviousCode& previous)
         {
            // A function the previous listing printed that the source no
            // longer has was deleted or renamed: its code goes. A function
            // the listing left out stays, as nothing can name it.
            std::set<std::string> dropped;
            for (const PreviousCode::Function& span : previous.functions)
            {
               if (!span.text.empty() && m_functions.count(span.name) == 0)
                  dropped.insert(span.name);
            }
            m_moved = RemovedFunctions(m_program, previous);
            std::vector<const ListingFunction*> placed = NewFunctionsByPosition(previous);
            auto nextPlaced = placed.begin();

            std::map<std::string, bool> compiled;
            size_t oldPos = 0;
            for (const PreviousCode::Function& span : previous.functions)
            {
               CopyWords(previous.code, oldPos, span.start, false);
               oldPos = span.end;

               // a new function whose name gives a position before this one goes there
               for (; span.start != 0 && nextPlaced != placed.end() && *PositionOfName((*nextPlaced)->name) <= span.start;
                  ++nextPlaced)
               {
                  Function(**nextPlaced, false);
                  compiled[(*nextPlaced)->name] = true;
               }
               if (dropped.count(span.name) != 0)
                  continue;

               auto function = m_functions.find(span.name);
               bool listed = function != m_functions.end() && !compiled[span.name];
               size_t newStart = m_emitter.Position();
               // kept code cannot call a function that went: such a caller
               // is compiled from its text, which names what it calls
               if (listed && (function->second->text != span.text || CallsAnyOf(function->second->body, dropped)))
               {
                  // calls of the function in the code that is kept follow it
                  Function(*function->second, span.start == 0);
                  m_newPositions[span.start] = newStart;
                  m_newPositions[span.start + 1u] = newStart + 1;
               }
               else
               {
                  // the START before main's PUSHBP is part of its span
                  size_t pushbp = span.start + (span.start < previous.code.size() &&
                     previous.code[span.start] == op_START ? 1 : 0);
                  CopyWords(previous.code, span.start, pushbp, true);
                  if (listed)
                     m_emitter.Label("@function " + span.name, function->second->place);
                  CopyWords(previous.code, pushbp, span.end, true);
                  KeepPreviousNames(previous, span, static_cast<Uint16>(newStart));
               }
               if (listed)
                  compiled[span.name] = true;
               if (newStart != span.start)
               {
                  m_moved.push_back("function " + span.name + " moved from " + Hex(span.start) + " to " +
                     Hex(newStart));
               }
            }
            CopyWords(previous.code, oldPos, previous.code.size(), false);

            // functions that are new go at the end
            for (const ListingFunction& function : m_program.functions)
            {
               if (!compiled[function.name])
                  Function(function, false);
            }

            ResolveRelocations();
            KeepLabels();
            CompiledListing result;
            result.code = m_emitter.Finish();
            result.strings = std::move(m_strings);
            result.moved = std::move(m_moved);
            result.names = std::move(m_names);
            return result;
         }

      private:
         /// the writer's names of a function whose words are kept: where it
         /// starts now, and its labels as far as it moved
         void KeepPreviousNames(const PreviousCode& previous, const PreviousCode::Function& span, Uint16 newStart)
         {
            auto function = previous.names.functions.find(span.start);
            if (function != previous.names.functions.end())
               m_names.functions[newStart] = function->second;
            for (auto label = previous.names.labels.lower_bound(span.start);
               label != previous.names.labels.end() && label->first < span.end; ++label)
            {
               m_names.labels.emplace(static_cast<Uint16>(label->first - span.start + newStart), label->second);
            }
         }

         /// the position a function's name gives: func_XXXX
         static std::optional<size_t> PositionOfName(const std::string& name)
         {
            if (name.size() != 9 || !name.starts_with("func_"))
               return std::nullopt;
            return Base::String::ParseHex(std::string_view(name).substr(5));
         }

         /// the functions of the source that the previous code lacks and
         /// whose names give a position, by their positions
         std::vector<const ListingFunction*> NewFunctionsByPosition(const PreviousCode& previous) const
         {
            std::vector<const ListingFunction*> placed;
            for (const ListingFunction& function : m_program.functions)
            {
               bool known = std::any_of(previous.functions.begin(), previous.functions.end(),
                  [&function](const PreviousCode::Function& span) { return span.name == function.name; });
               if (!known && PositionOfName(function.name).has_value())
                  placed.push_back(&function);
            }
            std::stable_sort(placed.begin(), placed.end(), [](const ListingFunction* a, const ListingFunction* b)
               { return *PositionOfName(a->name) < *PositionOfName(b->name); });
            return placed;
         }

         /// whether a function's statements call one of the named functions
         static bool CallsAnyOf(const std::vector<std::unique_ptr<ListingStatement>>& body,
            const std::set<std::string>& names)
         {
            bool calls = false;
            ForEachExpression(body, [&names, &calls](const ListingExpression& expression)
               {
                  calls = calls || (expression.kind == ListingExpression::call && names.count(expression.text) != 0);
               });
            return calls;
         }

         static std::string Hex(size_t value)
         {
            return Base::String::Hex4(static_cast<unsigned int>(value));
         }

         /// copies the words from..to of the previous code; with
         /// instructions, the targets of its jumps and calls are taken
         /// where the code they name goes
         void CopyWords(const std::vector<Uint16>& code, size_t from, size_t to, bool instructions)
         {
            to = std::min(to, code.size());
            for (size_t pos = from; pos < to;)
            {
               m_newPositions[pos] = m_emitter.Position();
               Uint16 opcode = code[pos];
               m_emitter.Word(opcode);
               ++pos;
               if (!instructions || !IsValidOpcode(opcode) || g_opcodeTable[opcode].operandCount == 0 || pos >= to)
                  continue;

               Uint16 operand = code[pos];
               m_newPositions[pos] = m_emitter.Position();
               if (opcode == op_JMP || opcode == op_CALL)
                  m_relocations.push_back({ m_emitter.Position(), operand, false });
               else if (opcode == op_BEQ || opcode == op_BNE || opcode == op_BRA)
                  m_relocations.push_back({ m_emitter.Position(), static_cast<Uint16>(pos + operand), true });
               m_emitter.Word(operand);
               ++pos;
            }
         }

         void ResolveRelocations()
         {
            for (const Relocation& relocation : m_relocations)
            {
               // a target in code that was compiled anew keeps its word:
               // the code there is no longer what it named
               auto target = m_newPositions.find(relocation.oldTarget);
               if (target == m_newPositions.end())
                  continue;
               size_t newTarget = target->second;
               m_emitter.Patch(relocation.at, static_cast<Uint16>(relocation.relative ?
                  newTarget - relocation.at : newTarget));
            }
         }

         struct Relocation
         {
            size_t at;
            Uint16 oldTarget;
            bool relative;
         };

         void CheckSize(SourcePlace place) const
         {
            if (m_emitter.Position() > c_maxCodeWords)
               throw ListingError(place, "code within the archive's limit of 65,535 words");
         }

         void Function(const ListingFunction& function, bool isMain)
         {
            size_t start = m_emitter.Position();
            m_function = &function;
            m_endLabel = "@end " + function.name;
            m_frames.clear();

            m_scope.emplace(function, m_context, m_functionNames);

            if (isMain)
               m_emitter.Op(op_START);
            m_emitter.Label("@function " + function.name, function.place);
            m_emitter.Op(op_PUSHBP);
            m_emitter.Op(op_SPTOBP);
            m_emitter.Op(op_PUSHI, 0);
            size_t localsAt = m_emitter.Position() - 1;
            m_emitter.Op(op_ADDSP);

            // the locals that a constant argument is stored in lie after
            // every local the function declares
            m_firstTemporary = m_scope->FirstFreeSlot();
            m_temporariesUsed = 0;

            Statements(function.body);

            m_emitter.Label(m_endLabel, function.place);
            m_emitter.Op(op_BPTOSP);
            m_emitter.Op(op_POPBP);
            m_emitter.Op(op_RET);
            CheckSize(function.place);

            long locals = m_firstTemporary + m_temporariesUsed;
            m_emitter.Patch(localsAt, static_cast<Uint16>(std::max<long>(locals, 0)));
            KeepNames(function, static_cast<Uint16>(start), isMain);
         }

         /// the writer's names of a function compiled at "start": those that
         /// differ from what the decompiler names by position
         void KeepNames(const ListingFunction& function, Uint16 start, bool isMain)
         {
            FunctionNames names;
            if (!isMain && function.name != CodeGraph::GetFunctionName(start))
               names.name = function.name;
            for (size_t index = 0; index < function.params.size(); ++index)
            {
               const std::string& name = function.params[index].name;
               if (!ListingNames::ParamNumber(name).has_value())
                  names.params[static_cast<unsigned int>(index + 1)] = name;
            }
            for (const ListingVariable& local : function.locals)
            {
               if (ListingNames::LocalSlot(local.name).has_value())
                  continue;
               std::optional<ScopeVariable> variable = m_scope->Find(local.name, local.place);
               names.locals[variable->index] = local.name;
               if (local.isArray)
                  names.arrays.push_back(variable->index);
            }
            if (!(names == FunctionNames()))
               m_names.functions[start] = std::move(names);
            CollectLabels(function.body);
         }

         /// the labels of the writer's that a goto names, for KeepLabels
         void CollectLabels(const std::vector<std::unique_ptr<ListingStatement>>& body)
         {
            for (const auto& statement : body)
            {
               if (statement->kind == ListingStatement::label &&
                  !ListingNames::LabelPosition(statement->labelName).has_value())
               {
                  m_writerLabels.push_back(statement->labelName);
               }
               CollectLabels(statement->body);
               CollectLabels(statement->elseBody);
               for (const ListingStatement::Case& switchCase : statement->cases)
                  CollectLabels(switchCase.body);
            }
         }

         /// the positions of the writer's labels, once every jump is known;
         /// of two labels at one place the first is the listing's
         void KeepLabels()
         {
            for (const std::string& label : m_writerLabels)
            {
               std::optional<size_t> position = m_emitter.LabelPosition(label);
               if (position.has_value() && m_emitter.IsJumpedTo(label))
                  m_names.labels.emplace(static_cast<Uint16>(*position), label);
            }
         }

         void Statements(const std::vector<std::unique_ptr<ListingStatement>>& body)
         {
            for (const auto& statement : body)
            {
               Statement(*statement);
               CheckSize(statement->place);
            }
         }

         std::string NewLabel()
         {
            return "@" + std::to_string(m_labelCount++);
         }

         void Statement(const ListingStatement& statement)
         {
            m_temporariesInStatement = 0;
            switch (statement.kind)
            {
            case ListingStatement::expression:
               if (statement.target != nullptr)
               {
                  Address(*statement.target);
                  Value(*statement.value);
                  m_emitter.Op(op_STO);
               }
               else
                  Call(*statement.value, false);
               break;

            case ListingStatement::say:
               m_emitter.Op(op_PUSHI, StringNumber(*statement.value));
               m_emitter.Op(op_SAY_OP);
               break;

            case ListingStatement::returnValue:
               Value(*statement.value);
               m_emitter.Op(op_SAVE_REG);
               m_emitter.Op(op_POP);
               break;

            case ListingStatement::returnPlain:
               Jump(statement, m_endLabel);
               break;

            case ListingStatement::exitStatement:
               m_emitter.Op(op_EXIT_OP);
               break;

            case ListingStatement::ifStatement:
               If(statement);
               break;

            case ListingStatement::whileStatement:
            {
               std::string top = NewLabel();
               std::string out = NewLabel();
               m_emitter.Label(top, statement.place);
               Value(*statement.condition);
               m_emitter.Jump(op_BEQ, out, statement.place);
               m_frames.push_back({ true, out, top });
               Statements(statement.body);
               m_frames.pop_back();
               m_emitter.Jump(op_BRA, top, statement.place);
               m_emitter.Label(out, statement.place);
               break;
            }

            case ListingStatement::doWhile:
            {
               std::string top = NewLabel();
               std::string test = NewLabel();
               std::string out = NewLabel();
               m_emitter.Label(top, statement.place);
               m_frames.push_back({ true, out, test });
               Statements(statement.body);
               m_frames.pop_back();
               m_emitter.Label(test, statement.place);
               Value(*statement.condition);
               m_emitter.Jump(op_BEQ, out, statement.place);
               m_emitter.Jump(op_JMP, top, statement.place);
               m_emitter.Label(out, statement.place);
               break;
            }

            case ListingStatement::switchStatement:
               Switch(statement);
               break;

            case ListingStatement::breakStatement:
            case ListingStatement::continueStatement:
            {
               const Frame& frame = LoopFrame(statement);
               // a case closes with a JMP to the switch's end
               if (!frame.isLoop)
                  m_emitter.Jump(op_JMP, frame.breakLabel, statement.place);
               else
                  Jump(statement, statement.kind == ListingStatement::breakStatement ? frame.breakLabel :
                     frame.continueLabel);
               break;
            }

            case ListingStatement::gotoStatement:
            {
               const std::string& target = statement.jump == ListingWord::returnFromFunction ? m_endLabel :
                  statement.labelName;
               if (statement.condition == nullptr)
               {
                  Jump(statement, target);
                  break;
               }
               // "if (!(condition)) goto" is the branch taken when the
               // condition is 0. Of an operator's result, the listing prints
               // the negation and its branch alike; that is compiled as the
               // negation, which no structure takes, as the listing said.
               const ListingExpression& condition = *statement.condition;
               if (condition.kind == ListingExpression::unary && condition.negatedInParentheses &&
                  condition.operands[0]->kind != ListingExpression::binary)
               {
                  Value(*condition.operands[0]);
                  m_emitter.Jump(op_BEQ, target, statement.place);
               }
               else
               {
                  Value(condition);
                  m_emitter.Jump(op_BNE, target, statement.place);
               }
               break;
            }

            case ListingStatement::label:
               m_emitter.Label(statement.labelName, statement.place);
               break;

            case ListingStatement::instruction:
               Instruction(statement);
               break;

            case ListingStatement::pushedValue:
               if (statement.pushedAddress)
                  Address(*statement.value);
               else
                  Value(*statement.value);
               break;
            }
         }

         /// the structure that break or continue leaves: the innermost
         /// loop or switch for break, the innermost loop for continue
         const Frame& LoopFrame(const ListingStatement& statement) const
         {
            bool isBreak = statement.kind == ListingStatement::breakStatement;
            auto frame = m_frames.rbegin();
            while (frame != m_frames.rend() && !isBreak && !frame->isLoop)
               ++frame;
            if (frame == m_frames.rend())
               throw ListingError(statement.place, isBreak ? "break inside a loop or a switch" : "continue inside a loop");
            return *frame;
         }


         void If(const ListingStatement& statement)
         {
            const ListingExpression& condition = *statement.condition;
            std::string end = NewLabel();

            // An if that only continues or breaks a loop is its condition and
            // a BNE to where the jump goes, which the decompiler reads back
            // as this if: a branch over a jump could be read as an inverted
            // if over the rest of the loop, or as a switch's case.
            if (!statement.hasElse && statement.body.size() == 1 &&
               (statement.body[0]->kind == ListingStatement::continueStatement ||
               statement.body[0]->kind == ListingStatement::breakStatement) && LoopFrame(*statement.body[0]).isLoop)
            {
               const Frame& frame = LoopFrame(*statement.body[0]);
               Value(condition);
               m_emitter.Jump(op_BNE, statement.body[0]->kind == ListingStatement::breakStatement ? frame.breakLabel :
                  frame.continueLabel, statement.place);
               return;
            }

            // "if (!(condition))" is the form that branches over a jump to
            // the part run when the condition holds
            if (condition.kind == ListingExpression::unary && condition.negatedInParentheses)
            {
               std::string skip = NewLabel();
               std::string then = NewLabel();
               Value(*condition.operands[0]);
               m_emitter.Jump(op_BEQ, skip, statement.place);
               m_emitter.Jump(op_JMP, then, statement.place);
               m_emitter.Label(skip, statement.place);
               Statements(statement.body);
               if (statement.hasElse)
                  m_emitter.Jump(op_JMP, end, statement.place);
               m_emitter.Label(then, statement.place);
               Statements(statement.elseBody);
               m_emitter.Label(end, statement.place);
               return;
            }

            std::string elseLabel = NewLabel();
            Value(condition);
            m_emitter.Jump(op_BEQ, elseLabel, statement.place);
            if (!statement.hasElse && !statement.body.empty())
               m_jumpAsJmp = statement.body.back().get();
            Statements(statement.body);
            if (statement.hasElse)
               m_emitter.Jump(op_BRA, end, statement.place);
            m_emitter.Label(elseLabel, statement.place);
            Statements(statement.elseBody);
            m_emitter.Label(end, statement.place);
         }

         void Switch(const ListingStatement& statement)
         {
            std::string end = NewLabel();
            m_frames.push_back({ false, end, std::string() });

            // the body labels come first, for a case that runs on into the
            // next one
            std::vector<std::string> bodies;
            for (size_t index = 0; index < statement.cases.size(); ++index)
               bodies.push_back(NewLabel());
            bodies.push_back(end);

            for (size_t index = 0; index < statement.cases.size(); ++index)
            {
               const ListingStatement::Case& switchCase = statement.cases[index];
               if (switchCase.isDefault && index + 1 != statement.cases.size())
                  throw ListingError(switchCase.place, "the default after every case");

               std::string next = NewLabel();
               if (!switchCase.isDefault)
               {
                  Value(*statement.condition);
                  m_emitter.Op(op_PUSHI, Number(switchCase.value, switchCase.place));
                  m_emitter.Op(op_TSTEQ);
                  m_emitter.Jump(op_BEQ, next, switchCase.place);
               }
               m_emitter.Label(bodies[index], switchCase.place);
               Statements(switchCase.body);

               // A case that ends in a jump of its own closes as one that
               // ends in break does: with the JMP to the switch's end that
               // the switch's shape holds, which nothing runs. Any other case
               // runs on into the next one's code.
               if (!switchCase.isDefault && !switchCase.body.empty() && EndsInJump(*switchCase.body.back()))
               {
                  if (switchCase.body.back()->kind != ListingStatement::breakStatement)
                     m_emitter.Jump(op_JMP, end, switchCase.place);
               }
               else if (!switchCase.isDefault)
                  m_emitter.Jump(op_JMP, bodies[index + 1], switchCase.place);
               m_emitter.Label(next, switchCase.place);
            }

            m_frames.pop_back();
            m_emitter.Label(end, statement.place);
         }

         /// the statement leaves the code after it: nothing runs on from it
         static bool EndsInJump(const ListingStatement& statement)
         {
            switch (statement.kind)
            {
            case ListingStatement::breakStatement:
            case ListingStatement::continueStatement:
            case ListingStatement::returnPlain:
            case ListingStatement::exitStatement:
               return true;
            case ListingStatement::gotoStatement:
               return statement.condition == nullptr;
            default:
               return false;
            }
         }

         /// A jump that a statement stands for. The structures' own jumps
         /// are told apart by their opcodes: a BRA over an else part, a JMP
         /// to the part the inverted if runs, a JMP that closes a case. So a
         /// statement's jump is a BRA, which the structures' tests do not
         /// take where the listing printed the statement, except at the end
         /// of an if's part without else: there a BRA would go over an else
         /// part, and the listing printed a JMP.
         void Jump(const ListingStatement& statement, const std::string& target)
         {
            m_emitter.Jump(&statement == m_jumpAsJmp ? op_JMP : op_BRA, target, statement.place);
         }

         void Instruction(const ListingStatement& statement)
         {
            Uint16 opcode = statement.opcode;
            const OpcodeInfo& info = g_opcodeTable[opcode];
            if (info.operandCount == 0)
            {
               if (!statement.operand.empty())
                  throw ListingError(statement.place, std::string("no operand after ") + info.mnemonic);
               m_emitter.Op(opcode);
               return;
            }

            const std::string& operand = statement.operand;
            if (operand.starts_with("0x") && operand.size() <= 6)
            {
               if (std::optional<unsigned int> value = Base::String::ParseHex(std::string_view(operand).substr(2)))
               {
                  m_emitter.Op(opcode, static_cast<Uint16>(*value));
                  return;
               }
            }

            if (opcode == op_CALLI)
            {
               m_emitter.Op(opcode, ImportId(operand, statement.place));
               return;
            }
            if (opcode == op_JMP || opcode == op_BEQ || opcode == op_BNE || opcode == op_BRA)
            {
               m_emitter.Jump(opcode, operand, statement.place);
               return;
            }
            if (opcode == op_CALL)
            {
               m_emitter.Jump(opcode, FunctionLabel(operand, statement.place), statement.place);
               return;
            }
            throw ListingError(statement.place, std::string("an operand 0xNNNN after ") + info.mnemonic);
         }

         Uint16 Number(long value, SourcePlace place) const
         {
            if (value < 0 || value > 0xFFFF)
               throw ListingError(place, "a number from 0 to 65535");
            return static_cast<Uint16>(value);
         }

         /// the string's number in the block: the one beside it when the
         /// block holds the text there, else the first that holds it, else
         /// a new one at the block's end
         Uint16 StringNumber(const ListingExpression& expression)
         {
            if (expression.kind != ListingExpression::string)
               throw ListingError(expression.place, "a text in quotes");

            const std::string& text = expression.text;
            if (expression.value >= 0 && static_cast<size_t>(expression.value) < m_strings.size() &&
               m_strings[static_cast<size_t>(expression.value)] == text)
            {
               return static_cast<Uint16>(expression.value);
            }
            auto found = std::find(m_strings.begin(), m_strings.end(), text);
            if (found != m_strings.end())
               return static_cast<Uint16>(found - m_strings.begin());
            if (m_strings.size() >= 0xFFFF)
               throw ListingError(expression.place, "room for another text in the string block");
            m_strings.push_back(text);
            return static_cast<Uint16>(m_strings.size() - 1);
         }

         Uint16 ImportId(const std::string& name, SourcePlace place) const
         {
            for (const auto& [id, item] : m_context.importedFunctions)
            {
               if (item.name == name)
                  return id;
            }
            throw ListingError(place, "a function the conversation imports, not \"" + name + "\"");
         }

         std::string FunctionLabel(const std::string& name, SourcePlace place) const
         {
            if (m_functions.count(name) == 0)
               throw ListingError(place, "a function of the conversation or one it imports, not \"" + name + "\"");
            return "@function " + name;
         }

         /// the variable a name stands for in the function being compiled
         ScopeVariable Variable(const std::string& name, SourcePlace place) const
         {
            if (std::optional<ScopeVariable> found = m_scope->Find(name, place))
               return *found;
            if (ListingNames::LocalSlot(name).has_value())
               throw ListingError(place, "a local that the function declares, not " + name);
            throw ListingError(place, "a variable: a local or a parameter of the function, global_N or an imported "
               "global, not \"" + name + "\"");
         }

         /// pushes the address of a variable or an element
         void Address(const ListingExpression& expression)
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
         void Value(const ListingExpression& expression)
         {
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
         void Operand(const ListingExpression& expression)
         {
            if (expression.kind == ListingExpression::string)
               throw ListingError(expression.place, "a number, not a text");
            Value(expression);
         }

         void Call(const ListingExpression& call, bool usesResult)
         {
            if (call.kind != ListingExpression::call)
               throw ListingError(call.place, "a call");

            const std::string& name = call.text;
            bool isImport = m_functions.count(name) == 0;
            size_t count = call.operands.size();
            if (isImport)
            {
               auto types = g_mapIntrinsicParamTypes.find(name);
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

            if (isImport)
            {
               m_emitter.Op(op_PUSHI, static_cast<Uint16>(count));
               m_emitter.Op(op_CALLI, ImportId(name, call.place));
               ++count;
            }
            else
               m_emitter.Jump(op_CALL, FunctionLabel(name, call.place), call.place);

            for (size_t index = 0; index < count; ++index)
               m_emitter.Op(op_POP);
            if (usesResult)
               m_emitter.Op(op_PUSH_REG);
         }

         Uint16 Temporary(SourcePlace place)
         {
            long number = m_firstTemporary + static_cast<long>(m_temporariesInStatement);
            if (number > 0x7FFF)
               throw ListingError(place, "a local below 32768 for the constant");
            ++m_temporariesInStatement;
            m_temporariesUsed = std::max(m_temporariesUsed, m_temporariesInStatement);
            return static_cast<Uint16>(number);
         }

         const ListingProgram& m_program;
         const ListingContext& m_context;
         std::vector<std::string> m_strings;
         std::map<std::string, const ListingFunction*> m_functions;
         std::set<std::string> m_functionNames;
         /// the names of the function being compiled
         std::optional<ListingScope> m_scope;
         /// the writer's names of the code compiled, and the writer's labels
         /// seen, whose positions are known at the end
         SlotNames m_names;
         std::vector<std::string> m_writerLabels;

         Emitter m_emitter;
         unsigned int m_labelCount = 0;
         const ListingFunction* m_function = nullptr;
         const ListingStatement* m_jumpAsJmp = nullptr;

         /// the previous code's words and where they went
         std::map<size_t, size_t> m_newPositions;
         std::vector<Relocation> m_relocations;
         std::vector<std::string> m_moved;
         std::string m_endLabel;
         std::vector<Frame> m_frames;
         long m_firstTemporary = 0;
         unsigned int m_temporariesUsed = 0;
         unsigned int m_temporariesInStatement = 0;
      };
   } // unnamed namespace

   ListingContext ListingContextOf(const LoadedConversation& conversation, const std::vector<std::string>& strings)
   {
      ListingContext context;
      context.importedFunctions = conversation.importedFunctions;
      context.importedGlobals = conversation.importedGlobals;
      context.globalsReserved = conversation.globalsReserved;
      context.strings = strings;
      return context;
   }

   CompiledListing CompileListing(const ListingProgram& program, const ListingContext& context)
   {
      Compiler compiler(program, context);
      return compiler.Compile();
   }

   CompiledListing CompileListing(const ListingProgram& program, const ListingContext& context,
      const PreviousCode& previous)
   {
      Compiler compiler(program, context);
      return compiler.CompileKeeping(previous);
   }

   std::vector<std::string> RemovedFunctions(const ListingProgram& program, const PreviousCode& previous)
   {
      std::vector<std::string> lines;
      for (const PreviousCode::Function& span : previous.functions)
      {
         bool kept = std::any_of(program.functions.begin(), program.functions.end(),
            [&span](const ListingFunction& function) { return function.name == span.name; });
         if (!span.text.empty() && !kept)
            lines.push_back("function " + span.name + " at " + Base::String::Hex4(span.start) + " is removed");
      }
      return lines;
   }

   PreviousCode PreviousCodeOf(const CodeGraph& graph, const std::vector<Uint16>& code, const std::string& listing,
      const SlotNames& names)
   {
      std::map<std::string, std::string> texts;
      for (const ListingFunction& function : ParseListing(listing).functions)
         texts[function.name] = function.text;

      PreviousCode previous;
      previous.code = code;
      previous.names = names;
      for (const auto& [name, info] : graph.Functions())
      {
         PreviousCode::Function function;
         // the listing names it as the writer did, where the writer did
         auto named = names.functions.find(info.start_pos);
         function.name = named != names.functions.end() && !named->second.name.empty() ? named->second.name : name;
         function.start = info.start_pos;
         // BPTOSP, POPBP and RET end the function
         function.end = static_cast<Uint16>(std::min<size_t>(size_t(info.end_pos) + 3, code.size()));
         auto text = texts.find(name);
         if (text != texts.end())
            function.text = text->second;
         previous.functions.push_back(function);
      }
      std::sort(previous.functions.begin(), previous.functions.end(),
         [](const PreviousCode::Function& a, const PreviousCode::Function& b) { return a.start < b.start; });
      return previous;
   }

} // namespace Conv
