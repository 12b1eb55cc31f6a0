#pragma once
// The debugger's one way to the host: every window reaches game state through
// the debug client of the main frame. It keeps the working level and the ids
// of the code debuggers the host has announced.

#include "DebugClientCodeDebugger.hpp"
#include "DebugClientMessage.hpp"
#include "DebugClientObjectListInterface.hpp"
#include "DebugClientPlayerInterface.hpp"

#include <windows.h>
#include <commctrl.h>
#include <string>
#include <vector>

class IDebugHost;

class DebugClient
{
public:
   DebugClient() = default;
   virtual ~DebugClient() = default;
   DebugClient(const DebugClient&) = delete;
   DebugClient& operator=(const DebugClient&) = delete;

   // false when the host does not speak our interface version
   bool Init(IDebugHost* host);

   // Holds the host's lock from construction to destruction: every read or
   // write of game state runs inside one, so the game thread never sees half
   // a change and no early return can leave the game stopped. Nesting is
   // allowed; the host's lock is recursive.
   class Lock
   {
   public:
      explicit Lock(DebugClient& client) : m_client(client) { m_client.HoldHost(true); }
      ~Lock() { m_client.HoldHost(false); }
      Lock(const Lock&) = delete;
      Lock& operator=(const Lock&) = delete;

   private:
      DebugClient& m_client;
   };

   // takes the oldest message off the host's queue; false when it is empty
   bool ReadMessage(DebugClientMessage& message);

   void PauseGame(bool pause);
   bool IsGamePaused();
   bool IsStudioMode();

   // the host's game folder with a trailing backslash; empty when the host
   // has none or it does not exist
   std::wstring GetGameFolder();

   unsigned int GetNumLevels();
   unsigned int GetWorkingLevel() const { return m_workingLevel; }
   void SetWorkingLevel(unsigned int level) { m_workingLevel = level; }
   static const wchar_t* GetLevelName(unsigned int index);

   unsigned int GetTileInfo(unsigned int x, unsigned int y, unsigned int type);

   std::wstring GetGameString(unsigned int block, unsigned int nr);
   unsigned int GetStringsBlockSize(unsigned int block);
   bool EnumGameStringsBlock(unsigned int index, unsigned int& blockId);

   // a new image list of all object images; the caller destroys it
   HIMAGELIST GetObjectListImages();

   DebugClientCodeDebugger GetCodeDebugger(unsigned int id);
   void AddCodeDebugger(unsigned int id);
   void RemoveCodeDebugger(unsigned int id);
   bool IsValidCodeDebuggerId(unsigned int id) const;
   unsigned int GetNumCodeDebugger() const;
   // 0 for an index out of range
   unsigned int GetCodeDebuggerByIndex(unsigned int index) const;

   DebugClientPlayerInterface GetPlayerInterface() { return DebugClientPlayerInterface(m_host); }
   DebugClientObjectListInterface GetObjectListInterface()
   {
      return DebugClientObjectListInterface(m_host, m_workingLevel);
   }

private:
   // only through Lock, so that every hold is let go
   void HoldHost(bool hold);

   IDebugHost* m_host = nullptr;
   unsigned int m_workingLevel = 0;
   std::vector<unsigned int> m_codeDebuggerIds;
};
