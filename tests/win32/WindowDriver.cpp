/*
 * Lets a test thread drive and inspect this process's own windows. It lists top-level windows by
 * class, polls a condition until a timeout, posts key presses with Ctrl and Shift forced in this
 * thread's keyboard state, reads window, class and list-view cell text, and finds child windows.
 * Screenshots copy the window's DC into a 32-bit top-down DIB section, reorder BGRA to RGB, and
 * hand the rows to PngWriter. PngWriter wraps them in uncompressed deflate blocks with an Adler-32
 * trailer and a CRC-32 per chunk.
 */
#include "WindowDriver.hpp"

#include <cstdio>
#include <cstdint>

#include <commctrl.h>

namespace
{
   // Shared with CollectWindow through the LPARAM of EnumWindows; a null className accepts every
   // class.
   struct FindContext
   {
      const wchar_t* className;
      std::vector<HWND> found;
   };

   // Always returns TRUE so the enumeration runs to the end, and skips windows owned by other
   // processes.
   BOOL CALLBACK CollectWindow(HWND window, LPARAM lParam)
   {
      auto context = reinterpret_cast<FindContext*>(lParam);
      DWORD processId = 0;
      ::GetWindowThreadProcessId(window, &processId);
      if (processId != ::GetCurrentProcessId())
         return TRUE;
      if (context->className == nullptr || GetClassNameOf(window) == context->className)
         context->found.push_back(window);
      return TRUE;
   }

   // PNG with stored (uncompressed) deflate blocks: no library needed
   class PngWriter
   {
   public:
      static bool Write(const std::wstring& fileName, int width, int height, const std::vector<uint8_t>& rgb)
      {
         std::vector<uint8_t> raw;
         // Each row is one filter byte plus three bytes per pixel, e.g. width 10 gives 31 bytes.
         raw.reserve(static_cast<std::size_t>(height) * (width * 3 + 1));
         for (int y = 0; y < height; ++y)
         {
            raw.push_back(0); // no filter
            raw.insert(raw.end(), rgb.begin() + y * width * 3, rgb.begin() + (y + 1) * width * 3);
         }

         // zlib header for deflate with a 32K window; 0x7801 is a multiple of 31, as the header
         // check requires.
         std::vector<uint8_t> zlib = { 0x78, 0x01 };
         std::size_t pos = 0;
         // A stored block holds at most 65535 bytes, e.g. 100000 raw bytes become a 65535-byte
         // block and a final 34465-byte block; the do-while emits at least one block.
         do
         {
            std::size_t length = std::min<std::size_t>(65535, raw.size() - pos);
            bool last = pos + length == raw.size();
            // BFINAL bit with block type 00 (stored), then LEN and its one's complement NLEN, both
            // little-endian.
            zlib.push_back(last ? 1 : 0);
            zlib.push_back(static_cast<uint8_t>(length));
            zlib.push_back(static_cast<uint8_t>(length >> 8));
            zlib.push_back(static_cast<uint8_t>(~length));
            zlib.push_back(static_cast<uint8_t>(~length >> 8));
            zlib.insert(zlib.end(), raw.begin() + pos, raw.begin() + pos + length);
            pos += length;
         } while (pos < raw.size());
         // The Adler-32 of the uncompressed rows ends the zlib stream, big-endian.
         PutBig(zlib, Adler32(raw));

         std::vector<uint8_t> header;
         PutBig(header, static_cast<uint32_t>(width));
         PutBig(header, static_cast<uint32_t>(height));
         // Besides depth 8 and colour type 2, the three zeros select the standard compression,
         // standard filtering and no interlace.
         header.insert(header.end(), { 8, 2, 0, 0, 0 }); // 8-bit RGB

         std::vector<uint8_t> file = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
         Chunk(file, "IHDR", header);
         Chunk(file, "IDAT", zlib);
         Chunk(file, "IEND", {});

         FILE* out = ::_wfopen(fileName.c_str(), L"wb");
         if (out == nullptr)
            return false;
         bool ok = std::fwrite(file.data(), 1, file.size(), out) == file.size();
         return std::fclose(out) == 0 && ok;
      }

