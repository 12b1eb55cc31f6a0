#include "TalkcarveGame.hpp"
#include "tools/gamekit/Assembler.hpp"
#include "tools/gamekit/ConvWriter.hpp"
#include "support/TempFolder.hpp"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace TalkcarveTest
{
   namespace
   {
      std::string ShellQuote(const std::string& text)
      {
         std::string quoted = "'";
         for (char ch : text)
         {
            if (ch == '\'')
               quoted += "'\\''";
            else
               quoted += ch;
         }
         return quoted + "'";
      }
   } // unnamed namespace

   void AddConversation(GameKit::GameFolderContent& content, Uint16 slot,
      const TestConversation& conversation)
   {
      GameKit::ConvWriter writer;
      writer.m_stringBlock = static_cast<Uint16>(0x0e00 + slot);
      writer.m_globalsReserved = c_globalsReserved;
      writer.AddFunction("babl_menu", importBablMenu, GameKit::ConvWriter::c_typeInt);
      writer.AddFunction("compare", importCompare, GameKit::ConvWriter::c_typeInt);
      writer.AddFunction("random", importRandom, GameKit::ConvWriter::c_typeInt);
      writer.AddFunction("set_quest", importSetQuest, GameKit::ConvWriter::c_typeVoid);
      writer.AddFunction("get_quest", importGetQuest, GameKit::ConvWriter::c_typeInt);
      writer.AddFunction("length", importLength, GameKit::ConvWriter::c_typeInt);
      writer.AddGlobal("play_hunger", c_importedGlobal, GameKit::ConvWriter::c_typeInt);
      writer.m_code = GameKit::AssembleConvCode(conversation.m_source);

      content.m_conversations[slot] = writer.Build();
      content.m_strings[static_cast<Uint16>(0x0e00 + slot)] = conversation.m_strings;
      content.m_strings[7].at(slot + 16u) = conversation.m_partner;
   }

   GameKit::GameFolderContent MakeContent(GameKit::GameVariant variant)
   {
      GameKit::GameFolderContent content;
      content.m_variant = variant;
      std::vector<std::string> names;
      for (int index = 0; index < 16 + 64; ++index)
         names.push_back("nobody " + std::to_string(index));
      content.m_strings[7] = names;
      content.m_strings[1] = { "yes", "no" };
      return content;
   }

   RunResult RunTalkcarve(const std::vector<std::string>& arguments)
   {
      TestSupport::TempFolder folder;
      std::string errorsFile = folder.Path() + "stderr.txt";

      std::string command = ShellQuote(TALKCARVE_PROGRAM);
      for (const std::string& argument : arguments)
         command += " " + ShellQuote(argument);
      command += " 2>" + ShellQuote(errorsFile) + " </dev/null";

      FILE* pipe = popen(command.c_str(), "r");
      if (pipe == nullptr)
         throw std::runtime_error("cannot run " + command);

      RunResult result;
      char buffer[4096];
      size_t count;
      while ((count = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0)
         result.m_output.append(buffer, count);

      int status = pclose(pipe);
      result.m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      result.m_errors = ReadTextFile(errorsFile);
      return result;
   }

   std::string ReadTextFile(const std::string& path)
   {
      std::ifstream file(path, std::ios::binary);
      if (!file)
         throw std::runtime_error("cannot read " + path);
      std::ostringstream text;
      text << file.rdbuf();
      return text.str();
   }

} // namespace TalkcarveTest
