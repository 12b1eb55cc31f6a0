/*
 * Wraps the host interface handed to Init and turns its raw answers into the debugger's own types.
 * ANSI text becomes wide strings, pixel data becomes an image list, and announced code debugger
 * ids go into a local list. Calls that touch game state take a Lock, which holds the host's lock
 * through HoldHost for the length of the call. Init must come first and succeed, since the other
 * calls go to the host pointer it stores.
 */
#include "DebugClient.hpp"
#include "FilePath.hpp"
#include "IDebugHost.hpp"
#include "ObjectImages.hpp"
#include "TextConv.hpp"

#include <algorithm>

bool DebugClient::Init(IDebugHost* host)
{
   m_host = host;
   if (m_host == nullptr || !m_host->CheckInterfaceVersion(c_debugHostInterfaceVersion))
      return false;

   // the map level is game state like any other: read it under the lock
   Lock lock(*this);
   // The working level starts as the player's current map level, read as a player attribute.
   m_workingLevel = m_host->GetPlayerAttribute(DebugClientPlayerInterface::c_attributeMapLevel);
   return true;
}

void DebugClient::HoldHost(bool hold)
{
   m_host->Lock(hold);
}

bool DebugClient::ReadMessage(DebugClientMessage& message)
{
   Lock lock(*this);
   if (m_host->GetNumMessages() == 0)
      return false;

   unsigned int textLength = 0;
   m_host->GetMessage(message.type, message.param1, message.param2, message.param3, textLength);
   // Clamped so that a host reporting a huge length cannot grow the buffer past
   // c_maxHostTextLength + 1 characters.
   textLength = std::min(textLength, c_maxHostTextLength);

   // One char more than the text, for the terminator written below, so text[textLength] is in
   // range even when the length is 0.
   std::string text(static_cast<std::size_t>(textLength) + 1, '\0');
   if (textLength > 0)
      m_host->GetMessageText(text.data(), textLength);
   text[textLength] = '\0';
   // The length is measured up to the first null, so text that the host filled short ends there.
   message.text = AnsiToWide(text.c_str(), std::char_traits<char>::length(text.c_str()));

   // Popped only after the message has been copied, still under the lock.
   m_host->PopMessage();
   return true;
}

void DebugClient::PauseGame(bool pause)
{
   Lock lock(*this);
   m_host->PauseGame(pause);
}

bool DebugClient::IsGamePaused()
{
   Lock lock(*this);
   // PauseGame hands back the previous state, so pausing and then restoring it at once reads the
   // state and leaves it as it was.
   bool previous = m_host->PauseGame(true);
   m_host->PauseGame(previous);
   return previous;
}

bool DebugClient::IsStudioMode()
{
   return m_host->GetFlag(0) == 1;
}

std::wstring DebugClient::GetGameFolder()
{
   char buffer[512] = {};
   // The host is offered one byte less than the buffer and the last byte is zeroed, so the string
   // stays terminated whatever the host writes.
   m_host->GetGameFolder(buffer, sizeof(buffer) - 1);
   buffer[sizeof(buffer) - 1] = '\0';

   std::wstring text = AnsiToWide(buffer, std::char_traits<char>::length(buffer));
   if (text.empty())
      return std::wstring();

   FilePath path(text);
   path.MakeAbsolute();
   // Made absolute first, so a relative folder is resolved before the existence check; a folder
   // that is missing yields an empty string.
   return path.Exists() ? path.Get() : std::wstring();
}

unsigned int DebugClient::GetNumLevels()
{
   return m_host->GetNumLevels();
}

const wchar_t* DebugClient::GetLevelName(unsigned int index)
{
   static const wchar_t* const c_levelNames[] = {
      L"Goblins", L"Mountainmen", L"Lizardmen", L"Knights", L"Ghouls",
      L"Mages", L"Tyball", L"Volcano", L"Moongate",
   };
   const unsigned int count = sizeof(c_levelNames) / sizeof(c_levelNames[0]);
   // There are nine names, so any index from 9 upward gives "unknown".
   return index < count ? c_levelNames[index] : L"unknown";
}

