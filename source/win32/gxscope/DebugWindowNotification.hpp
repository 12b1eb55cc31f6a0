#pragma once
// What the frame tells its debug windows. A broadcast goes to every
// registered window (directed false); a directed notification goes to one
// window the frame has just opened.

enum DebugWindowNotificationCode
{
   notifyGamePaused = 0,
   notifyGameResumed = 1,
   notifyUpdateData = 2,
   // param1 = object list position
   notifySelectedObject = 3,
   // param1 = x, param2 = y
   notifySelectedTile = 4,
   // codes 5 and 6 are not used
   notifyChangedLevel = 7,
   // param1 = 0 added, 1 removed, 2 state changed; param2 = debugger id
   notifyCodeDebuggerUpdate = 8,
};

// param1 values of notifyCodeDebuggerUpdate
enum CodeDebuggerUpdateKind
{
   codeDebuggerAdded = 0,
   codeDebuggerRemoved = 1,
   codeDebuggerStateChanged = 2,
};

struct DebugWindowNotification
{
   int code = notifyUpdateData;
   unsigned int param1 = 0;
   unsigned int param2 = 0;
   bool directed = false;
};
