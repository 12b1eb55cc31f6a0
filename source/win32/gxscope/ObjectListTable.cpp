/*
 * Holds the object list's display data. Refresh reads all 1024 positions from an IObjectListSource
 * into a value cache, a name per row and the set of unallocated rows, and the getters format cells
 * from that state. The cache is made on the first refresh and kept, so an unallocated row keeps
 * the values of its last allocated refresh, which IsUnallocated hides. The position and name
 * columns are never read from the source: the position is the row index and the name is stored
 * apart.
 */
#include "ObjectListTable.hpp"
#include "NumberParse.hpp"

#include <cwchar>

ObjectListTable::ObjectListTable(const std::vector<ObjectListColumnFormat>& formats)
   : m_formats(formats)
{
   // Padding with decimal formats keeps m_formats[column] valid for every column below 15.
   m_formats.resize(c_objectListColumns, ObjectListColumnFormat{ false, 0 });
}

void ObjectListTable::Refresh(IObjectListSource& source)
{
   m_names.clear();
   m_unallocated.clear();
   if (!m_cache)
      m_cache = std::make_unique<std::array<std::array<unsigned int, c_objectListColumns>, c_objectListRows>>();

   for (unsigned int pos = 0; pos < c_objectListRows; ++pos)
   {
      if (!source.IsItemInfoAvail(pos))
      {
         // the cached values stay as they were
         m_names.push_back(L"unallocated");
         m_unallocated.insert(pos);
         continue;
      }

      auto& row = (*m_cache)[pos];
      for (unsigned int column = 0; column < c_objectListColumns; ++column)
      {
         if (column != c_columnPos && column != c_columnName)
            row[column] = source.GetItemInfo(pos, column);
      }
      unsigned int itemId = row[c_columnItemId];
      m_names.push_back(itemId == c_objectListNoItem ? std::wstring() : source.GetItemName(itemId));
   }
}

unsigned int ObjectListTable::GetValue(unsigned int row, unsigned int column) const
{
   if (!m_cache || row >= c_objectListRows || column >= c_objectListColumns)
      return 0;
   return (*m_cache)[row][column];
}

std::wstring ObjectListTable::GetCellText(unsigned int row, unsigned int column) const
{
   if (!HasData() || column >= c_objectListColumns)
      return std::wstring();

   wchar_t buffer[32] = {};
   if (column == c_columnPos)
   {
      // The row index in four hex digits: for example, row 26 gives "001a".
      std::swprintf(buffer, 32, L"%04x", row);
      return buffer;
   }
   if (column == c_columnName)
      return row < m_names.size() ? m_names[row] : L"???";
   if (IsUnallocated(row))
      return std::wstring();

   unsigned int itemId = GetItemId(row);
   if (column == c_columnItemId)
   {
      if (itemId == c_objectListNoItem)
         return L"none";
      std::swprintf(buffer, 32, L"0x%04x", itemId);
      return buffer;
   }
   if (itemId == c_objectListNoItem)
      return std::wstring();

   const ObjectListColumnFormat& format = m_formats[column];
   if (format.isHex)
   {
      wchar_t pattern[16] = {};
      // Builds the pattern from the digit count: 4 digits give "%04x", so a value of 255 shows as
      // "00ff".
      std::swprintf(pattern, 16, L"%%0%ux", format.digits);
      std::swprintf(buffer, 32, pattern, GetValue(row, column));
   }
   else
      std::swprintf(buffer, 32, L"%u", GetValue(row, column));
   return buffer;
}

bool ObjectListTable::GetImage(unsigned int row, int& image) const
{
   if (!HasData() || IsUnallocated(row) || row >= c_objectListRows)
      return false;
   image = static_cast<int>(GetItemId(row));
   return true;
}

bool ObjectListTable::IsRowEditable(unsigned int row) const
{
   return GetItemId(row) != c_objectListNoItem;
}

unsigned int ObjectListTable::ParseEdit(unsigned int column, const std::wstring& text) const
{
   bool isHex = column < c_objectListColumns && m_formats[column].isHex;
   return ParseUnsigned32(text, isHex ? 16 : 10);
}