   private:
      static void PutBig(std::vector<uint8_t>& out, uint32_t value)
      {
         for (int shift = 24; shift >= 0; shift -= 8)
            out.push_back(static_cast<uint8_t>(value >> shift));
      }

      static uint32_t Adler32(const std::vector<uint8_t>& data)
      {
         uint32_t a = 1;
         uint32_t b = 0;
         for (uint8_t byte : data)
         {
            // 65521 is the largest prime below 65536; reducing at each step keeps a and b from
            // overflowing.
            a = (a + byte) % 65521;
            b = (b + a) % 65521;
         }
         return (b << 16) | a;
      }

      static uint32_t Crc32(const uint8_t* data, std::size_t length, uint32_t crc)
      {
         for (std::size_t index = 0; index < length; ++index)
         {
            crc ^= data[index];
            for (int bit = 0; bit < 8; ++bit)
               crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
         }
         return crc;
      }

      static void Chunk(std::vector<uint8_t>& file, const char* type, const std::vector<uint8_t>& data)
      {
         PutBig(file, static_cast<uint32_t>(data.size()));
         std::size_t start = file.size();
         file.insert(file.end(), type, type + 4);
         file.insert(file.end(), data.begin(), data.end());
         // PNG's CRC covers the type and data but not the length, with the register preset to all
         // ones and inverted at the end.
         uint32_t crc = Crc32(file.data() + start, file.size() - start, 0xFFFFFFFFu) ^ 0xFFFFFFFFu;
         PutBig(file, crc);
      }
   };
}

std::vector<HWND> FindProcessWindows(const wchar_t* className)
{
   FindContext context{ className, {} };
   ::EnumWindows(&CollectWindow, reinterpret_cast<LPARAM>(&context));
   return context.found;
}

HWND WaitForWindow(const wchar_t* className, const wchar_t* title, DWORD timeoutMs)
{
   HWND result = nullptr;
   // The lambda stores the first match in result, which stays null if WaitUntil times out.
   WaitUntil(
      [&] {
         for (HWND window : FindProcessWindows(className))
         {
            // Only visible windows count, so a created but not yet shown window keeps the wait
            // going.
            if (::IsWindowVisible(window) && (title == nullptr || GetWindowTextOf(window) == title))
            {
               result = window;
               return true;
            }
         }
         return false;
      },
      timeoutMs);
   return result;
}

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs)
{
   DWORD start = ::GetTickCount();
   for (;;)
   {
      if (condition())
         return true;
      // The condition is tested before the deadline, so a zero timeout still checks once; unsigned
      // subtraction keeps the elapsed time right across a GetTickCount wrap.
      if (::GetTickCount() - start > timeoutMs)
         return false;
      ::Sleep(20);
   }
}

void PressFocusedKey(UINT key, bool control, bool shift, const std::function<void()>& pump)
{
   BYTE keys[256] = {};
   ::GetKeyboardState(keys);
   // The high bit 0x80 marks a key as down; the state is set before posting so handlers reading
   // Ctrl and Shift see them held.
   keys[VK_CONTROL] = control ? 0x80 : 0;
   keys[VK_SHIFT] = shift ? 0x80 : 0;
   ::SetKeyboardState(keys);
   ::PostMessageW(::GetFocus(), WM_KEYDOWN, key, 1);
   ::PostMessageW(::GetFocus(), WM_KEYUP, key, 0xC0000001);
   // The posted lParams give a repeat count of 1, and on key-up the previous-state and transition
   // bits; pump must handle them before the modifiers are released below.
   pump();
   // Only Ctrl and Shift are released; other keys keep the state read at the start.
   keys[VK_CONTROL] = 0;
   keys[VK_SHIFT] = 0;
   ::SetKeyboardState(keys);
}

std::wstring GetWindowTextOf(HWND window)
{
   // The zeroed buffer yields an empty string on failure; longer titles are cut at 1023
   // characters.
   wchar_t buffer[1024] = {};
   ::GetWindowTextW(window, buffer, 1024);
   return buffer;
}

