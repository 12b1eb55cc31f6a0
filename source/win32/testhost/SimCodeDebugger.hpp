#pragma once
// The test host's code debuggers: a Lua one with source files and a
// conversation one that stands at code positions. The game thread advances
// them; a stop at a statement is reported as a state change message.

#include "gxscope/IDebugHost.hpp"

#include <string>
#include <vector>

class SimHost;

class SimCodeDebugger : public IDebugHostCodeDebugger
{
public:
   SimCodeDebugger(SimHost& host, unsigned int id, unsigned int type);
   virtual ~SimCodeDebugger() = default;

   unsigned int GetId() const { return m_id; }
   void SetSourceFileNames(const std::vector<std::string>& names) { m_sourceFileNames = names; }
   // where the debugger stands; isSourceFile false for code positions
   void SetPosition(int sourceFileIndex, int line, int codePosition, bool isSourceFile);
   // state without recording a call or a message (set up by a test)
   void ForceState(unsigned int state) { m_state = state; }
   unsigned int GetLastCommand() const { return m_lastCommand; }
   unsigned int GetPrepareCount() const { return m_prepareCount; }

   // one step of the game thread, under the host lock; true when the
   // debugger stopped and a state change must be reported
   bool Tick();

   // IDebugHostCodeDebugger
   unsigned int GetDebuggerType() override;
   void PrepareDebugInfo() override;
   unsigned int GetDebuggerState() override;
   void SetDebuggerState(unsigned int state) override;
   void HostReserved4() override;
   void SetDebuggerCommand(unsigned int command) override;
   void GetCurrentPos(int& sourceFileIndex, int& line, int& codePosition, bool& isSourceFile) override;
   unsigned int GetNumSourceFiles() override;
   unsigned int GetSourceFileName(unsigned int index, char* buffer, unsigned int size) override;

private:
   SimHost& m_host;
   unsigned int m_id;
   unsigned int m_type;
   unsigned int m_state = 0;
   unsigned int m_lastCommand = 0;
   bool m_commandPending = false;
   unsigned int m_runTicks = 0;
   unsigned int m_prepareCount = 0;
   int m_sourceFileIndex = 0;
   int m_line = 1;
   int m_codePosition = 0;
   bool m_isSourceFile = true;
   std::vector<std::string> m_sourceFileNames;
};
