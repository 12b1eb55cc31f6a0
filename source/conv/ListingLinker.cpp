// A compile linked to the previous code: what the text did not change keeps
// its words, so that an unchanged listing gives the code it was printed
// from, word for word, and an edit changes only the functions it touched.
#include "conv/ListingLinker.hpp"
#include "conv/Opcodes.hpp"
#include "base/StringFunctions.hpp"

#include <algorithm>
#include <string_view>

namespace Conv
{
   namespace
   {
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

      std::string Hex(size_t value)
      {
         return Base::String::Hex4(static_cast<unsigned int>(value));
      }
   } // unnamed namespace

   ListingLinker::ListingLinker(const ListingProgram& program, const PreviousCode& previous, ListingCodeGen& codeGen,
      ListingEmitter& emitter)
      :m_program(program), m_previous(previous), m_codeGen(codeGen), m_emitter(emitter)
   {
   }

   CompiledListing ListingLinker::Link()
   {
      // A function the previous listing printed that the source no
      // longer has was deleted or renamed: its code goes. A function
      // the listing left out stays, as nothing can name it.
      std::set<std::string> dropped;
      for (const PreviousCode::Function& span : m_previous.functions)
      {
         if (!span.text.empty() && m_codeGen.Find(span.name) == nullptr)
            dropped.insert(span.name);
      }
      m_moved = RemovedFunctions(m_program, m_previous);
      std::vector<const ListingFunction*> placed = NewFunctionsByPosition();
      auto nextPlaced = placed.begin();

      std::map<std::string, bool> compiled;
      size_t oldPos = 0;
      for (const PreviousCode::Function& span : m_previous.functions)
      {
         CopyWords(oldPos, span.start, false);
         oldPos = span.end;

         // a new function whose name gives a position before this one goes there
         for (; span.start != 0 && nextPlaced != placed.end() && *PositionOfName((*nextPlaced)->name) <= span.start;
            ++nextPlaced)
         {
            m_codeGen.Function(**nextPlaced, false);
            compiled[(*nextPlaced)->name] = true;
         }
         if (dropped.count(span.name) != 0)
            continue;

         const ListingFunction* function = m_codeGen.Find(span.name);
         bool listed = function != nullptr && !compiled[span.name];
         size_t newStart = m_emitter.Position();
         // kept code cannot call a function that went: such a caller
         // is compiled from its text, which names what it calls
         if (listed && (function->text != span.text || CallsAnyOf(function->body, dropped)))
         {
            // calls of the function in the code that is kept follow it
            m_codeGen.Function(*function, span.start == 0);
            m_newPositions[span.start] = newStart;
            m_newPositions[span.start + 1u] = newStart + 1;
         }
         else
         {
            // the START before main's PUSHBP is part of its span
            size_t pushbp = span.start + (span.start < m_previous.code.size() &&
               m_previous.code[span.start] == op_START ? 1 : 0);
            CopyWords(span.start, pushbp, true);
            if (listed)
               m_emitter.Label("@function " + span.name, function->place);
            CopyWords(pushbp, span.end, true);
            KeepPreviousNames(span, static_cast<Uint16>(newStart));
         }
         if (listed)
            compiled[span.name] = true;
         if (newStart != span.start)
         {
            m_moved.push_back("function " + span.name + " moved from " + Hex(span.start) + " to " +
               Hex(newStart));
         }
      }
      CopyWords(oldPos, m_previous.code.size(), false);

      // functions that are new go at the end
      for (const ListingFunction& function : m_program.functions)
      {
         if (!compiled[function.name])
            m_codeGen.Function(function, false);
      }

      ResolveRelocations();
      CompiledListing result = m_codeGen.Finish();
      result.moved = std::move(m_moved);
      return result;
   }

   /// the writer's names of a function whose words are kept: where it
   /// starts now, and its labels as far as it moved
   void ListingLinker::KeepPreviousNames(const PreviousCode::Function& span, Uint16 newStart)
   {
      SlotNames& names = m_codeGen.Names();
      auto function = m_previous.names.functions.find(span.start);
      if (function != m_previous.names.functions.end())
         names.functions[newStart] = function->second;
      for (auto label = m_previous.names.labels.lower_bound(span.start);
         label != m_previous.names.labels.end() && label->first < span.end; ++label)
      {
         names.labels.emplace(static_cast<Uint16>(label->first - span.start + newStart), label->second);
      }
   }

   /// the position a function's name gives: func_XXXX
   std::optional<size_t> ListingLinker::PositionOfName(const std::string& name)
   {
      if (name.size() != 9 || !name.starts_with("func_"))
         return std::nullopt;
      return Base::String::ParseHex(std::string_view(name).substr(5));
   }

   /// the functions of the source that the previous code lacks and
   /// whose names give a position, by their positions
   std::vector<const ListingFunction*> ListingLinker::NewFunctionsByPosition() const
   {
      std::vector<const ListingFunction*> placed;
      for (const ListingFunction& function : m_program.functions)
      {
         bool known = std::any_of(m_previous.functions.begin(), m_previous.functions.end(),
            [&function](const PreviousCode::Function& span) { return span.name == function.name; });
         if (!known && PositionOfName(function.name).has_value())
            placed.push_back(&function);
      }
      std::stable_sort(placed.begin(), placed.end(), [](const ListingFunction* a, const ListingFunction* b)
         { return *PositionOfName(a->name) < *PositionOfName(b->name); });
      return placed;
   }

   /// whether a function's statements call one of the named functions
   bool ListingLinker::CallsAnyOf(const std::vector<std::unique_ptr<ListingStatement>>& body,
      const std::set<std::string>& names)
   {
      bool calls = false;
      ForEachExpression(body, [&names, &calls](const ListingExpression& expression)
         {
            calls = calls || (expression.kind == ListingExpression::call && names.count(expression.text) != 0);
         });
      return calls;
   }

   /// copies the words from..to of the previous code; with
   /// instructions, the targets of its jumps and calls are taken
   /// where the code they name goes
   void ListingLinker::CopyWords(size_t from, size_t to, bool instructions)
   {
      const std::vector<Uint16>& code = m_previous.code;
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

   void ListingLinker::ResolveRelocations()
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

} // namespace Conv
