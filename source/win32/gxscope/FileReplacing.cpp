#include "FileReplacing.hpp"
#include "SystemErrorText.hpp"

std::wstring WriteFileReplacing(const std::wstring& fileName, const std::wstring& newFileName,
   const std::function<bool(Base::FileSystem::FileReplacement& file)>& write)
{
   Base::FileSystem::FileReplacement file(fileName, newFileName);
   if (write(file) && file.MoveIntoPlace())
      return std::wstring();
   // a writer that stopped without a failed write: the text could not be had whole
   return SystemErrorText(file.Failed() ? file.ErrorCode() : ERROR_WRITE_FAULT);
}
