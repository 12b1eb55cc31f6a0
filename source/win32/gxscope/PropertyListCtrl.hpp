#pragma once
// The property list: named values in collapsible groups on an owner-data
// report list view, painted cell by cell through custom draw, edited in
// place in the value column. Values pass through as text, to and from the
// owner's storage. The owner reflects the list's notifications back to it,
// or hands them to AnswerNotification.

#include "InplaceEditControl.hpp"
#include "ListGeometry.hpp"
#include "PropertyListModel.hpp"
#include "toolkit/Gdi.hpp"

#include <windows.h>
#include <commctrl.h>
#include <memory>
#include <string>
#include <vector>

namespace PropertyList
{
   class IInplaceParentCallback;

   class IInplaceEditControl
   {
   public:
      virtual ~IInplaceEditControl() = default;
      virtual void Create(HWND parent, int left, int top, int right, int bottom, const std::wstring& text) = 0;

      void SetParentCallback(IInplaceParentCallback* callback) { m_parentCallback = callback; }

   protected:
      IInplaceParentCallback* m_parentCallback = nullptr;
   };

   class IInplaceParentCallback
   {
   public:
      virtual ~IInplaceParentCallback() = default;
      // true: the value was accepted and stored
      virtual bool OnEditFinished(const std::wstring& text) = 0;
      virtual void OnEditDestroyed(IInplaceEditControl* editor) = 0;
   };

   // the single-line text editor over a value cell
   class InplaceTextEditControl : public InplaceEditControl, public IInplaceEditControl
   {
   public:
      void Create(HWND parent, int left, int top, int right, int bottom, const std::wstring& text) override;

   protected:
      // hands the text to the list; without a list there is nobody to accept it
      bool Commit() override;
      void OnFinalMessage() override;
   };

   class PropertyListCtrlBase : public Toolkit::Window, public IInplaceParentCallback
   {
   public:
      PropertyListCtrlBase();
      ~PropertyListCtrlBase() override;

      HWND Create(HWND parent, const RECT& rect, UINT id = 0);

      void AddGroup(int id, const PropertyGroupEntry& group) { m_model.AddGroup(id, group); }
      void AddItem(int id, const PropertyItemEntry& item) { m_model.AddItem(id, item); }
      // not owned; null falls back to the built-in storage at Init
      void SetStorage(IPropertyStorage* storage) { m_storage = storage; }
      void Init();
      void Refresh();
      // returns the previous flag
      bool SetReadOnly(bool readOnly);
      bool IsReadOnly() const { return m_readOnly; }

      void UpdateRows();
      void ExpandGroup(int groupId, bool expand);
      void ExpandGroupByRow(int row, bool expand);
      bool IsGroupExpanded(int row) const;
      void BeginEdit(int row);
      std::wstring GetItemName(int itemId) const { return m_model.GetItemName(itemId); }
      std::wstring GetGroupName(int groupId) const { return m_model.GetGroupName(groupId); }
      bool IsGroupRow(int row) const;
      int GetRowId(int row) const;
      int GetRowCount() const { return static_cast<int>(m_model.GetRowCount()); }
      IInplaceEditControl* GetCurrentEditor() const { return m_currentEditor; }
      // posted to the control to delete an editor whose window is gone
      static const UINT c_releaseEditorMessage = WM_APP + 0x51;

      // what the list answers to one of its own notifications, as it does
      // when the notification is reflected to it; a parent that calls this
      // spares the list view's notifications a message round of their own
      LRESULT AnswerNotification(NMHDR* header) { return OnReflectedNotify(*header); }

      // IInplaceParentCallback
      bool OnEditFinished(const std::wstring& text) override;
      void OnEditDestroyed(IInplaceEditControl* editor) override;

   protected:
      LRESULT OnLButtonDown(POINT point, UINT keys) override;
      LRESULT OnLButtonDoubleClick(POINT point, UINT keys) override;
      LRESULT OnReflectedNotify(NMHDR& header) override;
      LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

   private:
      std::size_t CheckedRow(int row) const;
      LRESULT OnCustomDraw(NMLVCUSTOMDRAW* draw);
      // a question straight to the list view, for questions none of our
      // handlers answers: a message sent to the window first looks this
      // object up, and under Wine that lookup is a round trip to the window
      // server, which the paint would pay once a cell
      LRESULT AskList(UINT message, WPARAM wParam, LPARAM lParam);
      void StartEditAt(int x, int y);
      void SelectRow(int row);
      std::vector<int> GetColumnWidths() const;
      LRESULT NotifyParent(UINT code, int row, const std::wstring* text);

      Toolkit::Font m_normalFont;
      Toolkit::Font m_boldFont;
      COLORREF m_gridColour;
      int m_rowHeight;
      int m_marginWidth;
      IPropertyStorage* m_storage = nullptr;
      int m_editedRow = 0;
      IInplaceEditControl* m_currentEditor = nullptr;
      bool m_readOnly = false;
      PropertyRowModel m_model;
      PropertyStorageDefault m_defaultStorage;
      Toolkit::ImageList m_imageList;
      // asked at the paint's and the row's first stage of custom draw
      int m_paintNameWidth = 0;
      ListRect m_paintRowBounds{ 0, 0, 0, 0 };
      // every editor not yet released, the current one included
      std::vector<std::unique_ptr<IInplaceEditControl>> m_editors;
   };
}

class PropertyListCtrl : public PropertyList::PropertyListCtrlBase
{
public:
   // the share of the control's width the name column gets on every resize
   double m_nameColumnShare = 0.5;

protected:
   LRESULT OnSize(UINT type, int width, int height) override;
};
