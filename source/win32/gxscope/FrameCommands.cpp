/*
 * Holds the frame's fixed command table, with its id, name and label string, and builds the
 * command strip from the same ids. FindFrameCommand and GetFrameCommandLabelIds read the table,
 * BuildFrameStripContent places the ids on tabs, the app menu and the quick-access bar, and
 * EditFieldMessageOf maps the four clipboard and undo commands to edit field messages. Each
 * command of the table appears in the strip, in the app menu or as the help command.
 */
#include "FrameCommands.hpp"
#include "Resource.hpp"

// Each row links a command id to a name and to the string id of its label. The names starting with
// "wtl_" and "gxscope_" are kept exactly as written.
const FrameCommand g_frameCommands[] = {
   { ID_VIEW_PROJECT, "gxscope_VIEW_PROJECT", IDS_LABEL_VIEW_PROJECT },
   { ID_VIEW_PLAYERINFO, "gxscope_VIEW_PLAYERINFO", IDS_LABEL_VIEW_PLAYERINFO },
   { ID_VIEW_TILEMAP, "gxscope_VIEW_TILEMAP", IDS_LABEL_VIEW_TILEMAP },
   { ID_VIEW_OBJECTLIST, "gxscope_VIEW_OBJECTLIST", IDS_LABEL_VIEW_OBJECTLIST },
   { ID_VIEW_GAMESTRINGS, "gxscope_VIEW_GAMESTRINGS", IDS_LABEL_VIEW_GAMESTRINGS },
   { ID_VIEW_HOTSPOT, "gxscope_VIEW_HOTSPOT", IDS_LABEL_VIEW_HOTSPOT },
   { ID_VIEW_TILEINFO, "gxscope_VIEW_TILEINFO", IDS_LABEL_VIEW_TILEINFO },
   { ID_VIEW_OUTPUT, "gxscope_VIEW_OUTPUT", IDS_LABEL_VIEW_OUTPUT },
   { ID_FILE_NEW_PROJECT, "gxscope_FILE_NEW_PROJECT", IDS_LABEL_FILE_NEW_PROJECT },
   { ID_FILE_OPEN_PROJECT, "gxscope_FILE_OPEN_PROJECT", IDS_LABEL_FILE_OPEN_PROJECT },
   { ID_FILE_SAVE_ALL, "gxscope_FILE_SAVE_ALL", IDS_LABEL_FILE_SAVE_ALL },
   { ID_UNDERWORLD_RUN, "gxscope_UNDERWORLD_RUN", IDS_LABEL_UNDERWORLD_RUN },
   { ID_UNDERWORLD_PAUSE, "gxscope_UNDERWORLD_PAUSE", IDS_LABEL_UNDERWORLD_PAUSE },
   { ID_DEBUG_BREAK, "gxscope_DEBUG_BREAK", IDS_LABEL_DEBUG_BREAK },
   { ID_DEBUG_RUN, "gxscope_DEBUG_RUN", IDS_LABEL_DEBUG_RUN },
   { ID_DEBUG_STEP_INTO, "gxscope_DEBUG_STEP_INTO", IDS_LABEL_DEBUG_STEP_INTO },
   { ID_DEBUG_STEP_OVER, "gxscope_DEBUG_STEP_OVER", IDS_LABEL_DEBUG_STEP_OVER },
   { ID_DEBUG_STEP_OUT, "gxscope_DEBUG_STEP_OUT", IDS_LABEL_DEBUG_STEP_OUT },
   { ID_FILE_OPEN, "wtl_FILE_OPEN", IDS_LABEL_FILE_OPEN },
   { ID_FILE_SAVE, "wtl_FILE_SAVE", IDS_LABEL_FILE_SAVE },
   { ID_FILE_SAVE_AS, "wtl_FILE_SAVE_AS", IDS_LABEL_FILE_SAVE_AS },
   { ID_EDIT_UNDO, "wtl_EDIT_UNDO", IDS_LABEL_EDIT_UNDO },
   { ID_EDIT_REDO, "wtl_EDIT_REDO", IDS_LABEL_EDIT_REDO },
   { ID_EDIT_CUT, "wtl_EDIT_CUT", IDS_LABEL_EDIT_CUT },
   { ID_EDIT_COPY, "wtl_EDIT_COPY", IDS_LABEL_EDIT_COPY },
   { ID_EDIT_PASTE, "wtl_EDIT_PASTE", IDS_LABEL_EDIT_PASTE },
   { ID_EDIT_FIND, "wtl_EDIT_FIND", IDS_LABEL_EDIT_FIND },
   { ID_EDIT_REPEAT, "wtl_EDIT_REPEAT", IDS_LABEL_EDIT_REPEAT },
   { ID_EDIT_FIND_PREVIOUS, "gxscope_EDIT_FIND_PREVIOUS", IDS_LABEL_EDIT_FIND_PREVIOUS },
   { ID_EDIT_REPLACE, "wtl_EDIT_REPLACE", IDS_LABEL_EDIT_REPLACE },
   { ID_EDIT_GOTO_LINE, "gxscope_EDIT_GOTO_LINE", IDS_LABEL_EDIT_GOTO_LINE },
   { ID_WINDOW_CASCADE, "wtl_WINDOW_CASCADE", IDS_LABEL_WINDOW_CASCADE },
   { ID_WINDOW_TILE_HORZ, "wtl_WINDOW_TILE_HORZ", IDS_LABEL_WINDOW_TILE_HORZ },
   { ID_WINDOW_TILE_VERT, "wtl_WINDOW_TILE_VERT", IDS_LABEL_WINDOW_TILE_VERT },
   { ID_APP_ABOUT, "wtl_APP_ABOUT", IDS_LABEL_APP_ABOUT },
   { ID_APP_EXIT, "wtl_APP_EXIT", IDS_LABEL_APP_EXIT },
};

