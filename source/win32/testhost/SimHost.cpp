/*
 * Simulates the game host behind IDebugHost, over a SimGame that a background thread ticks. One
 * recursive critical section guards the game, the message queue and the code debuggers. An atomic
 * owner id lets RecordCall see whether the calling thread holds that lock without blocking. A
 * separate mutex guards the call and violation records, so drivers can read them while another
 * thread holds the game lock. Messages are read in order: GetNumMessages, then GetMessage and
 * GetMessageText for the front entry, then PopMessage to drop it.
 */
#include "SimHost.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace
{
   // With 65,536 entries reserved, a few object-list refreshes record before the vector
   // reallocates.
   const std::size_t c_reservedCalls = 1 << 16;
}

SimHost::SimHost(const SimHostConfig& config)
   : m_config(config),
     m_game(config.imageCount),
     m_paused(config.startPaused)
{
   ::InitializeCriticalSection(&m_lock);
   // a refresh of the object list makes some 15,000 calls: room for a few
   // of them before the record grows
   if (m_config.recordCalls)
      m_calls.reserve(c_reservedCalls);

   // The order matters: WriteLuaSources gives its file names to element 0, the type 1 debugger.
   m_codeDebuggers.push_back(std::make_unique<SimCodeDebugger>(*this, c_luaDebuggerId, 1));
   m_codeDebuggers.push_back(std::make_unique<SimCodeDebugger>(*this, c_conversationDebuggerId, 0));
   WriteLuaSources();
}

SimHost::~SimHost()
{
   // The thread is joined before the critical section is deleted, because each of its ticks takes
   // that lock.
   StopGameThread();
   ::DeleteCriticalSection(&m_lock);
}

void SimHost::WriteLuaSources()
{
   // With no folder, or writing turned off, the Lua debugger reports no source files.
   if (m_config.gameFolder.empty() || !m_config.writeLuaSources)
      return;

   std::string folder = m_config.gameFolder;
   // A separator is appended when missing, so "game" becomes "game\scripts\". The folder results
   // are not checked, so a folder that already exists does not stop the writing.
   if (folder.back() != '\\' && folder.back() != '/')
      folder += '\\';
   ::CreateDirectoryA(folder.c_str(), nullptr);
   std::string scripts = folder + "scripts\\";
   ::CreateDirectoryA(scripts.c_str(), nullptr);

   const char* const files[][2] = {
      { "main.lua", "-- the game's start script\nfunction game_start()\n   print(\"Welcome to the Abyss\")\n"
                    "   level_enter(0)\nend\n" },
      { "quests.lua", "-- quests of the first level\nfunction quest_check(id)\n   return id > 0\nend\n" },
   };

   std::vector<std::string> names;
   for (const auto& file : files)
   {
      std::string path = scripts + file[0];
      // A file that cannot be opened is still reported as a source file name.
      if (FILE* out = std::fopen(path.c_str(), "wb"))
      {
         std::fwrite(file[1], 1, std::strlen(file[1]), out);
         std::fclose(out);
      }
      // the game reports its source files with forward slashes
      std::string reported = path;
      std::replace(reported.begin(), reported.end(), '\\', '/');
      names.push_back(reported);
   }
   m_codeDebuggers[0]->SetSourceFileNames(names);
}

void SimHost::StartGameThread(unsigned int periodMs)
{
   // A second start while the thread runs is ignored.
   if (m_gameThread.joinable())
      return;
   m_stopGameThread = false;
   m_gameThread = std::thread([this, periodMs] { GameThreadMain(periodMs); });
}

void SimHost::StopGameThread()
{
   // Can be called when no thread was started. The loop checks the flag once per period, so the
   // join can wait up to one tick and one sleep.
   m_stopGameThread = true;
   if (m_gameThread.joinable())
      m_gameThread.join();
}

void SimHost::GameThreadMain(unsigned int periodMs)
{
   while (!m_stopGameThread)
   {
      {
         // The lock is dropped before the sleep, so callers can take it between ticks.
         SimHostLock lock(*this);
         // Pausing stops only the game: the code debuggers still tick and can still stop.
         if (!m_paused)
            m_game.Tick();

         for (auto& debugger : m_codeDebuggers)
         {
            // A stop is queued as message type 3, with the debugger's id as the first parameter.
            if (debugger->Tick())
               m_messages.push_back({ 3, debugger->GetId(), 0, 0.0, "code debugger stopped" });
         }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(periodMs));
   }
}

unsigned int SimHost::GetTickCount()
{
   SimHostLock lock(*this);
   return m_game.tickCount;
}

