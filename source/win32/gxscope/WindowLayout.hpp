#pragma once
// The frame's window layout as it is kept between runs: the frame's normal
// rectangle and whether it was maximized, the dock bars' thicknesses and, for
// each docking window by its stable name, whether it is docked (side, place
// in its bar), floating (screen rectangle) or closed. Plain C++: the frame
// captures it from its windows and applies it to them; the text form is in
// WindowLayoutText.cpp.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct LayoutRect
{
   int x = 0;
   int y = 0;
   int width = 0;
   int height = 0;

   bool operator==(const LayoutRect&) const = default;
};

// the dock bars' edges, in the order of the toolkit's DockSide
enum class LayoutSide
{
   left = 0,
   top = 1,
   right = 2,
   bottom = 3,
};
const int c_layoutSideCount = 4;

enum class LayoutWindowState
{
   docked,
   floating,
   closed,
};

struct WindowPlace
{
   std::string name;
   LayoutWindowState state = LayoutWindowState::closed;
   // while docked: the bar and the place in it, 0 first
   LayoutSide side = LayoutSide::left;
   int order = 0;
   // while docked: the window's part of its bar's length, when the bar
   // shares it out by weight; absent, the bar's own rule applies
   std::optional<int> share;
   // while floating: the screen rectangle
   LayoutRect floating;

   bool operator==(const WindowPlace&) const = default;
};

struct FramePlace
{
   // the rectangle the frame has when neither maximized nor minimized
   LayoutRect normal;
   bool maximized = false;

   bool operator==(const FramePlace&) const = default;
};

struct WindowLayout
{
   // absent: the frame starts where the system puts a new window
   std::optional<FramePlace> frame;
   // indexed by LayoutSide; absent: the bar is as thick as its windows ask
   std::array<std::optional<int>, c_layoutSideCount> bars;
   // at most one place a name, in the order they were read or captured
   std::vector<WindowPlace> windows;

   // the place of a window; null when the layout does not mention it
   const WindowPlace* Find(std::string_view name) const;
   // adds the place, or replaces the one of the same name
   void Set(const WindowPlace& place);

   bool operator==(const WindowLayout&) const = default;
};

// what sizes may be; a size outside is taken as the nearest one inside
const int c_minFrameWidth = 320;
const int c_minFrameHeight = 240;
const int c_maxWindowSide = 16384;
// a caption and the splitter: what a person can drag a bar down to
const int c_minBarThickness = 24;
const int c_maxBarThickness = 4096;
const int c_minFloatingWidth = 80;
const int c_minFloatingHeight = 60;
const int c_maxDockOrder = 999;
const int c_minShare = 1;
const int c_maxShare = 10000;
// coordinates beyond this are no screen's: taken as this
const int c_maxCoordinate = 100000;
// what of a window must lie on a screen for a person to reach it
const int c_minVisiblePart = 32;

// sizes, coordinates, orders and shares brought within their ranges
void ClampWindowLayout(WindowLayout& layout);

// whether at least c_minVisiblePart of the rectangle in each direction lies
// on one of the screens
bool IsOnAnyScreen(const LayoutRect& rect, const std::vector<LayoutRect>& screens);

// keeps the layout reachable on these screens (the first is the primary): a
// frame off every screen starts where the system puts it, a floating window
// off every screen moves to the primary screen's top left corner
void KeepOnScreens(WindowLayout& layout, const std::vector<LayoutRect>& screens);

// the text of a layout file; see WindowLayoutText.cpp for its lines
std::string FormatWindowLayout(const WindowLayout& layout);

// the layout a file's text holds; windows not named in knownNames are left
// out. Empty when the text is no layout of this version: then the frame's
// default layout applies as a whole.
std::optional<WindowLayout> ParseWindowLayout(std::string_view text, const std::vector<std::string>& knownNames);
