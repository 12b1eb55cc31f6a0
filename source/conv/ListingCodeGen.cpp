// A listing's functions into code: each statement becomes the instructions
// the decompiler's passes read as that statement, so that the listing of the
// compiled code says what the listing compiled from said. The expressions'
// values, addresses and calls are in ListingCodeGenValues.cpp.
#include "conv/ListingCodeGen.hpp"
#include "conv/CodeGraph.hpp"
#include "conv/ListingNames.hpp"
#include "conv/Opcodes.hpp"
#include "base/StringFunctions.hpp"

#include <algorithm>
#include <string_view>

namespace Conv
{
   namespace
   {
      /// positions are words of the code, and an operand names one
      const size_t c_maxCodeWords = 0xFFFF;
   }

   ListingCodeGen::ListingCodeGen(const ListingProgram& program, const ListingContext& context,
      ListingEmitter& emitter)
      :m_program(program), m_context(context), m_emitter(emitter), m_strings(context.strings)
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

   CompiledListing ListingCodeGen::CompileAll()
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
      return Finish();
   }

   const ListingFunction* ListingCodeGen::Find(const std::string& name) const
   {
      auto function = m_functions.find(name);
      return function == m_functions.end() ? nullptr : function->second;
   }

   CompiledListing ListingCodeGen::Finish()
   {
      KeepLabels();
      CompiledListing result;
      result.code = m_emitter.Finish();
      result.strings = std::move(m_strings);
      result.names = std::move(m_names);
      result.lines = m_emitter.Lines();
      return result;
   }

   void ListingCodeGen::CheckSize(SourcePlace place) const
   {
      if (m_emitter.Position() > c_maxCodeWords)
         throw ListingError(place, "code within the archive's limit of 65,535 words");
   }

   void ListingCodeGen::Function(const ListingFunction& function, bool isMain)
   {
      size_t start = m_emitter.Position();
      m_endLabel = "@end " + function.name;
      m_frames.clear();

      m_scope.emplace(function, m_context, m_functionNames);

      // the head's line stands for the prolog, the closing brace's for the
      // return at the end
      m_emitter.SetLine(function.place.line);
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
      m_emitter.SetLine(function.closingPlace.line);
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
   void ListingCodeGen::KeepNames(const ListingFunction& function, Uint16 start, bool isMain)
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
   void ListingCodeGen::CollectLabels(const std::vector<std::unique_ptr<ListingStatement>>& body)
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
   void ListingCodeGen::KeepLabels()
   {
      for (const std::string& label : m_writerLabels)
      {
         std::optional<size_t> position = m_emitter.LabelPosition(label);
         if (position.has_value() && m_emitter.IsJumpedTo(label))
            m_names.labels.emplace(static_cast<Uint16>(*position), label);
      }
   }

   void ListingCodeGen::Statements(const std::vector<std::unique_ptr<ListingStatement>>& body)
   {
      for (const auto& statement : body)
      {
         Statement(*statement);
         CheckSize(statement->place);
      }
   }

   std::string ListingCodeGen::NewLabel()
   {
      return "@" + std::to_string(m_labelCount++);
   }

   void ListingCodeGen::Statement(const ListingStatement& statement)
   {
      m_temporariesInStatement = 0;
      m_emitter.SetLine(statement.place.line);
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
         // the jump back runs for the line that closes the loop
         m_emitter.SetLine(statement.closingPlace.line);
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
         // the test runs for the line that closes the loop
         m_emitter.SetLine(statement.condition->place.line);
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
   const ListingCodeGen::Frame& ListingCodeGen::LoopFrame(const ListingStatement& statement) const
   {
      bool isBreak = statement.kind == ListingStatement::breakStatement;
      auto frame = m_frames.rbegin();
      while (frame != m_frames.rend() && !isBreak && !frame->isLoop)
         ++frame;
      if (frame == m_frames.rend())
         throw ListingError(statement.place, isBreak ? "break inside a loop or a switch" : "continue inside a loop");
      return *frame;
   }

   void ListingCodeGen::If(const ListingStatement& statement)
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
         m_emitter.SetLine(statement.body[0]->place.line);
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
         m_emitter.SetLine(statement.place.line);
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
      m_emitter.SetLine(statement.place.line);
      if (statement.hasElse)
         m_emitter.Jump(op_BRA, end, statement.place);
      m_emitter.Label(elseLabel, statement.place);
      Statements(statement.elseBody);
      m_emitter.Label(end, statement.place);
   }

   void ListingCodeGen::Switch(const ListingStatement& statement)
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
         // the cases' comparisons run for the switch's line
         m_emitter.SetLine(statement.place.line);
         if (!switchCase.isDefault)
         {
            Value(*statement.condition);
            m_emitter.Op(op_PUSHI, Number(switchCase.value, switchCase.place));
            m_emitter.Op(op_TSTEQ);
            m_emitter.Jump(op_BEQ, next, switchCase.place);
         }
         m_emitter.Label(bodies[index], switchCase.place);
         Statements(switchCase.body);
         m_emitter.SetLine(statement.place.line);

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
   bool ListingCodeGen::EndsInJump(const ListingStatement& statement)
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
   void ListingCodeGen::Jump(const ListingStatement& statement, const std::string& target)
   {
      m_emitter.Jump(&statement == m_jumpAsJmp ? op_JMP : op_BRA, target, statement.place);
   }

   void ListingCodeGen::Instruction(const ListingStatement& statement)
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

} // namespace Conv