void SimHost::QueueMessage(unsigned int type, unsigned int param1, const std::string& text, unsigned int param2,
   double param3)
{
   SimHostLock lock(*this);
   m_messages.push_back({ type, param1, param2, param3, text });
}

std::size_t SimHost::GetQueuedMessageCount()
{
   SimHostLock lock(*this);
   return m_messages.size();
}

// Takes no lock; the debugger list is fixed once the constructor returns.
SimCodeDebugger* SimHost::GetSimCodeDebugger(unsigned int id)
{
   for (auto& debugger : m_codeDebuggers)
   {
      if (debugger->GetId() == id)
         return debugger.get();
   }
   return nullptr;
}

bool SimHost::IsPaused()
{
   SimHostLock lock(*this);
   return m_paused;
}

// Copies the recorded literal pointers into SimHostCall strings, so the result outlives the
// record.
std::vector<SimHostCall> SimHost::GetCalls()
{
   std::lock_guard<std::mutex> guard(m_recordMutex);
   std::vector<SimHostCall> calls;
   calls.reserve(m_calls.size());
   for (const RecordedCall& call : m_calls)
      calls.push_back(SimHostCall{ call.name, call.locked, call.threadId });
   return calls;
}

// Compares by text, not by the literal's address.
std::size_t SimHost::CountCalls(const std::string& name)
{
   std::lock_guard<std::mutex> guard(m_recordMutex);
   return static_cast<std::size_t>(std::count_if(m_calls.begin(), m_calls.end(),
      [&](const RecordedCall& call) { return name == call.name; }));
}

void SimHost::ClearCalls()
{
   std::lock_guard<std::mutex> guard(m_recordMutex);
   // keeps the capacity, so that the next calls record without growing
   m_calls.clear();
}

std::vector<std::string> SimHost::GetViolations()
{
   std::lock_guard<std::mutex> guard(m_recordMutex);
   return m_violations;
}

// A thread that holds Lock(true) once sees 1 here. Another thread blocks until the lock is free
// and then sees 0.
int SimHost::GetLockDepth()
{
   SimHostLock lock(*this);
   // our own hold counts once
   return m_lockDepth - 1;
}

// The critical section is recursive, so the depth counts the nested holds of the owning thread;
// the owner is set only after entering.
void SimHost::AcquireLock()
{
   ::EnterCriticalSection(&m_lock);
   m_lockOwner = ::GetCurrentThreadId();
   ++m_lockDepth;
}

// The owner is cleared before leaving, so it cannot overwrite the id of a thread that takes the
// lock next.
void SimHost::ReleaseLock()
{
   if (--m_lockDepth == 0)
      m_lockOwner = 0;
   ::LeaveCriticalSection(&m_lock);
}

// The configured failing call throws before anything is recorded. The lock check reads the atomic
// owner, so an unlocked caller is flagged instead of blocked. With recording off, only a violation
// takes the mutex.
void SimHost::RecordCall(const char* name, bool needsLock)
{
   if (!m_config.failingCall.empty() && m_config.failingCall == name)
      throw std::runtime_error(std::string(name) + " failed in the host");
   const DWORD threadId = ::GetCurrentThreadId();
   const bool locked = m_lockOwner == threadId;
   const bool violates = needsLock && !locked;
   if (!m_config.recordCalls && !violates)
      return;

   std::lock_guard<std::mutex> guard(m_recordMutex);
   if (m_config.recordCalls)
      m_calls.push_back(RecordedCall{ name, locked, threadId });
   if (violates)
      m_violations.push_back(std::string(name) + " called without the lock");
}

void SimHost::RecordViolation(const std::string& text)
{
   std::lock_guard<std::mutex> guard(m_recordMutex);
   m_violations.push_back(text);
}

void SimHost::HostReserved0()
{
   RecordViolation("reserved entry 0 called");
}

void SimHost::HostReserved1()
{
   RecordViolation("reserved entry 1 called");
}

bool SimHost::CheckInterfaceVersion(unsigned int version)
{
   RecordCall("CheckInterfaceVersion", false);
   // Only version 1 is accepted, and only while the configuration allows it.
   return m_config.acceptVersion && version == 1;
}

unsigned int SimHost::GetFlag(unsigned int flag)
{
   RecordCall("GetFlag", false);
   // Only flag 0 can be 1, and only in studio mode.
   return flag == 0 && m_config.studioMode ? 1 : 0;
}

