#include "tools/talkprobe/ConversationDebugger.hpp"
#include "base/Trace.hpp"

#include <cstdlib>
#include <cstring>
#include <string>

void ConversationDebugger::ImportedFunc(const char* functionName)
{
   // the machine stands on the CALLI's operand word while it calls
   if (m_verbose)
      Trace("%04x: CALLI %04x: \"%s\"\n", Uint16(m_instructionPointer - 1),
         m_code.at(m_instructionPointer), functionName);

   if (std::strcmp(functionName, "babl_fmenu") == 0)
   {
      Uint16 listPosition = ArgumentPosition(1);
      if (m_verbose)
         Trace("babl_fmenu: s[3]=%04x\n", ArgumentPosition(2));

      // the flag list is not read: every answer is offered
      std::vector<Uint16> answers;
      for (Uint16 index = m_stack.At(listPosition); index != 0; index = m_stack.At(listPosition))
      {
         answers.push_back(index);
         listPosition = Uint16(listPosition + 1);
      }

      PrintAnswers(answers);
      AskAnswer(answers.size(), true);
   }
   else if (std::strcmp(functionName, "take_from_npc") == 0)
   {
      Trace("<NPC gives player an item>\narg1=%04x, *arg2=%04x\n\n", ArgumentCount(), ArgumentValue(1));
   }
   else if (std::strcmp(functionName, "set_quest") == 0)
   {
      Trace("<set_quest: arg1=%04x, *arg2=%04x, *arg3=%04x>\n", ArgumentCount(), ArgumentValue(1), ArgumentValue(2));
   }
   else if (std::strcmp(functionName, "get_quest") == 0)
   {
      Trace("<get_quest: arg1=%04x, *arg2=%04x>\n", ArgumentCount(), ArgumentValue(1));
   }
   else
      Conv::CodeVM::ImportedFunc(functionName);
}

Uint16 ConversationDebugger::GetGlobal(const char* globalName)
{
   Trace("querying global value: %s\n", globalName);
   auto iter = m_globalValues.find(globalName);
   return iter != m_globalValues.end() ? iter->second : 0;
}

void ConversationDebugger::SetGlobal(const char* globalName, Uint16 value)
{
   Trace("setting global value: %s to value %i\n", globalName, int(value));
}

void ConversationDebugger::Say(Uint16 index)
{
   // the machine still stands on the SAY_OP
   if (m_verbose)
      Trace("%04x: SAY (%04x)\n", m_instructionPointer, index);

   Trace("%s\n\n", GetText(index).c_str());
}

Uint16 ConversationDebugger::BablMenu(const std::vector<Uint16>& answers)
{
   PrintAnswers(answers);
   return AskAnswer(answers.size(), false);
}

Uint16 ConversationDebugger::ExternalFunc(const char* name, ConvStack& /*stack*/)
{
   if (std::strcmp(name, "babl_ask") == 0 && m_answers->AnswersQuestions())
   {
      // the typed text becomes a local string, whose index is the result
      Trace("what do you say? ");
      std::string text = m_answers->QuestionText();
      Trace("response: %s\n\n", text.c_str());
      return AllocString(text);
   }

   Trace("calling external function: %s\n", name);
   return 0;
}

void ConversationDebugger::PrintAnswers(const std::vector<Uint16>& answers)
{
   int number = 1;
   for (Uint16 index : answers)
      Trace("%i. %s\n", number++, GetText(index).c_str());
}

Uint16 ConversationDebugger::AskAnswer(size_t answerCount, bool storeInResultRegister)
{
   // no answer could ever be accepted: say so instead of asking for ever
   if (answerCount == 0)
   {
      Trace("menu without answers; response: 0\n\n");
      if (storeInResultRegister)
         m_resultRegister = 0;
      return 0;
   }

   for (;;)
   {
      Trace("what do you respond? ");

      // the end of input leaves the command loop, which says so
      std::string line = m_answers->MenuLine(answerCount);

      // decimal as the standard conversion reads it; minus 1 wraps to 65535
      Uint16 value = static_cast<Uint16>(std::strtol(line.c_str(), nullptr, 10));
      if (storeInResultRegister)
         m_resultRegister = value;

      if (value != 0 && value <= answerCount)
      {
         Trace("response: %u\n\n", unsigned(value));
         return value;
      }
   }
}
