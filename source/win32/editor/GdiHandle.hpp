#pragma once
// An owning GDI object (font, brush, pen, bitmap, region): deleted with its
// owner, moved but never copied.

#include <windows.h>

#include <utility>

namespace Editor
{
   template <typename Handle>
   class GdiHandle
   {
   public:
      GdiHandle() = default;
      explicit GdiHandle(Handle handle) : m_handle(handle) {}
      ~GdiHandle() { Reset(); }
      GdiHandle(const GdiHandle&) = delete;
      GdiHandle& operator=(const GdiHandle&) = delete;
      GdiHandle(GdiHandle&& other) noexcept : m_handle(std::exchange(other.m_handle, nullptr)) {}
      GdiHandle& operator=(GdiHandle&& other) noexcept
      {
         if (this != &other)
         {
            Reset();
            m_handle = std::exchange(other.m_handle, nullptr);
         }
         return *this;
      }

      Handle Get() const { return m_handle; }
      void Reset()
      {
         if (m_handle != nullptr)
            ::DeleteObject(m_handle);
         m_handle = nullptr;
      }

   private:
      Handle m_handle = nullptr;
   };

   // selects an object into a device context and puts the old one back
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
}