// Copies at most size - 1 characters and terminates them; it returns no length, so a short buffer
// silently gets a truncated folder.
void SimHost::GetGameFolder(char* buffer, unsigned int size)
{
   RecordCall("GetGameFolder", false);
   if (buffer == nullptr || size == 0)
      return;
   std::size_t count = std::min<std::size_t>(m_config.gameFolder.size(), size - 1);
   std::memcpy(buffer, m_config.gameFolder.data(), count);
   buffer[count] = '\0';
}

void SimHost::HostReserved5()
{
   RecordViolation("reserved entry 5 called");
}

// Lock itself never counts as a violation. Lock(false) from a thread that does not own the lock
// only records a violation and leaves the lock as it is.
void SimHost::Lock(bool lock)
{
   RecordCall(lock ? "Lock(true)" : "Lock(false)", false);
   if (lock)
   {
      AcquireLock();
      return;
   }

   if (m_lockOwner != ::GetCurrentThreadId())
   {
      RecordViolation("Lock(false) without holding the lock");
      return;
   }
   ReleaseLock();
}

// Returns the previous pause state, so a caller can restore it.
bool SimHost::PauseGame(bool pause)
{
   RecordCall("PauseGame", true);
   SimHostLock lock(*this);
   bool previous = m_paused;
   m_paused = pause;
   return previous;
}

void SimHost::HostReserved8()
{
   RecordViolation("reserved entry 8 called");
}

void SimHost::HostReserved9()
{
   RecordViolation("reserved entry 9 called");
}

void SimHost::HostReserved10()
{
   RecordViolation("reserved entry 10 called");
}

unsigned int SimHost::GetNumMessages()
{
   RecordCall("GetNumMessages", true);
   SimHostLock lock(*this);
   return static_cast<unsigned int>(m_messages.size());
}

// Reads the front message without removing it. On an empty queue every output is zeroed and a
// violation is recorded.
void SimHost::GetMessage(unsigned int& type, unsigned int& param1, unsigned int& param2, double& param3,
   unsigned int& textLength)
{
   RecordCall("GetMessage", true);
   SimHostLock lock(*this);
   if (m_messages.empty())
   {
      RecordViolation("GetMessage on an empty queue");
      type = param1 = param2 = textLength = 0;
      param3 = 0.0;
      return;
   }
   const SimHostMessage& message = m_messages.front();
   type = message.type;
   param1 = message.param1;
   param2 = message.param2;
   param3 = message.param3;
   textLength = static_cast<unsigned int>(message.text.size());
}

// Copies at most textLength bytes and writes no terminator.
void SimHost::GetMessageText(char* buffer, unsigned int textLength)
{
   RecordCall("GetMessageText", true);
   SimHostLock lock(*this);
   if (m_messages.empty() || buffer == nullptr)
      return;
   const std::string& text = m_messages.front().text;
   std::memcpy(buffer, text.data(), std::min<std::size_t>(text.size(), textLength));
}

void SimHost::PopMessage()
{
   RecordCall("PopMessage", true);
   SimHostLock lock(*this);
   if (!m_messages.empty())
      m_messages.pop_front();
}

double SimHost::GetPlayerPosInfo(unsigned int index)
{
   RecordCall("GetPlayerPosInfo", true);
   SimHostLock lock(*this);
   // An index of 4 or more reads as 0.0.
   return index < SimGame::c_posInfoCount ? m_game.position[index] : 0.0;
}

void SimHost::SetPlayerPosInfo(unsigned int index, double value)
{
   RecordCall("SetPlayerPosInfo", true);
   SimHostLock lock(*this);
   if (index < SimGame::c_posInfoCount)
      m_game.position[index] = value;
}

unsigned int SimHost::GetPlayerAttribute(unsigned int attribute)
{
   RecordCall("GetPlayerAttribute", true);
   SimHostLock lock(*this);
   return attribute < SimGame::c_attributeCount ? m_game.attributes[attribute] : 0;
}

void SimHost::SetPlayerAttribute(unsigned int attribute, unsigned int value)
{
   RecordCall("SetPlayerAttribute", true);
   SimHostLock lock(*this);
   if (attribute < SimGame::c_attributeCount)
      m_game.attributes[attribute] = value;
}

unsigned int SimHost::GetNumLevels()
{
   RecordCall("GetNumLevels", true);
   SimHostLock lock(*this);
   // A configured count replaces the game's own. The other queries still check against the game's
   // levels, so a level past them reads as zeros.
   if (m_config.levelCount != 0)
      return m_config.levelCount;
   return static_cast<unsigned int>(m_game.levels.size());
}

