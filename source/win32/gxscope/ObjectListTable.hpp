#pragma once
// What the object list shows: the value cache of the 1024 positions of the
// working level, the names and the unallocated positions, read in one pass
// at refresh time; the cell texts are formatted from the cache when painted.

#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

const unsigned int c_objectListRows = 1024;
const unsigned int c_objectListColumns = 15;
const unsigned int c_objectListNoItem = 0xffff;
const unsigned int c_columnPos = 0;
const unsigned int c_columnItemId = 1;
const unsigned int c_columnName = 2;

// how a column shows its value
struct ObjectListColumnFormat
{
   bool isHex;
   unsigned int digits;
};

// where a refresh reads from; the caller holds the host lock
class IObjectListSource
{
public:
   virtual ~IObjectListSource() = default;
   virtual bool IsItemInfoAvail(unsigned int pos) = 0;
   virtual unsigned int GetItemInfo(unsigned int pos, unsigned int column) = 0;
   // the item's name: game string block 4
   virtual std::wstring GetItemName(unsigned int itemId) = 0;
};

class ObjectListTable
{
public:
   // one format per column
   explicit ObjectListTable(const std::vector<ObjectListColumnFormat>& formats);

   void Refresh(IObjectListSource& source);

   // false until the first refresh: every cell is blank then
   bool HasData() const { return !m_names.empty(); }
   bool IsUnallocated(unsigned int row) const { return m_unallocated.count(row) != 0; }
   // 0 before the first refresh and for rows out of range
   unsigned int GetValue(unsigned int row, unsigned int column) const;
   unsigned int GetItemId(unsigned int row) const { return GetValue(row, c_columnItemId); }

   std::wstring GetCellText(unsigned int row, unsigned int column) const;
   // the row's image: its item id; false when the row has none
   bool GetImage(unsigned int row, int& image) const;

   // may the user edit the cell at all (the list decides per column)
   bool IsRowEditable(unsigned int row) const;

   // an edited text as a number, hexadecimal ("0x" allowed) or decimal by
   // the column, by the C rules
   unsigned int ParseEdit(unsigned int column, const std::wstring& text) const;

private:
   std::vector<ObjectListColumnFormat> m_formats;
   // created on the first refresh and kept
   std::unique_ptr<std::array<std::array<unsigned int, c_objectListColumns>, c_objectListRows>> m_cache;
   std::vector<std::wstring> m_names;
   std::set<unsigned int> m_unallocated;
};
