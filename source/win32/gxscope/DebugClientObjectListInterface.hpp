#pragma once
// The object list of the working level at the time the interface was
// obtained, with its fixed table of columns. The caller holds the host lock.

class IDebugHost;

class DebugClientObjectListInterface
{
public:
   DebugClientObjectListInterface(IDebugHost* host, unsigned int level)
      : m_host(host),
        m_level(level)
   {
   }

   unsigned int GetLevel() const { return m_level; }

   // the column table; out-of-range columns give an empty name, width 0,
   // not hexadecimal, 0 digits
   static unsigned int GetItemInfoCount();
   static const wchar_t* GetItemInfoName(unsigned int column);
   static unsigned int GetItemInfoDefaultWidth(unsigned int column);
   static bool IsItemInfoHex(unsigned int column);
   static unsigned int GetItemInfoDigits(unsigned int column);

   // the host member behind a column: 0 for columns 1 and 2, column - 2 for
   // columns 3 to 14; false for column 0 and columns out of range
   static bool GetItemInfoMember(unsigned int column, unsigned int& member);

   bool IsItemInfoAvail(unsigned int pos);
   unsigned int GetItemInfo(unsigned int pos, unsigned int column);
   void SetItemInfo(unsigned int pos, unsigned int column, unsigned int value);
   unsigned int GetItemId(unsigned int pos);
   unsigned int GetItemNext(unsigned int pos);

private:
   IDebugHost* m_host;
   unsigned int m_level;
};