double SimHost::GetTileHeight(unsigned int level, double x, double y)
{
   RecordCall("GetTileHeight", true);
   SimHostLock lock(*this);
   // Negative coordinates are rejected before the cast. Otherwise the value is truncated: x 2.7
   // reads tile 2. The height is the tile's info type 1.
   if (x < 0.0 || y < 0.0)
      return 0.0;
   unsigned int tileX = static_cast<unsigned int>(x);
   unsigned int tileY = static_cast<unsigned int>(y);
   if (!m_game.IsValidTile(level, tileX, tileY))
      return 0.0;
   return m_game.levels[level].tiles[tileX + SimGame::c_mapSize * tileY].info[1];
}

unsigned int SimHost::GetTileInfoValue(unsigned int level, unsigned int x, unsigned int y, unsigned int type)
{
   RecordCall("GetTileInfoValue", true);
   SimHostLock lock(*this);
   if (!m_game.IsValidTile(level, x, y) || type >= SimGame::c_tileInfoTypes)
      return 0;
   // Tiles are stored row by row: tile (3, 2) is index 3 + 64 * 2 = 131.
   return m_game.levels[level].tiles[x + SimGame::c_mapSize * y].info[type];
}

void SimHost::HostReserved22()
{
   RecordViolation("reserved entry 22 called");
}

bool SimHost::IsObjectListIndexAvail(unsigned int level, unsigned int pos)
{
   RecordCall("IsObjectListIndexAvail", true);
   SimHostLock lock(*this);
   // A slot out of range or not in use reports false.
   return m_game.IsValidObject(level, pos) && m_game.levels[level].objects[pos].used;
}

unsigned int SimHost::GetObjectListInfo(unsigned int level, unsigned int pos, unsigned int member)
{
   RecordCall("GetObjectListInfo", true);
   SimHostLock lock(*this);
   if (!m_game.IsValidObject(level, pos) || member >= SimGame::c_objectMembers)
      return 0;
   return m_game.levels[level].objects[pos].members[member];
}

void SimHost::SetObjectListInfo(unsigned int level, unsigned int pos, unsigned int member, unsigned int value)
{
   RecordCall("SetObjectListInfo", true);
   SimHostLock lock(*this);
   if (m_game.IsValidObject(level, pos) && member < SimGame::c_objectMembers)
      m_game.levels[level].objects[pos].members[member] = value;
}

bool SimHost::EnumGameStringsBlock(unsigned int index, unsigned int& blockId)
{
   RecordCall("EnumGameStringsBlock", true);
   SimHostLock lock(*this);
   // The map holds its blocks in ascending id order, so index 0 gives the smallest id. Each call
   // walks the map from the start.
   if (index >= m_game.stringBlocks.size())
      return false;
   auto iter = m_game.stringBlocks.begin();
   std::advance(iter, index);
   blockId = iter->first;
   return true;
}

unsigned int SimHost::GetGameStringsBlockSize(unsigned int blockId)
{
   RecordCall("GetGameStringsBlockSize", true);
   SimHostLock lock(*this);
   auto iter = m_game.stringBlocks.find(blockId);
   return iter != m_game.stringBlocks.end() ? static_cast<unsigned int>(iter->second.size()) : 0;
}

// Uses the same length and truncation rules as GetSourceFileName.
unsigned int SimHost::GetGameString(unsigned int block, unsigned int nr, char* buffer, unsigned int size)
{
   RecordCall("GetGameString", true);
   SimHostLock lock(*this);
   auto iter = m_game.stringBlocks.find(block);
   if (iter == m_game.stringBlocks.end() || nr >= iter->second.size())
      return 0;

   const std::string& text = iter->second[nr];
   if (buffer == nullptr || size == 0)
      return static_cast<unsigned int>(text.size());

   std::size_t count = std::min<std::size_t>(text.size(), size - 1);
   std::memcpy(buffer, text.data(), count);
   buffer[count] = '\0';
   return static_cast<unsigned int>(count);
}

// The count is the whole image set even when the buffer is smaller; then only the first size bytes
// are copied.
void SimHost::GetObjectListImages(unsigned int& count, unsigned char* buffer, unsigned int size)
{
   RecordCall("GetObjectListImages", false);
   SimHostLock lock(*this);
   count = static_cast<unsigned int>(m_game.images.size() / 1024);
   if (buffer != nullptr)
      std::memcpy(buffer, m_game.images.data(), std::min<std::size_t>(size, m_game.images.size()));
}

// Returns null for an unknown id; the host keeps ownership of the debugger.
IDebugHostCodeDebugger* SimHost::GetCodeDebugger(unsigned int id)
{
   RecordCall("GetCodeDebugger", false);
   return GetSimCodeDebugger(id);
}