std::wstring GetClassNameOf(HWND window)
{
   wchar_t buffer[256] = {};
   ::GetClassNameW(window, buffer, 256);
   return buffer;
}

std::wstring GetListCellText(HWND list, int row, int column)
{
   wchar_t buffer[256] = {};
   LVITEMW item = {};
   // iSubItem picks the column (0 is the item label) and the row goes in wParam.
   item.iSubItem = column;
   item.pszText = buffer;
   item.cchTextMax = 256;
   ::SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
   return buffer;
}

HWND FindChildOfClass(HWND parent, const wchar_t* className)
{
   // Searches direct children only and returns the first in Z order, or null.
   return ::FindWindowExW(parent, nullptr, className, nullptr);
}

HWND FindDescendantOfClass(HWND parent, const wchar_t* className)
{
   struct Search
   {
      const wchar_t* className;
      HWND found;
   } search = { className, nullptr };
   // EnumChildWindows visits the children's children too
   ::EnumChildWindows(parent, [](HWND window, LPARAM data) -> BOOL {
      auto state = reinterpret_cast<Search*>(data);
      // Returning FALSE stops the enumeration at the first match; found stays null when nothing
      // matches.
      if (GetClassNameOf(window) != state->className)
         return TRUE;
      state->found = window;
      return FALSE;
   }, reinterpret_cast<LPARAM>(&search));
   return search.found;
}

bool SaveWindowPng(HWND window, const std::wstring& fileName)
{
   RECT rect = {};
   if (!::GetWindowRect(window, &rect))
      return false;
   // The part is measured from the window's own corner with its frame, so only the size is taken
   // from the screen rectangle.
   return SaveWindowPartPng(window, { 0, 0, rect.right - rect.left, rect.bottom - rect.top }, fileName);
}

bool SaveWindowPartPng(HWND window, const RECT& part, const std::wstring& fileName)
{
   int width = part.right - part.left;
   int height = part.bottom - part.top;
   if (width <= 0 || height <= 0)
      return false;

   // under Wine only a copy from the window's DC shows what is on the screen
   HDC windowDC = ::GetWindowDC(window);
   HDC memoryDC = ::CreateCompatibleDC(windowDC);
   BITMAPINFO info = {};
   info.bmiHeader.biSize = sizeof(info.bmiHeader);
   info.bmiHeader.biWidth = width;
   info.bmiHeader.biHeight = -height; // top-down
   info.bmiHeader.biPlanes = 1;
   info.bmiHeader.biBitCount = 32;
   info.bmiHeader.biCompression = BI_RGB;
   void* bits = nullptr;
   // At 32 bits per pixel DIB rows need no padding, so pixel n starts at byte 4 * n.
   HBITMAP bitmap = ::CreateDIBSection(windowDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
   bool ok = false;
   if (bitmap != nullptr)
   {
      HGDIOBJ old = ::SelectObject(memoryDC, bitmap);
      ok = ::BitBlt(memoryDC, 0, 0, width, height, windowDC, part.left, part.top, SRCCOPY) != 0;
      ::GdiFlush();
      ::SelectObject(memoryDC, old);

      // The GdiFlush above makes sure the batched BitBlt has reached bits before they are read.
      if (ok)
      {
         // Three bytes per pixel, e.g. 400 by 300 needs 360000 bytes.
         std::vector<uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
         auto bgra = static_cast<const uint8_t*>(bits);
         for (std::size_t pixel = 0; pixel < static_cast<std::size_t>(width) * height; ++pixel)
         {
            // BI_RGB stores each pixel as blue, green, red, unused; the copy swaps blue and red
            // and drops the fourth byte.
            rgb[pixel * 3] = bgra[pixel * 4 + 2];
            rgb[pixel * 3 + 1] = bgra[pixel * 4 + 1];
            rgb[pixel * 3 + 2] = bgra[pixel * 4];
         }
         ok = PngWriter::Write(fileName, width, height, rgb);
      }
      ::DeleteObject(bitmap);
   }
   ::DeleteDC(memoryDC);
   ::ReleaseDC(window, windowDC);
   return ok;
}