// Row count taken from the array size, so it stays right when rows are added.
const unsigned int g_frameCommandCount = sizeof(g_frameCommands) / sizeof(g_frameCommands[0]);

const FrameCommand* FindFrameCommand(unsigned int id)
{
   // Linear search in table order; an id that is not in the table gives null.
   for (const FrameCommand& command : g_frameCommands)
   {
      if (command.id == id)
         return &command;
   }
   return nullptr;
}

Toolkit::StripContent BuildFrameStripContent()
{
   Toolkit::StripContent content;
   // Two tabs: Home with five groups, and Debug with the step commands. The order within each
   // group is the order in which the commands are shown.
   content.tabs = {
      { IDS_TAB_HOME,
         {
            { IDS_GROUP_FILE,
               { ID_FILE_NEW_PROJECT, ID_FILE_OPEN_PROJECT, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS,
                  ID_FILE_SAVE_ALL } },
            { IDS_GROUP_EDIT,
               { ID_EDIT_UNDO, ID_EDIT_REDO, ID_EDIT_PASTE, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_FIND, ID_EDIT_REPEAT,
                  ID_EDIT_FIND_PREVIOUS, ID_EDIT_REPLACE, ID_EDIT_GOTO_LINE } },
            { IDS_GROUP_GAME, { ID_UNDERWORLD_RUN, ID_UNDERWORLD_PAUSE } },
            { IDS_GROUP_VIEWS,
               { ID_VIEW_PROJECT, ID_VIEW_PLAYERINFO, ID_VIEW_TILEMAP, ID_VIEW_OBJECTLIST, ID_VIEW_GAMESTRINGS,
                  ID_VIEW_HOTSPOT, ID_VIEW_TILEINFO, ID_VIEW_OUTPUT } },
            { IDS_GROUP_WINDOW, { ID_WINDOW_CASCADE, ID_WINDOW_TILE_HORZ, ID_WINDOW_TILE_VERT } },
         } },
      { IDS_TAB_DEBUG,
         {
            { IDS_GROUP_DEBUG,
               { ID_DEBUG_BREAK, ID_DEBUG_RUN, ID_DEBUG_STEP_INTO, ID_DEBUG_STEP_OVER, ID_DEBUG_STEP_OUT } },
         } },
   };
   // Open and Exit are plain entries, while Save lists Save and Save As under it.
   content.appMenu = {
      { ID_FILE_OPEN, {} },
      // the split entry: Save itself, with Save As beside it
      { ID_FILE_SAVE, { ID_FILE_SAVE, ID_FILE_SAVE_AS } },
      { ID_APP_EXIT, {} },
   };
   // Open and Save also sit on the quick-access bar, and About is the help command.
   content.quickAccess = { ID_FILE_OPEN, ID_FILE_SAVE };
   content.helpCommand = ID_APP_ABOUT;
   return content;
}

std::map<unsigned int, unsigned int> GetFrameCommandLabelIds()
{
   std::map<unsigned int, unsigned int> labels;
   // If an id were listed twice, the later row's label would win.
   for (const FrameCommand& command : g_frameCommands)
      labels[command.id] = command.labelId;
   return labels;
}

unsigned int EditFieldMessageOf(unsigned int commandId)
{
   // Only copy, cut, paste and undo have an edit field message; every other command gives 0, so a
   // caller can tell there is nothing to forward.
   switch (commandId)
   {
   case ID_EDIT_COPY: return WM_COPY;
   case ID_EDIT_CUT: return WM_CUT;
   case ID_EDIT_PASTE: return WM_PASTE;
   case ID_EDIT_UNDO: return WM_UNDO;
   }
   return 0;
}
