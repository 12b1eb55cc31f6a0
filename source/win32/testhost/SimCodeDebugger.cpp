/*
 * Simulates a code debugger for the test host. Each interface call is recorded with the host, and
 * a call that needs the lock but is made without it is flagged. State, command and position are
 * read and written under the host's lock. The host's game thread calls Tick: in state 1 a pending
 * nonzero command stops at the next statement, and otherwise the fiftieth tick stops at a fixed
 * breakpoint. Both stops set state 2. SetDebuggerState resets the tick count, so each run restarts
 * the fifty-tick countdown.
 */
#include "SimCodeDebugger.hpp"
#include "SimHost.hpp"

#include <cstring>

namespace
{
   // a run command stops at the breakpoint after this many ticks
   const unsigned int c_ticksToBreakpoint = 50;
}

SimCodeDebugger::SimCodeDebugger(SimHost& host, unsigned int id, unsigned int type)
   : m_host(host),
     m_id(id),
     m_type(type)
{
   // Type 0 has no source files, so it stands at a code position with file index -1.
   m_isSourceFile = type != 0;
   if (!m_isSourceFile)
   {
      m_sourceFileIndex = -1;
      m_codePosition = 0x0010;
   }
}

void SimCodeDebugger::SetPosition(int sourceFileIndex, int line, int codePosition, bool isSourceFile)
{
   SimHostLock lock(m_host);
   m_sourceFileIndex = sourceFileIndex;
   m_line = line;
   m_codePosition = codePosition;
   m_isSourceFile = isSourceFile;
}

bool SimCodeDebugger::Tick()
{
   // Only state 1 advances, so a command set while stopped waits for the next run.
   if (m_state != 1)
      return false;

   // A pending command 0 is not a step: the run goes on toward the breakpoint, and the flag is
   // cleared only when it stops there.
   if (m_commandPending && m_lastCommand != 0)
   {
      // a step stops at the next statement
      m_commandPending = false;
      m_state = 2;
      ++m_line;
      m_codePosition += 3;
      return true;
   }

   if (++m_runTicks >= c_ticksToBreakpoint)
   {
      m_runTicks = 0;
      m_commandPending = false;
      m_state = 2;
      m_line = 3;
      m_codePosition = 0x0020;
      return true;
   }
   return false;
}

unsigned int SimCodeDebugger::GetDebuggerType()
{
   m_host.RecordCall("GetDebuggerType", false);
   return m_type;
}

void SimCodeDebugger::PrepareDebugInfo()
{
   m_host.RecordCall("PrepareDebugInfo", false);
   SimHostLock lock(m_host);
   ++m_prepareCount;
}

unsigned int SimCodeDebugger::GetDebuggerState()
{
   m_host.RecordCall("GetDebuggerState", false);
   SimHostLock lock(m_host);
   return m_state;
}

void SimCodeDebugger::SetDebuggerState(unsigned int state)
{
   m_host.RecordCall("SetDebuggerState", true);
   SimHostLock lock(m_host);
   m_state = state;
   m_runTicks = 0;
}

void SimCodeDebugger::HostReserved4()
{
   // Records only a violation, not a call, so it never appears in the host's call list.
   m_host.RecordViolation("code debugger reserved entry 4 called");
}

void SimCodeDebugger::SetDebuggerCommand(unsigned int command)
{
   m_host.RecordCall("SetDebuggerCommand", true);
   SimHostLock lock(m_host);
   m_lastCommand = command;
   m_commandPending = true;
}

void SimCodeDebugger::GetCurrentPos(int& sourceFileIndex, int& line, int& codePosition, bool& isSourceFile)
{
   m_host.RecordCall("GetCurrentPos", false);
   SimHostLock lock(m_host);
   sourceFileIndex = m_sourceFileIndex;
   line = m_line;
   codePosition = m_codePosition;
   isSourceFile = m_isSourceFile;
}

unsigned int SimCodeDebugger::GetNumSourceFiles()
{
   m_host.RecordCall("GetNumSourceFiles", false);
   SimHostLock lock(m_host);
   return static_cast<unsigned int>(m_sourceFileNames.size());
}

// With a null buffer or size 0 this returns the full length, so a caller can size its buffer.
// Otherwise the name is cut to size - 1 and terminated: a 10-character name with size 4 copies 3
// and returns 3. An index past the list returns 0.
unsigned int SimCodeDebugger::GetSourceFileName(unsigned int index, char* buffer, unsigned int size)
{
   m_host.RecordCall("GetSourceFileName", false);
   SimHostLock lock(m_host);
   if (index >= m_sourceFileNames.size())
      return 0;

   const std::string& name = m_sourceFileNames[index];
   if (buffer == nullptr || size == 0)
      return static_cast<unsigned int>(name.size());

   std::size_t count = name.size() < size - 1 ? name.size() : size - 1;
   std::memcpy(buffer, name.data(), count);
   buffer[count] = '\0';
   return static_cast<unsigned int>(count);
}
