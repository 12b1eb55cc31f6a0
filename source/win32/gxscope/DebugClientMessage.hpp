#pragma once
// One message of the host's queue, as read by DebugClient::ReadMessage.

#include <string>

// message types of the host's queue
enum DebugClientMessageType
{
   messageCloseRequest = 0,
   messageCodeDebuggerAdded = 1,
   messageCodeDebuggerRemoved = 2,
   messageCodeDebuggerStateChanged = 3,
};

struct DebugClientMessage
{
   unsigned int type = 0;
   unsigned int param1 = 0;
   unsigned int param2 = 0;
   double param3 = 0.0;
   std::wstring text;
};
