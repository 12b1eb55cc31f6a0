#include "FrameCommands.hpp"
#include "Resource.hpp"

const FrameCommand g_frameCommands[] = {
   { ID_VIEW_PROJECT, "gxscope_VIEW_PROJECT", 60001 },
   { ID_VIEW_PLAYERINFO, "gxscope_VIEW_PLAYERINFO", 60002 },
   { ID_VIEW_TILEMAP, "gxscope_VIEW_TILEMAP", 60003 },
   { ID_VIEW_OBJECTLIST, "gxscope_VIEW_OBJECTLIST", 60004 },
   { ID_VIEW_GAMESTRINGS, "gxscope_VIEW_GAMESTRINGS", 60005 },
   { ID_VIEW_HOTSPOT, "gxscope_VIEW_HOTSPOT", 60006 },
   { ID_VIEW_TILEINFO, "gxscope_VIEW_TILEINFO", 60007 },
   { ID_VIEW_OUTPUT, "gxscope_VIEW_OUTPUT", 60008 },
   { ID_FILE_NEW_PROJECT, "gxscope_FILE_NEW_PROJECT", 60009 },
   { ID_FILE_OPEN_PROJECT, "gxscope_FILE_OPEN_PROJECT", 60010 },
   { ID_FILE_SAVE_ALL, "gxscope_FILE_SAVE_ALL", 60011 },
   { ID_UNDERWORLD_RUN, "gxscope_UNDERWORLD_RUN", 60012 },
   { ID_UNDERWORLD_PAUSE, "gxscope_UNDERWORLD_PAUSE", 60013 },
   { ID_DEBUG_BREAK, "gxscope_DEBUG_BREAK", 60014 },
   { ID_DEBUG_RUN, "gxscope_DEBUG_RUN", 60015 },
   { ID_DEBUG_STEP_INTO, "gxscope_DEBUG_STEP_INTO", 60016 },
   { ID_DEBUG_STEP_OVER, "gxscope_DEBUG_STEP_OVER", 60017 },
   { ID_DEBUG_STEP_OUT, "gxscope_DEBUG_STEP_OUT", 60018 },
   { ID_FILE_OPEN, "wtl_FILE_OPEN", 60019 },
   { ID_FILE_SAVE, "wtl_FILE_SAVE", 60020 },
   { ID_FILE_SAVE_AS, "wtl_FILE_SAVE_AS", 60021 },
   { ID_EDIT_UNDO, "wtl_EDIT_UNDO", 60022 },
   { ID_EDIT_REDO, "wtl_EDIT_REDO", 60023 },
   { ID_EDIT_CUT, "wtl_EDIT_CUT", 60024 },
   { ID_EDIT_COPY, "wtl_EDIT_COPY", 60025 },
   { ID_EDIT_PASTE, "wtl_EDIT_PASTE", 60026 },
   { ID_EDIT_FIND, "wtl_EDIT_FIND", 60040 },
   { ID_EDIT_REPEAT, "wtl_EDIT_REPEAT", 60041 },
   { ID_EDIT_FIND_PREVIOUS, "gxscope_EDIT_FIND_PREVIOUS", 60042 },
   { ID_EDIT_REPLACE, "wtl_EDIT_REPLACE", 60043 },
   { ID_EDIT_GOTO_LINE, "gxscope_EDIT_GOTO_LINE", 60044 },
   { ID_WINDOW_CASCADE, "wtl_WINDOW_CASCADE", 60027 },
   { ID_WINDOW_TILE_HORZ, "wtl_WINDOW_TILE_HORZ", 60028 },
   { ID_WINDOW_TILE_VERT, "wtl_WINDOW_TILE_VERT", 60029 },
   { ID_APP_ABOUT, "wtl_APP_ABOUT", 60030 },
   { ID_APP_EXIT, "wtl_APP_EXIT", 60031 },
};

const unsigned int g_frameCommandCount = sizeof(g_frameCommands) / sizeof(g_frameCommands[0]);

const FrameCommand* FindFrameCommand(unsigned int id)
{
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
   content.appMenu = {
      { ID_FILE_OPEN, {} },
      // the split entry: Save itself, with Save As beside it
      { ID_FILE_SAVE, { ID_FILE_SAVE, ID_FILE_SAVE_AS } },
      { ID_APP_EXIT, {} },
   };
   content.quickAccess = { ID_FILE_OPEN, ID_FILE_SAVE };
   content.helpCommand = ID_APP_ABOUT;
   return content;
}

std::map<unsigned int, unsigned int> GetFrameCommandLabelIds()
{
   std::map<unsigned int, unsigned int> labels;
   for (const FrameCommand& command : g_frameCommands)
      labels[command.id] = command.labelId;
   return labels;
}
