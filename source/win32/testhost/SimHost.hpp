#pragma once
// The test host: IDebugHost over the simulated game. Its recursive lock
// guards the game, which a game thread ticks; every call of the debugger is
// recorded (unless the configuration turns that off), and a call that needs
// the lock but is made without it is always recorded as a violation. One
// call may be made to fail with an exception.

#include "gxscope/IDebugHost.hpp"
#include "SimCodeDebugger.hpp"
#include "SimGame.hpp"

#include <windows.h>
#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SimHostConfig
{
   bool acceptVersion = true;
   bool studioMode = false;
   bool startPaused = false;
   // ANSI; empty for none. Lua sources are written to its scripts folder.
   std::string gameFolder;
   // creates the game folder with its Lua sources
   bool writeLuaSources = true;
   unsigned int imageCount = 64;
   // levels the host reports; 0 for the game's own
   unsigned int levelCount = 0;
   // keeps every call for GetCalls and CountCalls; off, a call costs what
   // a real game host's does plus the lock check, which timing runs want
   bool recordCalls = true;
   // a call of this name throws std::runtime_error, as a host in trouble
   // might; empty for none
   std::string failingCall;
};

struct SimHostCall
{
   std::string name;
   bool locked = false;
   DWORD threadId = 0;
};

struct SimHostMessage
{
   unsigned int type = 0;
   unsigned int param1 = 0;
   unsigned int param2 = 0;
   double param3 = 0.0;
   std::string text;
};

class SimHost : public IDebugHost
{
public:
   static constexpr unsigned int c_luaDebuggerId = 1;
   static constexpr unsigned int c_conversationDebuggerId = 2;

   explicit SimHost(const SimHostConfig& config);
   virtual ~SimHost();
   SimHost(const SimHost&) = delete;
   SimHost& operator=(const SimHost&) = delete;

   // the game thread ticks the world every period under the lock
   void StartGameThread(unsigned int periodMs = 10);
   void StopGameThread();
   unsigned int GetTickCount();

   // for drivers: queue a message as the game would (takes the lock)
   void QueueMessage(unsigned int type, unsigned int param1, const std::string& text = std::string(),
      unsigned int param2 = 0, double param3 = 0.0);
   std::size_t GetQueuedMessageCount();

   SimCodeDebugger* GetSimCodeDebugger(unsigned int id);
   SimGame& GetGame() { return m_game; }
   bool IsPaused();

   std::vector<SimHostCall> GetCalls();
   std::size_t CountCalls(const std::string& name);
   void ClearCalls();
   // calls made without the lock that need it, and other misuse
   std::vector<std::string> GetViolations();
   int GetLockDepth();

   // the lock without recording, for the game thread and the host's own code
   void AcquireLock();
   void ReleaseLock();
   // records a call; checks the lock when it is needed. The name is kept
   // as given, so it must live as long as the host: a string literal.
   void RecordCall(const char* name, bool needsLock);
   void RecordViolation(const std::string& text);

   // IDebugHost
   void HostReserved0() override;
   void HostReserved1() override;
   bool CheckInterfaceVersion(unsigned int version) override;
   unsigned int GetFlag(unsigned int flag) override;
   void GetGameFolder(char* buffer, unsigned int size) override;
   void HostReserved5() override;
   void Lock(bool lock) override;
   bool PauseGame(bool pause) override;
   void HostReserved8() override;
   void HostReserved9() override;
   void HostReserved10() override;
   unsigned int GetNumMessages() override;
   void GetMessage(unsigned int& type, unsigned int& param1, unsigned int& param2, double& param3,
      unsigned int& textLength) override;
   void GetMessageText(char* buffer, unsigned int textLength) override;
   void PopMessage() override;
   double GetPlayerPosInfo(unsigned int index) override;
   void SetPlayerPosInfo(unsigned int index, double value) override;
   unsigned int GetPlayerAttribute(unsigned int attribute) override;
   void SetPlayerAttribute(unsigned int attribute, unsigned int value) override;
   unsigned int GetNumLevels() override;
   double GetTileHeight(unsigned int level, double x, double y) override;
   unsigned int GetTileInfoValue(unsigned int level, unsigned int x, unsigned int y, unsigned int type) override;
   void HostReserved22() override;
   bool IsObjectListIndexAvail(unsigned int level, unsigned int pos) override;
   unsigned int GetObjectListInfo(unsigned int level, unsigned int pos, unsigned int member) override;
   void SetObjectListInfo(unsigned int level, unsigned int pos, unsigned int member, unsigned int value) override;
   bool EnumGameStringsBlock(unsigned int index, unsigned int& blockId) override;
   unsigned int GetGameStringsBlockSize(unsigned int blockId) override;
   unsigned int GetGameString(unsigned int block, unsigned int nr, char* buffer, unsigned int size) override;
   void GetObjectListImages(unsigned int& count, unsigned char* buffer, unsigned int size) override;
   IDebugHostCodeDebugger* GetCodeDebugger(unsigned int id) override;

private:
   void WriteLuaSources();
   void GameThreadMain(unsigned int periodMs);

   SimHostConfig m_config;
   SimGame m_game;
   bool m_paused;
   std::deque<SimHostMessage> m_messages;
   std::vector<std::unique_ptr<SimCodeDebugger>> m_codeDebuggers;

   CRITICAL_SECTION m_lock;
   std::atomic<DWORD> m_lockOwner{ 0 };
   int m_lockDepth = 0;

   // a call as recorded: only the literal's address, so that recording
   // allocates nothing but the vector's growth
   struct RecordedCall
   {
      const char* name;
      bool locked;
      DWORD threadId;
   };

   std::mutex m_recordMutex;
   std::vector<RecordedCall> m_calls;
   std::vector<std::string> m_violations;

   std::thread m_gameThread;
   std::atomic<bool> m_stopGameThread{ false };
};

// holds the host lock for a scope, unrecorded
class SimHostLock
{
public:
   explicit SimHostLock(SimHost& host)
      : m_host(host)
   {
      m_host.AcquireLock();
   }
   ~SimHostLock() { m_host.ReleaseLock(); }
   SimHostLock(const SimHostLock&) = delete;
   SimHostLock& operator=(const SimHostLock&) = delete;

private:
   SimHost& m_host;
};
