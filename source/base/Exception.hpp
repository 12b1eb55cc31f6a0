#pragma once

#include <stdexcept>
#include <string>

namespace Base
{
   /// Expected failure of an operation: a file that cannot be opened, invalid data.
   class Exception : public std::runtime_error
   {
   public:
      explicit Exception(const std::string& message)
         : std::runtime_error(message)
      {
      }
   };

   /// Failed consistency check, or a decoder that met impossible data.
   class RuntimeException : public Exception
   {
   public:
      explicit RuntimeException(const std::string& message)
         : Exception(message)
      {
      }
   };

   /// File or folder operation that failed; keeps the name and the error number
   /// (2, "no such file", for missing files).
   class FileSystemException : public Exception
   {
   public:
      FileSystemException(const std::string& message, const std::string& fileName, int errorNumber)
         : Exception(message),
         m_fileName(fileName),
         m_errorNumber(errorNumber)
      {
      }

      const std::string& FileName() const { return m_fileName; }
      int ErrorNumber() const { return m_errorNumber; }

   private:
      std::string m_fileName;
      int m_errorNumber;
   };

} // namespace Base
