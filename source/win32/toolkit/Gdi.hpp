#pragma once
// Owning wrappers of GDI objects: a font, brush, pen or bitmap is deleted
// with its wrapper, a memory DC and an image list likewise, an object
// selected into a DC is selected out again, and a paint is ended. Moving
// hands the object on.

#include <windows.h>
#include <commctrl.h>

#include <utility>

namespace Toolkit
{
   // a handle freed by Free with the wrapper
   template <class Handle, class Free>
   class OwnedHandle
   {
   public:
      OwnedHandle() = default;
      explicit OwnedHandle(Handle handle) : m_handle(handle) {}
      ~OwnedHandle() { Reset(); }
      OwnedHandle(const OwnedHandle&) = delete;
      OwnedHandle& operator=(const OwnedHandle&) = delete;
      OwnedHandle(OwnedHandle&& other) noexcept : m_handle(std::exchange(other.m_handle, nullptr)) {}
      OwnedHandle& operator=(OwnedHandle&& other) noexcept
      {
         if (this != &other)
            Reset(std::exchange(other.m_handle, nullptr));
         return *this;
      }

      Handle Get() const { return m_handle; }
      explicit operator bool() const { return m_handle != nullptr; }
      // takes handle over, freeing the one held before
      void Reset(Handle handle = nullptr)
      {
         if (m_handle != nullptr && m_handle != handle)
            Free()(m_handle);
         m_handle = handle;
      }

   private:
      Handle m_handle = nullptr;
   };

   struct DeleteGdiObject
   {
      void operator()(HGDIOBJ object) const { ::DeleteObject(object); }
   };

   struct DestroyImageList
   {
      void operator()(HIMAGELIST list) const { ::ImageList_Destroy(list); }
   };

   // a font, brush, pen or bitmap, deleted with the wrapper
   template <class Handle>
   using GdiObject = OwnedHandle<Handle, DeleteGdiObject>;
   using ImageList = OwnedHandle<HIMAGELIST, DestroyImageList>;

   using Font = GdiObject<HFONT>;
   using Brush = GdiObject<HBRUSH>;
   using Pen = GdiObject<HPEN>;
   using Bitmap = GdiObject<HBITMAP>;

   // a memory DC compatible with another one
   class MemoryDC
   {
   public:
      explicit MemoryDC(HDC compatibleWith) : m_dc(::CreateCompatibleDC(compatibleWith)) {}
      ~MemoryDC()
      {
         if (m_dc != nullptr)
            ::DeleteDC(m_dc);
      }
      MemoryDC(const MemoryDC&) = delete;
      MemoryDC& operator=(const MemoryDC&) = delete;

      HDC Get() const { return m_dc; }

   private:
      HDC m_dc;
   };

   // an object selected into a DC while the wrapper lives
   class SelectedObject
   {
   public:
      SelectedObject(HDC dc, HGDIOBJ object) : m_dc(dc), m_old(::SelectObject(dc, object)) {}
      ~SelectedObject() { ::SelectObject(m_dc, m_old); }
      SelectedObject(const SelectedObject&) = delete;
      SelectedObject& operator=(const SelectedObject&) = delete;

   private:
      HDC m_dc;
      HGDIOBJ m_old;
   };

   // the client area DC of a window, released with the wrapper
   class ClientDC
   {
   public:
      explicit ClientDC(HWND window) : m_window(window), m_dc(::GetDC(window)) {}
      ~ClientDC() { ::ReleaseDC(m_window, m_dc); }
      ClientDC(const ClientDC&) = delete;
      ClientDC& operator=(const ClientDC&) = delete;

      HDC Get() const { return m_dc; }

   private:
      HWND m_window;
      HDC m_dc;
   };

   // BeginPaint and EndPaint around a WM_PAINT
   class PaintDC
   {
   public:
      explicit PaintDC(HWND window) : m_window(window) { m_dc = ::BeginPaint(window, &m_paint); }
      ~PaintDC() { ::EndPaint(m_window, &m_paint); }
      PaintDC(const PaintDC&) = delete;
      PaintDC& operator=(const PaintDC&) = delete;

      HDC Get() const { return m_dc; }
      const RECT& PaintRect() const { return m_paint.rcPaint; }

   private:
      HWND m_window;
      PAINTSTRUCT m_paint = {};
      HDC m_dc = nullptr;
   };
}
