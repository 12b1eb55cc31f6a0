/*
 * Runs conversation code without output for the explorer. What is said gathers in m_said, and a
 * menu with answers or a babl_ask call sets m_wait, which TakeWait reads and clears. Globals are
 * read from the given map, and writes to them are dropped.
 */
#include "tools/talkprobe/PathMachine.hpp"

#include <cstring>

namespace Talkprobe
{
   PathMachine::PathMachine()
      : Conv::CodeVM(Conv::TraceSink())
   {
   }

   PathMachine::WaitKind PathMachine::TakeWait()
   {
      WaitKind wait = m_wait;
      m_wait = waitNone;
      return wait;
   }

   void PathMachine::ImportedFunc(const char* functionName)
   {
      if (std::strcmp(functionName, "babl_fmenu") == 0)
      {
         // the flag list is not read: every answer is offered, as the
         // debugger offers it
         std::vector<Uint16> answers;
         Uint16 listPosition = ArgumentPosition(1);
         // The answer list is read from the stack slots from argument 1 on until a 0 entry, and
         // each entry is a string index.
         for (Uint16 index = m_stack.At(listPosition); index != 0; index = m_stack.At(listPosition))
         {
            answers.push_back(index);
            listPosition = Uint16(listPosition + 1);
         }
         m_resultRegister = BablMenu(answers);
      }
      else if (std::strcmp(functionName, "take_from_npc") != 0 && std::strcmp(functionName, "set_quest") != 0 &&
         std::strcmp(functionName, "get_quest") != 0)
      {
         Conv::CodeVM::ImportedFunc(functionName);
      }
   }

   Uint16 PathMachine::GetGlobal(const char* globalName)
   {
      auto iter = m_globalValues.find(globalName);
      return iter != m_globalValues.end() ? iter->second : 0;
   }

   void PathMachine::SetGlobal(const char* /*globalName*/, Uint16 /*value*/)
   {
   }

   void PathMachine::Say(Uint16 index)
   {
      m_said.push_back(index);
   }

   Uint16 PathMachine::BablMenu(const std::vector<Uint16>& answers)
   {
      // a menu without answers is passed with 0, as the debugger passes it
      if (!answers.empty())
      {
         m_wait = waitMenu;
         m_menu = answers;
      }
      return 0;
   }

   Uint16 PathMachine::ExternalFunc(const char* name, ConvStack& /*stack*/)
   {
      if (std::strcmp(name, "babl_ask") == 0)
         m_wait = waitQuestion;
      return 0;
   }

} // namespace Talkprobe
