#include "FileReplacing.hpp"
#include "SystemErrorText.hpp"

std::wstring WriteFileReplacing(const std::wstring& fileName, const std::wstring& newFileName,
   const std::function<bool(HANDLE file)>& write)
{
   HANDLE file = ::CreateFileW(newFileName.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
      nullptr);
   if (file == INVALID_HANDLE_VALUE)
      return SystemErrorText(::GetLastError());

   ::SetLastError(ERROR_SUCCESS);
   bool ok = write(file);
   DWORD error = ok ? ERROR_SUCCESS : ::GetLastError();
   if (!::CloseHandle(file) && ok)
   {
      ok = false;
      error = ::GetLastError();
   }

   if (ok && !::MoveFileExW(newFileName.c_str(), fileName.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
   {
      ok = false;
      error = ::GetLastError();
   }
   if (ok)
      return std::wstring();
   ::DeleteFileW(newFileName.c_str());
   // a short write without a system error: the disk took less than asked
   return SystemErrorText(error != ERROR_SUCCESS ? error : ERROR_DISK_FULL);
}

bool WriteAllBytes(HANDLE file, const void* bytes, DWORD count)
{
   DWORD written = 0;
   return ::WriteFile(file, bytes, count, &written, nullptr) && written == count;
}
