/*
 * Tests ReadConvMember against ConvWriter::Build. A member built from distinctive field values
 * reads back to the same fields and rebuilds to identical bytes. Every cut short of the tail is
 * refused with a message giving the length, and counts that exceed the bytes present throw.
 */
#include "gamekit/ConvReader.hpp"
#include "base/Exception.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using GameKit::ConvWriter;

namespace
{
   // Every field holds a distinct value, including an import with an empty name and odd kind and
   // type words, so a field read into the wrong place shows up.
   ConvWriter OddMember()
   {
      ConvWriter conv;
      conv.m_formatWord = 0x00010828;
      conv.m_unknown1 = 0x1111;
      conv.m_unknown2 = 0x2222;
      conv.m_stringBlock = 0x0e05;
      conv.m_globalsReserved = 0x30;
      conv.m_imports.push_back({ "babl_menu", 0, ConvWriter::c_kindFunction, ConvWriter::c_typeInt, 0xabcd });
      conv.m_imports.push_back({ "", 7, 0x0999, 0x0888, 0 });
      conv.m_code = { 0x0016, 0xbeef, 0x0023 };
      conv.m_tail = { 0x7c, 0x00 };
      return conv;
   }
}

TEST(ConvReader, ReadsEveryFieldThatBuildWrites)
{
   std::vector<Uint8> bytes = OddMember().Build();
   ConvWriter read = GameKit::ReadConvMember(bytes);
   EXPECT_EQ(0x00010828u, read.m_formatWord);
   EXPECT_EQ(0xabcd, read.m_imports[0].unknown);
   EXPECT_EQ(0x0999, read.m_imports[1].kind);
   EXPECT_EQ((std::vector<Uint16>{ 0x0016, 0xbeef, 0x0023 }), read.m_code);
   EXPECT_EQ(bytes, read.Build());
}

TEST(ConvReader, EveryShortenedMemberIsRefused)
{
   std::vector<Uint8> bytes = OddMember().Build();
   // Only lengths before the tail's first byte are tried, from 0 up.
   const size_t fullLength = bytes.size() - OddMember().m_tail.size();
   for (size_t length = 0; length < fullLength; ++length)
   {
      std::vector<Uint8> cut(bytes.begin(), bytes.begin() + static_cast<long>(length));
      try
      {
         GameKit::ReadConvMember(cut);
         ADD_FAILURE() << "no error for " << length << " bytes";
      }
      catch (const Base::Exception& error)
      {
         std::string expected = "conversation member of " + std::to_string(length) + " bytes ends inside ";
         // find returning 0 checks that the message begins with the expected text.
         EXPECT_EQ(0u, std::string(error.what()).find(expected)) << error.what();
      }
   }
}

TEST(ConvReader, CountsBeyondTheMemberAllocateNothing)
{
   // 65535 imports and code words announced in a member of 16 bytes
   std::vector<Uint8> bytes = { 0x28, 0x08, 0, 0, 0xff, 0xff, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff };
   EXPECT_THROW(GameKit::ReadConvMember(bytes), Base::Exception);
}
