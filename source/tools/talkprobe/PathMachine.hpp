#pragma once

#include "conv/CodeVM.hpp"
#include "conv/ICodeCallback.hpp"

#include <SDL_stdinc.h>

#include <map>
#include <string>
#include <vector>

namespace Talkprobe
{
   /// The conversation machine as the explorer runs it: silent, and its own
   /// host. It hosts the game functions as the debugger does (game functions
   /// give 0; the quest and item reports leave the result register alone)
   /// but does not answer menus and questions: it notes them and gives 0,
   /// and the explorer puts each answer into the result register in turn.
   class PathMachine : public Conv::CodeVM, public Conv::ICodeCallback
   {
   public:
      /// what the last instruction waits for
      enum WaitKind
      {
         waitNone,
         waitMenu,
         waitQuestion,
      };

      PathMachine();

      /// values of imported globals; the others read as 0
      void SetGlobalValues(std::map<std::string, Uint16> values) { m_globalValues = std::move(values); }

      /// what the last instruction waits for; cleared by the call
      WaitKind TakeWait();

      /// the string indices of the answers of the last menu
      const std::vector<Uint16>& GetMenu() const { return m_menu; }

      /// the string indices said, in order, since the list was cleared
      std::vector<Uint16>& Said() { return m_said; }

      // Conv::CodeVM
      void ImportedFunc(const char* functionName) override;
      Uint16 GetGlobal(const char* globalName) override;
      void SetGlobal(const char* globalName, Uint16 value) override;

      // Conv::ICodeCallback
      void Say(Uint16 index) override;
      Uint16 BablMenu(const std::vector<Uint16>& answers) override;
      Uint16 ExternalFunc(const char* name, ConvStack& stack) override;

   private:
      WaitKind m_wait = waitNone;
      std::vector<Uint16> m_menu;
      std::vector<Uint16> m_said;
      std::map<std::string, Uint16> m_globalValues;
   };

} // namespace Talkprobe
