// The last control structure pass: every jump that no structure consumed
// becomes return, continue or goto.
#include "conv/CodeGraph.hpp"
#include "conv/Opcodes.hpp"
#include "base/Assert.hpp"

using Conv::CodeGraph;

void CodeGraph::FindGotoJumps(FunctionInfo& funcInfo)
{
   GraphIterator start = FindPos(funcInfo.start_pos);
   GraphIterator stop = FindPos(funcInfo.end_pos);

   for (GraphIterator iter = start; iter != stop; ++iter)
   {
      if (iter->m_type != typeOpcode || iter->m_processed)
         continue;

      // every other instruction must have been consumed by now
      Uint16 opcode = iter->opcode_data.opcode;
      if (opcode != op_JMP && opcode != op_BRA)
         GxAssert(false);

      GraphIterator target = FindPos(iter->opcode_data.jump_target_pos);
      if (target->m_type == typeFuncEnd)
      {
         AddStatement(iter, "return;", true);
         continue;
      }

      bool isContinue = false;
      // the loops are ordered by their start
      for (auto loop = m_loops.lower_bound(LoopInfo{ 0, target->m_pos });
         loop != m_loops.end() && loop->start_pos == target->m_pos; ++loop)
      {
         if (loop->jump_pos > iter->m_pos)
         {
            AddStatement(iter, "continue;", true);
            isContinue = true;
         }
      }
      if (isContinue)
         continue;

      const std::string& label = iter->opcode_data.jump_target;
      AddStatement(iter, "goto " + label + ";", true);

      // the first goto to a target makes its label line
      if (target->m_type != typeStatement || !target->statement_data.statement.starts_with("label"))
         AddIndentedStatement(target, label + ":;", false, -1, 1);
   }
}
