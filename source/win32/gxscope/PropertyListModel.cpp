/*
 * Keeps the property list's groups and items by id and derives the flat list of visible rows from
 * them. Each group gives one row, followed by the rows of its items while it is expanded. Only
 * UpdateRows rebuilds that list, and ExpandGroup calls it itself, so rows read after AddGroup or
 * AddItem are stale until the next rebuild. PropertyStorageDefault is an in-memory value store.
 */
#include "PropertyListModel.hpp"

#include <stdexcept>

namespace PropertyList
{
   void PropertyStorageDefault::GetProperty(int id, std::wstring& text)
   {
      // an unknown id is recorded with an empty value
      text = m_values[id];
   }

   void PropertyStorageDefault::SetProperty(int id, const std::wstring& text)
   {
      m_values[id] = text;
   }

   void PropertyRowModel::AddGroup(int id, const PropertyGroupEntry& group)
   {
      // A repeated id replaces the earlier entry, its expanded flag included.
      m_groups[id] = group;
   }

   void PropertyRowModel::AddItem(int id, const PropertyItemEntry& item)
   {
      m_items[id] = item;
   }

   void PropertyRowModel::AddGroups(const PropertyGroupEntry* table)
   {
      // A table ends at the entry whose id is -1; a null table adds nothing.
      for (; table != nullptr && table->id != -1; ++table)
         AddGroup(table->id, *table);
   }

   void PropertyRowModel::AddItems(const PropertyItemEntry* table)
   {
      for (; table != nullptr && table->id != -1; ++table)
         AddItem(table->id, *table);
   }

   void PropertyRowModel::UpdateRows()
   {
      // Rows are rebuilt from scratch; an item whose group id names no group gets no row.
      m_rows.clear();
      for (const auto& [groupId, group] : m_groups)
      {
         m_rows.push_back(PropertyRow{ true, groupId });
         // A collapsed group keeps only its own row.
         if (group.expanded == 0)
            continue;

         for (const auto& [itemId, item] : m_items)
         {
            if (item.group == groupId)
               m_rows.push_back(PropertyRow{ false, itemId });
         }
      }
   }

   const PropertyRow& PropertyRowModel::GetRow(std::size_t row) const
   {
      if (row >= m_rows.size())
         throw std::invalid_argument("property list row out of range");
      return m_rows[row];
   }

   // An unknown group id returns false and leaves the rows as they were.
   bool PropertyRowModel::ExpandGroup(int groupId, bool expand)
   {
      auto group = m_groups.find(groupId);
      if (group == m_groups.end())
         return false;

      group->second.expanded = expand ? 1 : 0;
      UpdateRows();
      return true;
   }

   bool PropertyRowModel::ExpandGroupByRow(std::size_t row, bool expand)
   {
      // GetRow throws for a row out of range; an item row returns false.
      const PropertyRow& entry = GetRow(row);
      if (!entry.isGroup)
         return false;
      return ExpandGroup(entry.id, expand);
   }

   bool PropertyRowModel::IsGroupExpanded(std::size_t row) const
   {
      const PropertyRow& entry = GetRow(row);
      if (!entry.isGroup)
         return false;

      auto group = m_groups.find(entry.id);
      return group != m_groups.end() && group->second.expanded != 0;
   }

   std::wstring PropertyRowModel::GetItemName(int itemId) const
   {
      auto item = m_items.find(itemId);
      // A missing id or a null name gives an empty string.
      return item != m_items.end() && item->second.name != nullptr ? item->second.name : L"";
   }

   std::wstring PropertyRowModel::GetGroupName(int groupId) const
   {
      auto group = m_groups.find(groupId);
      return group != m_groups.end() && group->second.name != nullptr ? group->second.name : L"";
   }

   const PropertyItemEntry* PropertyRowModel::FindItem(int itemId) const
   {
      auto item = m_items.find(itemId);
      // Null for an unknown id; BeginEdit then opens no editor.
      return item != m_items.end() ? &item->second : nullptr;
   }
}
