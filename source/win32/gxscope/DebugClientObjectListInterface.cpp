/*
 * Presents one level's object list to the debug windows as a table of 15 fixed columns, and reads
 * and writes each cell through the host. The static column methods only look at c_columns, while
 * the per-position methods pass m_level and a host member number to m_host. GetItemInfoMember is
 * the one place that maps a column to a member, and both GetItemInfo and SetItemInfo use it.
 * GetItemId and GetItemNext name members 0 and 1 directly. Apart from IsItemInfoAvail, position 0
 * never reaches the host.
 */
#include "DebugClientObjectListInterface.hpp"
#include "IDebugHost.hpp"

namespace
{
   struct ItemInfoColumn
   {
      const wchar_t* name;
      unsigned int defaultWidth;
      bool isHex;
      unsigned int digits;
   };

   // Column order is part of the member mapping: from column 3 on, a column's index minus 2 is its
   // host member, so inserting or moving a row here shifts the member of every column after it.
   const ItemInfoColumn c_columns[] = {
      { L"pos", 70, true, 4 },
      { L"item_id", 55, true, 4 },
      { L"name", 170, false, 0 },
      { L"link", 55, true, 4 },
      { L"quality", 50, true, 3 },
      { L"owner", 50, true, 2 },
      { L"quantity", 55, true, 3 },
      { L"x", 35, false, 1 },
      { L"y", 35, false, 1 },
      { L"z", 35, false, 1 },
      { L"heading", 50, false, 1 },
      { L"flags", 40, true, 1 },
      { L"ench", 40, true, 1 },
      { L"is_quant", 55, false, 1 },
      { L"hidden", 55, false, 1 },
   };

   const unsigned int c_columnCount = sizeof(c_columns) / sizeof(c_columns[0]);

   // Host member numbers that GetItemId and GetItemNext use directly; member 1 is also what column
   // 3, "link", maps to.
   const unsigned int c_memberItemId = 0;
   const unsigned int c_memberNext = 1;
}

unsigned int DebugClientObjectListInterface::GetItemInfoCount()
{
   return c_columnCount;
}

const wchar_t* DebugClientObjectListInterface::GetItemInfoName(unsigned int column)
{
   return column < c_columnCount ? c_columns[column].name : L"";
}

unsigned int DebugClientObjectListInterface::GetItemInfoDefaultWidth(unsigned int column)
{
   return column < c_columnCount ? c_columns[column].defaultWidth : 0;
}

bool DebugClientObjectListInterface::IsItemInfoHex(unsigned int column)
{
   return column < c_columnCount && c_columns[column].isHex;
}

unsigned int DebugClientObjectListInterface::GetItemInfoDigits(unsigned int column)
{
   return column < c_columnCount ? c_columns[column].digits : 0;
}

bool DebugClientObjectListInterface::GetItemInfoMember(unsigned int column, unsigned int& member)
{
   if (column == 0 || column >= c_columnCount)
      return false;

   // Columns 1 and 2 both read the item id member. From column 3 on the member is column - 2:
   // column 5 "owner" gives member 3, and column 14 "hidden" gives member 12.
   member = column <= 2 ? c_memberItemId : column - 2;
   return true;
}

bool DebugClientObjectListInterface::IsItemInfoAvail(unsigned int pos)
{
   return m_host->IsObjectListIndexAvail(m_level, pos);
}

unsigned int DebugClientObjectListInterface::GetItemInfo(unsigned int pos, unsigned int column)
{
   // Column 0 shows the position itself, even for position 0, and is never read from the host.
   if (column == 0)
      return pos;

   unsigned int member = 0;
   // Position 0 gives 0 for every other column without asking the host.
   if (pos == 0 || !GetItemInfoMember(column, member))
      return 0;

   return m_host->GetObjectListInfo(m_level, pos, member);
}

void DebugClientObjectListInterface::SetItemInfo(unsigned int pos, unsigned int column, unsigned int value)
{
   // position 0 is the list's empty entry; column 0 is the position itself
   unsigned int member = 0;
   if (pos == 0 || !GetItemInfoMember(column, member))
      return;

   m_host->SetObjectListInfo(m_level, pos, member, value);
}

unsigned int DebugClientObjectListInterface::GetItemId(unsigned int pos)
{
   return pos == 0 ? 0 : m_host->GetObjectListInfo(m_level, pos, c_memberItemId);
}

unsigned int DebugClientObjectListInterface::GetItemNext(unsigned int pos)
{
   return pos == 0 ? 0 : m_host->GetObjectListInfo(m_level, pos, c_memberNext);
}
