#pragma once
// The property list's data: groups and items by id, the rows derived from
// them, and the value storage interface. No window code: the control keeps
// one of these and maps list view row numbers through it.

#include <map>
#include <string>
#include <vector>

namespace PropertyList
{
   class IInplaceEditControl;

   enum PropertyEditorKind
   {
      editorText = 0,
      editorCustom = 2,
   };

   class IInplaceEditFactory
   {
   public:
      virtual ~IInplaceEditFactory() = default;
      virtual IInplaceEditControl* CreateEditControl() = 0;
   };

   // one group; an owner's table of them ends with id -1
   struct PropertyGroupEntry
   {
      int id;
      const wchar_t* name;
      // a 32-bit field in the owner's table; changed by the user
      int expanded;
   };

   // one property; an owner's table of them ends with id -1
   struct PropertyItemEntry
   {
      int id;
      int group;
      int editorKind;
      IInplaceEditFactory* editorFactory;
      const wchar_t* name;
      const wchar_t* description;
   };

   struct PropertyRow
   {
      bool isGroup;
      int id;
   };

   class IPropertyStorage
   {
   public:
      virtual ~IPropertyStorage() = default;
      virtual void GetProperty(int id, std::wstring& text) = 0;
      virtual void SetProperty(int id, const std::wstring& text) = 0;
      virtual bool VerifyProperty(int id, const std::wstring& text)
      {
         (void)id;
         (void)text;
         return true;
      }
   };

   // the storage used when the owner sets none: texts by property id
   class PropertyStorageDefault : public IPropertyStorage
   {
   public:
      void GetProperty(int id, std::wstring& text) override;
      void SetProperty(int id, const std::wstring& text) override;

   private:
      std::map<int, std::wstring> m_values;
   };

   class PropertyRowModel
   {
   public:
      // an id already present is replaced
      void AddGroup(int id, const PropertyGroupEntry& group);
      void AddItem(int id, const PropertyItemEntry& item);
      // adds table entries up to the closing one with id -1
      void AddGroups(const PropertyGroupEntry* table);
      void AddItems(const PropertyItemEntry* table);

      // groups in ascending id, each followed by its items in ascending id
      // when it is expanded
      void UpdateRows();

      std::size_t GetRowCount() const { return m_rows.size(); }
      // rows out of range throw std::invalid_argument
      const PropertyRow& GetRow(std::size_t row) const;
      bool IsGroupRow(std::size_t row) const { return GetRow(row).isGroup; }
      int GetRowId(std::size_t row) const { return GetRow(row).id; }

      // both rebuild the rows; false for an id or row that names no group
      bool ExpandGroup(int groupId, bool expand);
      bool ExpandGroupByRow(std::size_t row, bool expand);
      // false when the row's group is not present
      bool IsGroupExpanded(std::size_t row) const;

      // empty for ids that are not present
      std::wstring GetItemName(int itemId) const;
      std::wstring GetGroupName(int groupId) const;
      const PropertyItemEntry* FindItem(int itemId) const;

   private:
      std::map<int, PropertyGroupEntry> m_groups;
      std::map<int, PropertyItemEntry> m_items;
      std::vector<PropertyRow> m_rows;
   };
}
