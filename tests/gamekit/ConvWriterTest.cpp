/*
 * Tests ConvWriter::Build's little-endian layout. A 16-byte header holds the format word, the code
 * word count, two words copied as given, the string block, the reserved globals and the import
 * count. Each import follows, then the code words. Override fields replace the computed counts.
 */
#include "gamekit/ConvWriter.hpp"

#include <gtest/gtest.h>

#include <vector>

using GameKit::ConvWriter;

TEST(ConvWriterTest, MemberLayout)
{
   ConvWriter conv;
   conv.m_unknown1 = 0x1111;
   conv.m_unknown2 = 0x2222;
   conv.m_stringBlock = 0x0e05;
   conv.m_globalsReserved = 0x0030;
   conv.AddGlobal("ab", 0x0102, ConvWriter::c_typeString);
   conv.m_imports.push_back({ "f", 0x0003, ConvWriter::c_kindFunction, ConvWriter::c_typeInt, 0xabcd });
   conv.m_code = { 0x0016, 0xbeef };

   // Each import is written as a name length word, the name's bytes, then the id, kind, data type
   // and unknown words in the byte order shown.
   const std::vector<Uint8> expected =
   {
      0x28, 0x08, 0x00, 0x00, // format word
      0x02, 0x00,             // code words
      0x11, 0x11, 0x22, 0x22, // the two skipped words
      0x05, 0x0e,             // string block
      0x30, 0x00,             // reserved globals
      0x02, 0x00,             // import count
      0x02, 0x00, 'a', 'b', 0x02, 0x01, 0x00, 0x00, 0x0f, 0x01, 0x2b, 0x01,
      0x01, 0x00, 'f', 0x03, 0x00, 0xcd, 0xab, 0x11, 0x01, 0x29, 0x01,
      0x16, 0x00, 0xef, 0xbe, // code
   };
   EXPECT_EQ(expected, conv.Build());
}

TEST(ConvWriterTest, RawOverridesReplaceTheCounts)
{
   ConvWriter conv;
   conv.m_formatWord = 0x12345678;
   conv.m_code = { 1, 2, 3 };
   // The overrides change only the header words: with no imports written, the size is still the
   // 16-byte header plus 6 code bytes, whatever the counts claim.
   conv.m_codeSizeOverride = 0xffff;
   conv.m_importCountOverride = 7;

   std::vector<Uint8> bytes = conv.Build();
   ASSERT_EQ(16u + 6u, bytes.size());
   EXPECT_EQ((std::vector<Uint8>{ 0x78, 0x56, 0x34, 0x12, 0xff, 0xff }),
      std::vector<Uint8>(bytes.begin(), bytes.begin() + 6));
   EXPECT_EQ(7, bytes[14] | (bytes[15] << 8));
}
