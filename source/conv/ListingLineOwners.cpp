#include "conv/ListingLineOwners.hpp"
#include "conv/ListingForms.hpp"
#include "conv/Opcodes.hpp"

#include <algorithm>

namespace Conv
{
   namespace
   {
      bool IsBranch(Uint16 opcode)
      {
         return opcode == op_BEQ || opcode == op_BNE || opcode == op_BRA || opcode == op_JMP;
      }
   } // unnamed namespace

   ListingLineOwners::ListingLineOwners(LineTable& table, const std::set<Uint16>& analysedFunctions, size_t codeSize)
      : m_table(table), m_analysedFunctions(analysedFunctions), m_codeSize(codeSize)
   {
   }

   void ListingLineOwners::Printed(const GraphItem& item, unsigned int line)
   {
      switch (item.m_type)
      {
      case typeOpcode:
         // an instruction line stands for itself; a comment line of the
         // disassembly for an instruction that a statement stands for
         if (item.m_processed)
            Instruction(item);
         else
            Add(line, item);
         break;
      case typeStatement:
         StatementLine(item, line);
         break;
      case typeOperator:
      case typeExpression:
         // left as they are: the instructions they stand for follow them
         CodeLine(line);
         break;
      case typeFuncStart:
      case typeFuncEnd:
         Passed(item);
         break;
      }
   }

   void ListingLineOwners::Passed(const GraphItem& item)
   {
      if (item.m_type == typeOpcode)
         Instruction(item);
      else if (item.m_type == typeFuncStart)
      {
         // the code of a function that was never analysed has no statement
         // lines: only its instruction lines stand for code
         if (m_headOf != Uint32(item.m_pos) + 1)
         {
            m_owner = 0;
            m_waiting.clear();
         }
         m_headOf = 0;
      }
   }

   void ListingLineOwners::StatementLine(const GraphItem& item, unsigned int line)
   {
      const GraphItem::StatementData& data = item.statement_data;
      switch (data.role)
      {
      case roleOpen:
      {
         bool isDo = data.statement == ListingLines::DoOpening();
         m_open.push_back(line);
         m_openIsSwitch.push_back(data.statement.starts_with(WordText(ListingWord::switchSubject)));
         if (!isDo)
            CodeLine(line);
         break;
      }
      case roleClose:
      {
         if (!m_open.empty())
         {
            m_open.pop_back();
            m_openIsSwitch.pop_back();
         }
         bool closesLoop = data.statement == ListingLines::Closing(ListingWord::whileLoop) ||
            data.statement.starts_with("} " + std::string(WordText(ListingWord::whileLoop)));
         if (closesLoop)
            CodeLine(line);
         break;
      }
      case roleCase:
      case roleDefault:
      {
         // a case's comparison runs for the switch's line
         auto switchLine = std::find(m_openIsSwitch.rbegin(), m_openIsSwitch.rend(), true);
         if (switchLine != m_openIsSwitch.rend())
         {
            m_owner = m_open[m_open.size() - 1 - size_t(switchLine - m_openIsSwitch.rbegin())];
            m_ownerHasCode = true;
            m_waiting.clear();
         }
         break;
      }
      case roleElse:
         break;
      case roleElseJump:
         CodeLine(line);
         break;
      case roleNone:
      {
         // the head is the first line in front of an analysed function's
         // start item; the brace and the declarations follow it there
         if (m_analysedFunctions.count(item.m_pos) != 0 && m_headOf != Uint32(item.m_pos) + 1 &&
            item.m_pos != 0xFFFF)
         {
            m_headOf = Uint32(item.m_pos) + 1;
            m_owner = 0;
            m_waiting.clear();
            CodeLine(line);
            break;
         }
         bool frame = m_headOf == Uint32(item.m_pos) + 1;
         bool label = data.statement.ends_with(":;");
         if (!frame && !label && !data.statement.empty())
            CodeLine(line);
         break;
      }
      }
   }

   void ListingLineOwners::CodeLine(unsigned int line)
   {
      if (m_owner != 0 && !m_ownerHasCode)
      {
         m_waiting.push_back(line);
         return;
      }
      m_owner = line;
      m_ownerHasCode = false;
      m_waiting.clear();
   }

   void ListingLineOwners::Instruction(const GraphItem& item)
   {
      if (m_owner == 0)
         return;
      if (!m_waiting.empty() && m_ownerHasCode && IsBranch(item.opcode_data.opcode))
      {
         m_owner = m_waiting.front();
         m_waiting.pop_front();
      }
      Add(m_owner, item);
      m_ownerHasCode = true;
   }

   void ListingLineOwners::Add(unsigned int line, const GraphItem& item)
   {
      // a word that is no opcode is an instruction of one word; an operand
      // cut by the code's end is not a position
      Uint32 length = std::max(1u, InstructionLength(item.opcode_data.opcode));
      Uint32 end = std::min<Uint32>(Uint32(item.m_pos) + length, Uint32(m_codeSize));
      if (end > item.m_pos)
         m_table.Add(line, item.m_pos, end - item.m_pos);
   }

} // namespace Conv
