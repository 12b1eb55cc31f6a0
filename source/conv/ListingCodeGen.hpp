#pragma once

#include "conv/ListingCompiler.hpp"
#include "conv/ListingEmitter.hpp"
#include "conv/ListingScope.hpp"
#include "conv/ListingSyntax.hpp"

#include <SDL_stdinc.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Conv
{
   /// Code generation of a listing: each statement and expression of a
   /// function becomes the instructions that the decompiler's passes read as
   /// that statement, written into the emitter at its position.
   class ListingCodeGen
   {
   public:
      /// Throws ListingError for a function name used twice or that names an
      /// import or a global, and for a listing without main.
      ListingCodeGen(const ListingProgram& program, const ListingContext& context, ListingEmitter& emitter);

      /// every function from its text: main first, at position 0, where the
      /// conversation starts, the others in the listing's order after it
      CompiledListing CompileAll();

      /// the listing's function of the name; nullptr when it has none
      const ListingFunction* Find(const std::string& name) const;

      /// compiles the function at the emitter's position; main's code
      /// starts with START
      void Function(const ListingFunction& function, bool isMain);

      /// the writer's names of the code so far: the linker adds those of
      /// the code it keeps
      SlotNames& Names() { return m_names; }

      /// the code, the string block with the texts added at its end and the
      /// writer's names, once every function is placed
      CompiledListing Finish();

   private:
      /// what break and continue go to in a structure
      struct Frame
      {
         bool isLoop = false;
         std::string breakLabel;
         std::string continueLabel;
      };

      // the function and its statements (ListingCodeGen.cpp)
      void CheckSize(SourcePlace place) const;
      void KeepNames(const ListingFunction& function, Uint16 start, bool isMain);
      void CollectLabels(const std::vector<std::unique_ptr<ListingStatement>>& body);
      void KeepLabels();
      void Statements(const std::vector<std::unique_ptr<ListingStatement>>& body);
      std::string NewLabel();
      void Statement(const ListingStatement& statement);
      const Frame& LoopFrame(const ListingStatement& statement) const;
      void If(const ListingStatement& statement);
      void Switch(const ListingStatement& statement);
      static bool EndsInJump(const ListingStatement& statement);
      void Jump(const ListingStatement& statement, const std::string& target);
      void Instruction(const ListingStatement& statement);

      // the values, addresses and calls of expressions (ListingCodeGenValues.cpp)
      Uint16 Number(long value, SourcePlace place) const;
      Uint16 StringNumber(const ListingExpression& expression);
      Uint16 ImportId(const std::string& name, SourcePlace place) const;
      std::string FunctionLabel(const std::string& name, SourcePlace place) const;
      ScopeVariable Variable(const std::string& name, SourcePlace place) const;
      void Address(const ListingExpression& expression);
      void Value(const ListingExpression& expression);
      void Operand(const ListingExpression& expression);
      void Call(const ListingExpression& call, bool usesResult);
      Uint16 Temporary(SourcePlace place);

      const ListingProgram& m_program;
      const ListingContext& m_context;
      ListingEmitter& m_emitter;
      std::vector<std::string> m_strings;
      std::map<std::string, const ListingFunction*> m_functions;
      std::set<std::string> m_functionNames;
      /// the names of the function being compiled
      std::optional<ListingScope> m_scope;
      /// the writer's names of the code compiled, and the writer's labels
      /// seen, whose positions are known at the end
      SlotNames m_names;
      std::vector<std::string> m_writerLabels;

      unsigned int m_labelCount = 0;
      const ListingStatement* m_jumpAsJmp = nullptr;
      std::string m_endLabel;
      std::vector<Frame> m_frames;
      long m_firstTemporary = 0;
      unsigned int m_temporariesUsed = 0;
      unsigned int m_temporariesInStatement = 0;
   };

} // namespace Conv
