// The host interface is a binary contract: every operation must sit at its
// position in the table of virtual operations.
#include "IDebugHost.hpp"

#include <gtest/gtest.h>
#include <cstdint>
#include <cstring>

namespace
{
   // a pointer to a virtual member holds 1 + the byte offset of its entry
   template <typename MemberPointer>
   std::size_t PositionOf(MemberPointer member)
   {
      // The two words are copied out of the member pointer as raw bytes, the first holding the
      // entry's byte offset plus one and the second an adjustment that the calculation never
      // reads.
      struct
      {
         std::uintptr_t pointer;
         std::ptrdiff_t adjustment;
      } representation;
      // The build fails here unless a member pointer is exactly these two words in size, so the
      // byte copy below can never read past the member pointer or leave part of the struct
      // unfilled.
      static_assert(sizeof(member) == sizeof(representation));
      // Copying the bytes with memcpy reads the representation without casting the member pointer
      // to an unrelated type.
      std::memcpy(&representation, &member, sizeof(representation));
      // With 8-byte pointers, an operation in the fourth entry sits at byte offset 24, the pointer
      // word holds 25, and (25 - 1) / 8 gives position 3.
      return (representation.pointer - 1) / sizeof(void*);
   }

   // Each row pairs an operation's name with its computed and expected position, so a mismatch
   // names the operation that moved.
   struct PositionCase
   {
      const char* name;
      std::size_t actual;
      std::size_t expected;
   };

   TEST(HostInterfaceTest, DebugHostOperationsSitAtTheirPositions)
   {
      // The reserved entries are listed as well, because they hold the places of the operations
      // after them. Positions 0 to 30 appear except 9, so whatever sits there is not checked.
      const PositionCase cases[] = {
         { "HostReserved0", PositionOf(&IDebugHost::HostReserved0), 0 },
         { "HostReserved1", PositionOf(&IDebugHost::HostReserved1), 1 },
         { "CheckInterfaceVersion", PositionOf(&IDebugHost::CheckInterfaceVersion), 2 },
         { "GetFlag", PositionOf(&IDebugHost::GetFlag), 3 },
         { "GetGameFolder", PositionOf(&IDebugHost::GetGameFolder), 4 },
         { "HostReserved5", PositionOf(&IDebugHost::HostReserved5), 5 },
         { "Lock", PositionOf(&IDebugHost::Lock), 6 },
         { "PauseGame", PositionOf(&IDebugHost::PauseGame), 7 },
         { "HostReserved8", PositionOf(&IDebugHost::HostReserved8), 8 },
         { "HostReserved10", PositionOf(&IDebugHost::HostReserved10), 10 },
         { "GetNumMessages", PositionOf(&IDebugHost::GetNumMessages), 11 },
         { "GetMessage", PositionOf(&IDebugHost::GetMessage), 12 },
         { "GetMessageText", PositionOf(&IDebugHost::GetMessageText), 13 },
         { "PopMessage", PositionOf(&IDebugHost::PopMessage), 14 },
         { "GetPlayerPosInfo", PositionOf(&IDebugHost::GetPlayerPosInfo), 15 },
         { "SetPlayerPosInfo", PositionOf(&IDebugHost::SetPlayerPosInfo), 16 },
         { "GetPlayerAttribute", PositionOf(&IDebugHost::GetPlayerAttribute), 17 },
         { "SetPlayerAttribute", PositionOf(&IDebugHost::SetPlayerAttribute), 18 },
         { "GetNumLevels", PositionOf(&IDebugHost::GetNumLevels), 19 },
         { "GetTileHeight", PositionOf(&IDebugHost::GetTileHeight), 20 },
         { "GetTileInfoValue", PositionOf(&IDebugHost::GetTileInfoValue), 21 },
         { "HostReserved22", PositionOf(&IDebugHost::HostReserved22), 22 },
         { "IsObjectListIndexAvail", PositionOf(&IDebugHost::IsObjectListIndexAvail), 23 },
         { "GetObjectListInfo", PositionOf(&IDebugHost::GetObjectListInfo), 24 },
         { "SetObjectListInfo", PositionOf(&IDebugHost::SetObjectListInfo), 25 },
         { "EnumGameStringsBlock", PositionOf(&IDebugHost::EnumGameStringsBlock), 26 },
         { "GetGameStringsBlockSize", PositionOf(&IDebugHost::GetGameStringsBlockSize), 27 },
         { "GetGameString", PositionOf(&IDebugHost::GetGameString), 28 },
         { "GetObjectListImages", PositionOf(&IDebugHost::GetObjectListImages), 29 },
         { "GetCodeDebugger", PositionOf(&IDebugHost::GetCodeDebugger), 30 },
      };
      // EXPECT rather than ASSERT lets one run report every misplaced operation, each tagged with
      // its name.
      for (const PositionCase& entry : cases)
         EXPECT_EQ(entry.actual, entry.expected) << entry.name;
   }

   TEST(HostInterfaceTest, CodeDebuggerOperationsSitAtTheirPositions)
   {
      // The code debugger interface has its own table of virtual operations, so its positions
      // count from 0 again.
      const PositionCase cases[] = {
         { "GetDebuggerType", PositionOf(&IDebugHostCodeDebugger::GetDebuggerType), 0 },
         { "PrepareDebugInfo", PositionOf(&IDebugHostCodeDebugger::PrepareDebugInfo), 1 },
         { "GetDebuggerState", PositionOf(&IDebugHostCodeDebugger::GetDebuggerState), 2 },
         { "SetDebuggerState", PositionOf(&IDebugHostCodeDebugger::SetDebuggerState), 3 },
         { "HostReserved4", PositionOf(&IDebugHostCodeDebugger::HostReserved4), 4 },
         { "SetDebuggerCommand", PositionOf(&IDebugHostCodeDebugger::SetDebuggerCommand), 5 },
         { "GetCurrentPos", PositionOf(&IDebugHostCodeDebugger::GetCurrentPos), 6 },
         { "GetNumSourceFiles", PositionOf(&IDebugHostCodeDebugger::GetNumSourceFiles), 7 },
         { "GetSourceFileName", PositionOf(&IDebugHostCodeDebugger::GetSourceFileName), 8 },
      };
      for (const PositionCase& entry : cases)
         EXPECT_EQ(entry.actual, entry.expected) << entry.name;
   }
}
