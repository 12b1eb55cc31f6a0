#include "GettextLibrary.hpp"

#include <gettext-po.h>

#include <csetjmp>

// gettext's library keeps some of what it allocates while reading for good
// (and a refused file's reading is left by a jump): the leak check of a
// sanitizer build passes over what it allocated, not over our own.
extern "C" const char* __lsan_default_suppressions()
{
   return "leak:libgettextpo\n";
}

namespace TalkforgeTest
{
   namespace
   {
      // the library's error handler may not return from a fatal error: it
      // jumps back to the reading function, whose frame holds no object
      // with a destructor
      std::jmp_buf g_fatal;
      std::string* g_errors = nullptr;

      void Report(int severity, const char* filename, size_t line, const char* text)
      {
         if (severity == PO_SEVERITY_WARNING)
            return;
         *g_errors += std::string(filename == nullptr ? "" : filename) + ":" +
            (line == static_cast<size_t>(-1) ? std::string("?") : std::to_string(line)) + ": " + text + "\n";
      }

      void Error(int severity, po_message_t, const char* filename, size_t line, size_t, int, const char* text)
      {
         Report(severity, filename, line, text);
         if (severity == PO_SEVERITY_FATAL_ERROR)
            std::longjmp(g_fatal, 1);
      }

      void Error2(int severity, po_message_t, const char* filename1, size_t line1, size_t, int, const char* text1,
         po_message_t, const char* filename2, size_t line2, size_t, int, const char* text2)
      {
         Report(severity, filename1, line1, text1);
         Report(severity, filename2, line2, text2);
         if (severity == PO_SEVERITY_FATAL_ERROR)
            std::longjmp(g_fatal, 1);
      }

      const po_xerror_handler c_handler = { Error, Error2 };

      /// nullptr when the library refused the file
      po_file_t ReadFile(const char* path)
      {
         if (setjmp(g_fatal) != 0)
            return nullptr;
         return po_file_read(path, &c_handler);
      }

      std::vector<std::string> Lines(const char* text)
      {
         std::vector<std::string> lines;
         std::string all = text == nullptr ? "" : text;
         size_t start = 0;
         while (start < all.size())
         {
            size_t end = all.find('\n', start);
            lines.push_back(all.substr(start, end - start));
            start = end == std::string::npos ? all.size() : end + 1;
         }
         return lines;
      }
   } // unnamed namespace

   std::optional<Talkforge::PoFile> ReadWithGettext(const std::string& path, std::string& errors)
   {
      errors.clear();
      g_errors = &errors;
      po_file_t file = ReadFile(path.c_str());
      if (file == nullptr || !errors.empty())
      {
         if (file != nullptr)
            po_file_free(file);
         return std::nullopt;
      }

      Talkforge::PoFile read;
      const char* header = po_file_domain_header(file, nullptr);
      read.header = header == nullptr ? "" : header;
      po_message_iterator_t iterator = po_message_iterator(file, nullptr);
      while (po_message_t message = po_next_message(iterator))
      {
         if (po_message_is_obsolete(message))
         {
            ++read.obsoleteCount;
            continue;
         }
         const char* context = po_message_msgctxt(message);
         if (context == nullptr && *po_message_msgid(message) == '\0')
            continue; // the header entry
         Talkforge::PoMessage entry;
         if (context != nullptr)
            entry.context = context;
         entry.id = po_message_msgid(message);
         entry.translation = po_message_msgstr(message);
         entry.fuzzy = po_message_is_fuzzy(message) != 0;
         entry.notes = Lines(po_message_extracted_comments(message));
         read.messages.push_back(std::move(entry));
      }
      po_message_iterator_free(iterator);
      po_file_free(file);
      return read;
   }

} // namespace TalkforgeTest
