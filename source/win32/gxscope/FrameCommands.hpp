#pragma once
// The frame's command table: each command of the command strip with its
// strip name and label string, and the strip's layout (tabs "Home" and
// "Debug" with their groups, the application menu, the quick access entries,
// About as the help command). The tool tip of a command is the string of
// its own id.

#include "toolkit/CommandStripLayout.hpp"

#include <map>

struct FrameCommand
{
   unsigned int id;
   const char* stripName;
   unsigned int labelId;
};

// the commands shown on the strip, in table order, with their labels (IDS_LABEL_...)
extern const FrameCommand g_frameCommands[];
extern const unsigned int g_frameCommandCount;

// null for commands not on the strip (ID_FILE_NEW new Lua window, ID_WINDOW_ARRANGE, ...)
const FrameCommand* FindFrameCommand(unsigned int id);

Toolkit::StripContent BuildFrameStripContent();
std::map<unsigned int, unsigned int> GetFrameCommandLabelIds();

// the window message that carries out a clipboard or undo command in an edit
// field (WM_COPY for ID_EDIT_COPY, ...); 0 for other commands
unsigned int EditFieldMessageOf(unsigned int commandId);
