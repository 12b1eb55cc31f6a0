#pragma once

#include "conv/CodeVM.hpp"
#include "conv/ICodeCallback.hpp"
#include "underworld/ConvGlobals.hpp"
#include "underworld/GameStrings.hpp"
#include "base/ResourceManager.hpp"
#include "base/Settings.hpp"

#include <SDL_stdinc.h>

#include <string>
#include <vector>

/// The console debugger of conversation scripts: the conversation machine and
/// its host in one object. It runs one conversation at a time under the
/// user's commands, prints the script's texts and menus and reads the answers
/// from standard input; game functions and game globals are only reported.
class ConversationDebugger : public Conv::CodeVM, public Conv::ICodeCallback
{
public:
   ConversationDebugger();
   ~ConversationDebugger() override;

   /// loads the game strings and the private globals of the conversations
   void LoadGameData(const std::string& underworldFolder, const std::string& globalsFile);

   /// the command loop; returns when the user quits or input ends
   void Run();

   /// prints the listing line of the instruction at position; the number of
   /// code words it occupies, 0 when nothing could be listed
   unsigned int ListInstruction(Uint16 position);

   // Conv::CodeVM
   void ImportedFunc(const char* functionName) override;
   Uint16 GetGlobal(const char* globalName) override;
   void SetGlobal(const char* globalName, Uint16 value) override;

   // Conv::ICodeCallback
   void Say(Uint16 index) override;
   Uint16 BablMenu(const std::vector<Uint16>& answers) override;
   Uint16 ExternalFunc(const char* name, ConvStack& stack) override;

protected:
   /// what a command asks the loop to do next
   enum CommandResult
   {
      commandGoOn,      ///< the later checks see the command too
      commandNext,      ///< the iteration ends; prompt again
      commandQuit,      ///< leave the command loop
   };

   CommandResult Dispatch(const std::string& command, std::string& lastCommand, int& pendingSteps);

   void LoadConversation(const std::string& command);
   void PrintInfo();
   void ListInstructions(const std::string& command);
   void DumpStack();
   void ToggleBreakpoint(const std::string& command);
   void Execute(std::string& lastCommand, int& pendingSteps);

   /// text of a string index in the conversation's string block
   std::string GetText(Uint16 index) const;

   void PrintAnswers(const std::vector<Uint16>& answers);

   /// asks until an answer from 1 to answerCount is typed and returns it;
   /// every value read also goes to the result register when asked to
   Uint16 AskAnswer(size_t answerCount, bool storeInResultRegister);

   Base::Settings m_settings;
   Base::ResourceManager m_resourceManager;
   GameStrings m_gameStrings;
   ConvGlobals m_convGlobals;

   /// code positions, in the order they were added, without duplicates
   std::vector<Uint16> m_breakpoints;

   /// a conversation has been loaded successfully at least once
   bool m_conversationLoaded = false;

   bool m_verbose = false;
};
