#pragma once

#include <stdexcept>
#include <string>

namespace Base
{
   /// Expected failure of an operation: a file that cannot be opened, invalid
   /// data. Its text says what failed and, where the failure has one, why:
   /// "couldn't open zip member data/cnv.ark of game.zip (the member's
   /// compression method is not supported)". The libraries of the system
   /// report their failures this way only: they print nothing, and return
   /// no flag with a text beside it; the program that catches one tells it.
   class Exception : public std::runtime_error
   {
   public:
      explicit Exception(const std::string& message)
         : std::runtime_error(message)
      {
      }

      /// the text "what (why)"
      Exception(const std::string& what, const std::string& why)
         : std::runtime_error(what + " (" + why + ")")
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

   /// A failed check of GxAssert: the report "file(line): assertion failed
   /// (expression)", with ": message" when the check has one. A program that
   /// tells its failures tells this one as it is.
   class AssertionFailure : public RuntimeException
   {
   public:
      explicit AssertionFailure(const std::string& report)
         : RuntimeException(report)
      {
      }
   };

   /// File or folder operation that failed; keeps the name and the system's
   /// error number (2, "no such file", for missing files; 0 where the system
   /// reported no error and the file's content is at fault, as in a damaged
   /// archive).
   class FileSystemException : public Exception
   {
   public:
      FileSystemException(const std::string& message, const std::string& fileName, int errorNumber)
         : Exception(message),
         m_fileName(fileName),
         m_errorNumber(errorNumber)
      {
      }

      /// the text "what (why)"
      FileSystemException(const std::string& what, const std::string& why, const std::string& fileName,
         int errorNumber)
         : Exception(what, why),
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
