#pragma once

#include "conv/GraphItem.hpp"
#include "conv/LineTable.hpp"

#include <SDL_stdinc.h>

#include <deque>
#include <set>
#include <vector>

namespace Conv
{
   /// Gives each instruction of the decompiler's listing to the line it runs
   /// for, while the listing writer walks the graph's items in list order.
   /// A statement is inserted in front of the instructions it stands for, so
   /// an instruction belongs to the last line before it that stands for code:
   /// a statement, a function's head (its prolog) and closing line (its
   /// return), the opening line of an if, a while or a switch (the
   /// condition; a switch's line also the comparisons of its cases), the
   /// closing line of a loop (its jump back or its test), the "} else {" that
   /// jumps over the part after it, and an instruction line, which stands for
   /// itself. The braces, declarations, labels, "case" and "default" lines
   /// and the closing lines of an if or a switch stand for no code. Where
   /// lines stand in front of code they share ("if (c) {", "break;", "}" in
   /// front of a condition and the branch on it), the first takes the code
   /// and each later one the next branch.
   class ListingLineOwners
   {
   public:
      /// the functions analysed, by start position; the code's word count
      ListingLineOwners(LineTable& table, const std::set<Uint16>& analysedFunctions, size_t codeSize);

      /// an item that the listing prints on the line
      void Printed(const GraphItem& item, unsigned int line);

      /// an item the listing passes over without printing it
      void Passed(const GraphItem& item);

   private:
      void StatementLine(const GraphItem& item, unsigned int line);
      /// a line that stands for code: it takes the code that follows
      void CodeLine(unsigned int line);
      /// an instruction that a line printed before it stands for
      void Instruction(const GraphItem& item);
      void Add(unsigned int line, const GraphItem& item);

      LineTable& m_table;
      const std::set<Uint16>& m_analysedFunctions;
      size_t m_codeSize;

      /// the line the code goes to; 0 for none
      unsigned int m_owner = 0;
      bool m_ownerHasCode = false;
      /// lines printed behind an owner that had no code yet
      std::deque<unsigned int> m_waiting;
      /// the opening lines of the structures open, innermost last
      std::vector<unsigned int> m_open;
      std::vector<bool> m_openIsSwitch;
      /// the start of the function whose head is printed and whose start
      /// item is not passed yet, +1; 0 for none
      Uint32 m_headOf = 0;
   };

} // namespace Conv
