#pragma once
// One of the host's code debuggers, as handed out by DebugClient. Made on
// demand and passed by value; it owns nothing. A debugger the host does not
// know (null pointer) answers as an inactive one and ignores commands.

#include "CodeDebuggerLocation.hpp"

#include <string>

class DebugClient;
class IDebugHostCodeDebugger;

// code debugger states
enum CodeDebuggerState
{
   codeDebuggerInactive = 0,
   codeDebuggerRunning = 1,
   codeDebuggerBreak = 2,
};

// code debugger commands
enum CodeDebuggerCommand
{
   codeDebuggerCommandRun = 0,
   codeDebuggerCommandStepOver = 1,
   codeDebuggerCommandStepInto = 2,
   codeDebuggerCommandStepOut = 3,
};

class DebugClientCodeDebugger
{
public:
   DebugClientCodeDebugger(IDebugHostCodeDebugger* debugger, DebugClient* client)
      : m_debugger(debugger),
        m_client(client)
   {
   }
   virtual ~DebugClientCodeDebugger() = default;
   DebugClientCodeDebugger(const DebugClientCodeDebugger&) = default;
   DebugClientCodeDebugger& operator=(const DebugClientCodeDebugger&) = default;

   bool IsAvailable() const { return m_debugger != nullptr; }

   // 0 conversation code, else Lua script code
   unsigned int GetDebuggerType();
   void PrepareDebugInfo();
   unsigned int GetDebuggerState();
   // gives the command and sets the state to running
   void SetDebuggerCommand(unsigned int command);
   CodeDebuggerLocation GetCurrentPos();
   unsigned int GetNumSourceFiles();
   // the path rules applied; relative names made absolute
   std::wstring GetSourceFileName(unsigned int index);

   DebugClient* GetClient() const { return m_client; }

private:
   IDebugHostCodeDebugger* m_debugger;
   DebugClient* m_client;
};