unsigned int DebugClient::GetTileInfo(unsigned int x, unsigned int y, unsigned int type)
{
   return m_host->GetTileInfoValue(m_workingLevel, x, y, type);
}

std::wstring DebugClient::GetGameString(unsigned int block, unsigned int nr)
{
   // The first call, with no buffer, only asks for the length; the second call fills length + 1
   // chars.
   unsigned int length = std::min(m_host->GetGameString(block, nr, nullptr, 0), c_maxHostTextLength);
   if (length == 0)
      return std::wstring();

   std::string text(static_cast<std::size_t>(length) + 1, '\0');
   unsigned int filled = m_host->GetGameString(block, nr, text.data(), length + 1);
   text[length] = '\0';
   // Uses the smaller of the count the host reports filling and the length up to the first null.
   std::size_t used = std::min<std::size_t>(filled, std::char_traits<char>::length(text.c_str()));
   return AnsiToWide(text.c_str(), used);
}

unsigned int DebugClient::GetStringsBlockSize(unsigned int block)
{
   return m_host->GetGameStringsBlockSize(block);
}

bool DebugClient::EnumGameStringsBlock(unsigned int index, unsigned int& blockId)
{
   return m_host->EnumGameStringsBlock(index, blockId);
}

HIMAGELIST DebugClient::GetObjectListImages()
{
   unsigned int count = 0;
   // Asking with no buffer only sets count, which is then capped at c_maxObjectImages.
   m_host->GetObjectListImages(count, nullptr, 0);
   if (count > c_maxObjectImages)
      count = c_maxObjectImages;

   // Holds c_objectImageBytes per image. With a count of 0 the vector is empty and the host is not
   // asked a second time.
   std::vector<unsigned char> pixels(static_cast<std::size_t>(count) * c_objectImageBytes);
   if (count > 0)
   {
      unsigned int filled = count;
      m_host->GetObjectListImages(filled, pixels.data(), static_cast<unsigned int>(pixels.size()));
      // a host that has fewer images the second time delivers only those
      if (filled < count)
         pixels.resize(static_cast<std::size_t>(filled) * c_objectImageBytes);
   }

   // Red and blue are swapped in place before the image list is built from these pixels.
   SwapRedAndBlue(pixels);
   return CreateObjectImageList(pixels);
}

DebugClientCodeDebugger DebugClient::GetCodeDebugger(unsigned int id)
{
   return DebugClientCodeDebugger(m_host->GetCodeDebugger(id), this);
}

void DebugClient::AddCodeDebugger(unsigned int id)
{
   // Only ids not yet listed are added, so an announcement made twice keeps a single entry.
   if (!IsValidCodeDebuggerId(id))
      m_codeDebuggerIds.push_back(id);
}

void DebugClient::RemoveCodeDebugger(unsigned int id)
{
   auto iter = std::find(m_codeDebuggerIds.begin(), m_codeDebuggerIds.end(), id);
   // Only the first match is erased, which is enough because AddCodeDebugger keeps at most one.
   if (iter != m_codeDebuggerIds.end())
      m_codeDebuggerIds.erase(iter);
}

bool DebugClient::IsValidCodeDebuggerId(unsigned int id) const
{
   return std::find(m_codeDebuggerIds.begin(), m_codeDebuggerIds.end(), id) != m_codeDebuggerIds.end();
}

unsigned int DebugClient::GetNumCodeDebugger() const
{
   return static_cast<unsigned int>(m_codeDebuggerIds.size());
}

unsigned int DebugClient::GetCodeDebuggerByIndex(unsigned int index) const
{
   // An index past the end of the list gives 0.
   return index < m_codeDebuggerIds.size() ? m_codeDebuggerIds[index] : 0;
}
