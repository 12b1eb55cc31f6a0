/*
 * Forwards the calls of one code debugger to the host's debugger object. When that object is null,
 * each call answers with a neutral value: 0, inactive, an empty string or a location of -1s. Text
 * from the host is fetched in two steps: ask for its length, then fill a buffer of that size plus
 * a terminator.
 */
#include "DebugClientCodeDebugger.hpp"
#include "FilePath.hpp"
#include "IDebugHost.hpp"
#include "TextConv.hpp"

#include <algorithm>
#include <vector>

unsigned int DebugClientCodeDebugger::GetDebuggerType()
{
   return m_debugger != nullptr ? m_debugger->GetDebuggerType() : 0;
}

void DebugClientCodeDebugger::PrepareDebugInfo()
{
   if (m_debugger != nullptr)
      m_debugger->PrepareDebugInfo();
}

unsigned int DebugClientCodeDebugger::GetDebuggerState()
{
   return m_debugger != nullptr ? m_debugger->GetDebuggerState() : static_cast<unsigned int>(codeDebuggerInactive);
}

void DebugClientCodeDebugger::SetDebuggerCommand(unsigned int command)
{
   if (m_debugger == nullptr)
      return;

   m_debugger->SetDebuggerCommand(command);
   // Set to running straight away, so a caller reading the state right after sees running rather
   // than the state it had before.
   m_debugger->SetDebuggerState(codeDebuggerRunning);
}

CodeDebuggerLocation DebugClientCodeDebugger::GetCurrentPos()
{
   CodeDebuggerLocation location;
   if (m_debugger == nullptr)
      return location;

   bool isSourceFile = false;
   m_debugger->GetCurrentPos(location.sourceFileIndex, location.line, location.codePosition, isSourceFile);
   // The host fills all three fields. Depending on the kind it reports, the field that does not
   // apply is reset to -1.
   if (isSourceFile)
      location.codePosition = -1;
   else
      location.sourceFileIndex = -1;
   return location;
}

unsigned int DebugClientCodeDebugger::GetNumSourceFiles()
{
   return m_debugger != nullptr ? m_debugger->GetNumSourceFiles() : 0;
}

std::wstring DebugClientCodeDebugger::GetSourceFileName(unsigned int index)
{
   if (m_debugger == nullptr)
      return std::wstring();

   unsigned int length = std::min(m_debugger->GetSourceFileName(index, nullptr, 0), c_maxHostTextLength);
   if (length == 0)
      return std::wstring();

   std::vector<char> buffer(static_cast<std::size_t>(length) + 1, '\0');
   // Offered length + 1 so the terminator fits. The char at index length is zeroed below, whatever
   // the host writes.
   unsigned int filled = m_debugger->GetSourceFileName(index, buffer.data(), length + 1);
   buffer[length] = '\0';
   // the host may deliver fewer characters the second time
   std::size_t used = filled < length ? filled : length;

   FilePath path(AnsiToWide(buffer.data(), used));
   if (!path.IsFolderAbsolute())
      path.MakeAbsolute();
   return path.Get();
}
