#pragma once
// The game host's debug interface. The host implements both interfaces and
// hands a pointer to its IDebugHost to gxscope_start. The order of the
// virtual operations is the binary contract with the host; the entries named
// HostReserved belong to the host and are never called by the debugger.
//
// Text is 8-bit in the thread's ANSI code page. Text getters called with a
// null buffer and size 0 return the length without terminator; called again
// with a buffer of length+1 they fill it.

#include <windows.h>

// windows.h maps GetMessage to GetMessageW; the host's operation of that name
// must keep its name, so the debugger calls the system function as GetMessageW
#undef GetMessage

class IDebugHostCodeDebugger
{
public:
   // 0: 0 conversation code, else Lua script code
   virtual unsigned int GetDebuggerType() = 0;
   // 1
   virtual void PrepareDebugInfo() = 0;
   // 2: 0 inactive, 1 running, 2 break
   virtual unsigned int GetDebuggerState() = 0;
   // 3
   virtual void SetDebuggerState(unsigned int state) = 0;
   // 4
   virtual void HostReserved4() = 0;
   // 5: 0 run, 1 step over, 2 step into, 3 step out
   virtual void SetDebuggerCommand(unsigned int command) = 0;
   // 6
   virtual void GetCurrentPos(int& sourceFileIndex, int& line, int& codePosition, bool& isSourceFile) = 0;
   // 7
   virtual unsigned int GetNumSourceFiles() = 0;
   // 8: two-call text pattern
   virtual unsigned int GetSourceFileName(unsigned int index, char* buffer, unsigned int size) = 0;

protected:
   ~IDebugHostCodeDebugger() = default;
};

class IDebugHost
{
public:
   // 0, 1
   virtual void HostReserved0() = 0;
   virtual void HostReserved1() = 0;
   // 2
   virtual bool CheckInterfaceVersion(unsigned int version) = 0;
   // 3: flag 0 gives 1 in studio mode
   virtual unsigned int GetFlag(unsigned int flag) = 0;
   // 4: the debugger passes a 512-byte buffer with size 511
   virtual void GetGameFolder(char* buffer, unsigned int size) = 0;
   // 5
   virtual void HostReserved5() = 0;
   // 6: recursive; nests on one thread
   virtual void Lock(bool lock) = 0;
   // 7: returns the previous state
   virtual bool PauseGame(bool pause) = 0;
   // 8, 9, 10
   virtual void HostReserved8() = 0;
   virtual void HostReserved9() = 0;
   virtual void HostReserved10() = 0;
   // 11
   virtual unsigned int GetNumMessages() = 0;
   // 12: the oldest message
   virtual void GetMessage(unsigned int& type, unsigned int& param1, unsigned int& param2, double& param3,
      unsigned int& textLength) = 0;
   // 13: fills textLength bytes of the oldest message's text
   virtual void GetMessageText(char* buffer, unsigned int textLength) = 0;
   // 14: removes the oldest message
   virtual void PopMessage() = 0;
   // 15, 16: index 0 to 3 (x, y, z, heading)
   virtual double GetPlayerPosInfo(unsigned int index) = 0;
   virtual void SetPlayerPosInfo(unsigned int index, double value) = 0;
   // 17, 18: attribute 0 to 41
   virtual unsigned int GetPlayerAttribute(unsigned int attribute) = 0;
   virtual void SetPlayerAttribute(unsigned int attribute, unsigned int value) = 0;
   // 19
   virtual unsigned int GetNumLevels() = 0;
   // 20
   virtual double GetTileHeight(unsigned int level, double x, double y) = 0;
   // 21: type 0 to 7
   virtual unsigned int GetTileInfoValue(unsigned int level, unsigned int x, unsigned int y, unsigned int type) = 0;
   // 22
   virtual void HostReserved22() = 0;
   // 23
   virtual bool IsObjectListIndexAvail(unsigned int level, unsigned int pos) = 0;
   // 24, 25
   virtual unsigned int GetObjectListInfo(unsigned int level, unsigned int pos, unsigned int member) = 0;
   virtual void SetObjectListInfo(unsigned int level, unsigned int pos, unsigned int member, unsigned int value) = 0;
   // 26: false ends the enumeration
   virtual bool EnumGameStringsBlock(unsigned int index, unsigned int& blockId) = 0;
   // 27
   virtual unsigned int GetGameStringsBlockSize(unsigned int blockId) = 0;
   // 28: two-call text pattern
   virtual unsigned int GetGameString(unsigned int block, unsigned int nr, char* buffer, unsigned int size) = 0;
   // 29: images of 16x16 pixels of 4 bytes (1024 bytes each)
   virtual void GetObjectListImages(unsigned int& count, unsigned char* buffer, unsigned int size) = 0;
   // 30
   virtual IDebugHostCodeDebugger* GetCodeDebugger(unsigned int id) = 0;

protected:
   ~IDebugHost() = default;
};

// the interface version this debugger speaks
const unsigned int c_debugHostInterfaceVersion = 1;
