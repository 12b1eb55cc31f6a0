// The layout file's text: parsing and writing.
#include "WindowLayout.hpp"

#include <algorithm>
#include <charconv>

namespace
{
   const char* const c_versionLine = "gxscope layout 1";
   const char* const c_sideNames[c_layoutSideCount] = { "left", "top", "right", "bottom" };

   std::vector<std::string_view> SplitWords(std::string_view line)
   {
      std::vector<std::string_view> words;
      std::size_t pos = 0;
      while (pos < line.size())
      {
         std::size_t start = line.find_first_not_of(" \t", pos);
         if (start == std::string_view::npos)
            break;
         std::size_t end = std::min(line.find_first_of(" \t", start), line.size());
         words.push_back(line.substr(start, end - start));
         pos = end;
      }
      return words;
   }

   // a whole word of decimal digits, with an optional minus, that fits an int
   std::optional<int> ParseNumber(std::string_view word)
   {
      int value = 0;
      auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
      if (error != std::errc() || end != word.data() + word.size())
         return std::nullopt;
      return value;
   }

   std::optional<LayoutSide> ParseSide(std::string_view word)
   {
      for (int side = 0; side < c_layoutSideCount; ++side)
      {
         if (word == c_sideNames[side])
            return static_cast<LayoutSide>(side);
      }
      return std::nullopt;
   }

   std::optional<LayoutRect> ParseRect(const std::vector<std::string_view>& words, std::size_t first)
   {
      std::optional<int> x = ParseNumber(words[first]);
      std::optional<int> y = ParseNumber(words[first + 1]);
      std::optional<int> width = ParseNumber(words[first + 2]);
      std::optional<int> height = ParseNumber(words[first + 3]);
      if (!x || !y || !width || !height)
         return std::nullopt;
      return LayoutRect{ *x, *y, *width, *height };
   }

   // frame X Y WIDTH HEIGHT normal|maximized
   void ParseFrameLine(const std::vector<std::string_view>& words, WindowLayout& layout)
   {
      if (words.size() != 6 || (words[5] != "normal" && words[5] != "maximized"))
         return;
      std::optional<LayoutRect> normal = ParseRect(words, 1);
      if (!normal)
         return;
      layout.frame = FramePlace{ *normal, words[5] == "maximized" };
   }

   // bar SIDE THICKNESS
   void ParseBarLine(const std::vector<std::string_view>& words, WindowLayout& layout)
   {
      if (words.size() != 3)
         return;
      std::optional<LayoutSide> side = ParseSide(words[1]);
      std::optional<int> thickness = ParseNumber(words[2]);
      if (!side || !thickness)
         return;
      layout.bars[static_cast<int>(*side)] = *thickness;
   }

   // window NAME docked SIDE ORDER [share SHARE] | floating X Y WIDTH HEIGHT | closed
   void ParseWindowLine(const std::vector<std::string_view>& words, const std::vector<std::string>& knownNames,
      WindowLayout& layout)
   {
      if (words.size() < 3 || std::find(knownNames.begin(), knownNames.end(), words[1]) == knownNames.end())
         return;
      WindowPlace place;
      place.name = std::string(words[1]);
      if (words[2] == "closed" && words.size() == 3)
         place.state = LayoutWindowState::closed;
      else if (words[2] == "floating" && words.size() == 7)
      {
         std::optional<LayoutRect> floating = ParseRect(words, 3);
         if (!floating)
            return;
         place.state = LayoutWindowState::floating;
         place.floating = *floating;
      }
      else if (words[2] == "docked" && (words.size() == 5 || (words.size() == 7 && words[5] == "share")))
      {
         std::optional<LayoutSide> side = ParseSide(words[3]);
         std::optional<int> order = ParseNumber(words[4]);
         if (!side || !order || *order < 0)
            return;
         place.state = LayoutWindowState::docked;
         place.side = *side;
         place.order = *order;
         if (words.size() == 7)
         {
            place.share = ParseNumber(words[6]);
            if (!place.share)
               return;
         }
      }
      else
         return;
      layout.Set(place);
   }

   void AppendRect(std::string& text, const LayoutRect& rect)
   {
      for (int value : { rect.x, rect.y, rect.width, rect.height })
         text += ' ' + std::to_string(value);
   }
}

std::string FormatWindowLayout(const WindowLayout& layout)
{
   std::string text = std::string(c_versionLine) + "\n";
   if (layout.frame)
   {
      text += "frame";
      AppendRect(text, layout.frame->normal);
      text += layout.frame->maximized ? " maximized\n" : " normal\n";
   }
   for (int side = 0; side < c_layoutSideCount; ++side)
   {
      if (layout.bars[side])
         text += std::string("bar ") + c_sideNames[side] + ' ' + std::to_string(*layout.bars[side]) + '\n';
   }
   for (const WindowPlace& place : layout.windows)
   {
      text += "window " + place.name;
      switch (place.state)
      {
      case LayoutWindowState::docked:
         text += std::string(" docked ") + c_sideNames[static_cast<int>(place.side)] + ' ' + std::to_string(place.order);
         if (place.share)
            text += " share " + std::to_string(*place.share);
         break;
      case LayoutWindowState::floating:
         text += " floating";
         AppendRect(text, place.floating);
         break;
      case LayoutWindowState::closed:
         text += " closed";
         break;
      }
      text += '\n';
   }
   return text;
}

// The file is lines of words apart by spaces or tabs; blank lines and lines
// that start with # are passed over, a line may end in CR LF:
//
//   gxscope layout 1                              the version, first
//   frame X Y WIDTH HEIGHT normal|maximized       the frame's normal rectangle
//   bar left|top|right|bottom THICKNESS           a bar's thickness, its splitter included
//   window NAME docked SIDE ORDER [share SHARE]   in the bar of SIDE, ORDER 0 first
//   window NAME floating X Y WIDTH HEIGHT         on the screen
//   window NAME closed
//
// NAME is a window's name in the docking table. A first line other than this
// version is a file of another version or none at all: the whole file is
// passed over. A line that cannot be read (an unknown word, a side that does
// not exist, a bad number, a window of another version's table) is passed
// over alone, so what it would have said stays as it is by default and the
// rest of the layout still comes back; a later line about the same window or
// bar takes the place of an earlier one. Sizes and coordinates out of range
// are taken as the nearest in range.
std::optional<WindowLayout> ParseWindowLayout(std::string_view text, const std::vector<std::string>& knownNames)
{
   WindowLayout layout;
   bool versionSeen = false;
   std::size_t pos = 0;
   while (pos < text.size())
   {
      std::size_t end = std::min(text.find('\n', pos), text.size());
      std::string_view line = text.substr(pos, end - pos);
      pos = end + 1;
      if (!line.empty() && line.back() == '\r')
         line.remove_suffix(1);

      std::vector<std::string_view> words = SplitWords(line);
      if (words.empty() || words[0].front() == '#')
         continue;
      if (!versionSeen)
      {
         if (words != SplitWords(c_versionLine))
            return std::nullopt;
         versionSeen = true;
      }
      else if (words[0] == "frame")
         ParseFrameLine(words, layout);
      else if (words[0] == "bar")
         ParseBarLine(words, layout);
      else if (words[0] == "window")
         ParseWindowLine(words, knownNames, layout);
   }
   if (!versionSeen)
      return std::nullopt;
   ClampWindowLayout(layout);
   return layout;
}
