/*
 * Drives the intrinsic functions a CALLI reaches through ImportedFunc: the string functions
 * compare, contains and length, random, babl_menu, the built-ins that only fail, and names handed
 * on to the host. It also covers local string storage and ReplacePlaceholder's @ expansions. The
 * fixture lays out the frame a CALLI leaves: argument values first, then their positions, then the
 * count. Call records the trace text even when the call throws, so a failing call can be checked
 * by both its exception and its output.
 */
#include "conv/CodeVMTestMachine.hpp"
#include "conv/Opcodes.hpp"
#include "base/Exception.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

using ConvTest::TestMachine;

namespace
{
   /// A machine stopped at a CALLI: the argument values lie at positions 1,
   /// 2, ...; above them the argument positions (argument 1 on top) and the count.
   class CodeVMIntrinsicsTest : public testing::Test
   {
   protected:
      void SetUp() override
      {
         m_vm.Start({ op_EXIT_OP });
      }

      // For values {5, 6} the words from position 1 up are 5, 6, 2, 1, 2: the values, then their
      // positions pushed in reverse so argument 1's position lies right under the count, then the
      // count.
      void PushCall(const std::vector<Uint16>& values)
      {
         std::vector<Uint16> positions;
         for (Uint16 value : values)
         {
            m_vm.m_stack.Push(value);
            positions.push_back(m_vm.GetStack().GetStackPointer());
         }
         for (auto iter = positions.rbegin(); iter != positions.rend(); ++iter)
            m_vm.m_stack.Push(*iter);
         m_vm.m_stack.Push(static_cast<Uint16>(values.size()));
      }

      /// calls the function with arguments of these values; the output
      std::string Call(const std::string& name, const std::vector<Uint16>& values)
      {
         PushCall(values);
         // Cleared so m_output holds only this call's trace.
         m_vm.m_traced.clear();
         try
         {
            m_vm.ImportedFunc(name.c_str());
         }
         catch (...)
         {
            // Kept before rethrowing, so a test can still read what the failing call traced.
            m_output = m_vm.m_traced;
            throw;
         }
         m_output = m_vm.m_traced;
         return m_output;
      }

      /// the result register after calling a string function on two local strings
      Uint16 CallOnStrings(const std::string& name, const std::vector<std::string>& texts)
      {
         // The arguments are local string indices as AllocString returns them, not text.
         std::vector<Uint16> indices;
         for (const std::string& text : texts)
            indices.push_back(m_vm.AllocString(text));
         Call(name, indices);
         return m_vm.GetResultRegister();
      }

      /// the assertion text of a call that must fail
      std::string FailingCall(const std::string& name, const std::vector<Uint16>& values)
      {
         try
         {
            Call(name, values);
         }
         catch (const Base::RuntimeException& ex)
         {
            return ex.what();
         }
         return "no exception";
      }

      TestMachine m_vm;
      std::string m_output;
   };
} // unnamed namespace

TEST_F(CodeVMIntrinsicsTest, ReportsEveryCall)
{
   EXPECT_EQ("CodeVM: executing function \"length\" with 1 arguments\n", Call("length", { m_vm.AllocString("abc") }));
   EXPECT_EQ(3, m_vm.GetResultRegister());
}

TEST_F(CodeVMIntrinsicsTest, StringFunctions)
{
   // compare and contains ignore case and treat an empty search text as found; contains fails when
   // the searched text is shorter than the one sought. length keeps only 16 bits: 70000 - 65536
   // gives 4464.
   struct
   {
      const char* function;
      std::vector<std::string> texts;
      Uint16 result;
   } cases[] =
   {
      { "compare", { "Yes", "yes" }, 1 },
      { "compare", { "Yes", "No" }, 0 },
      { "compare", { "", "" }, 1 },
      { "contains", { "Hello", "LL" }, 1 },
      { "contains", { "ab", "abc" }, 0 },
      { "contains", { "ab", "" }, 1 },
      { "length", { "" }, 0 },
      { "length", { "four" }, 4 },
      { "length", { std::string(70000, 'x') }, Uint16(70000) },
   };

   for (const auto& c : cases)
   {
      SCOPED_TRACE(std::string(c.function) + " " + c.texts[0]);
      m_vm.Start({ op_EXIT_OP });
      // Cleared so each case's strings are numbered from 0.
      m_vm.m_localStrings.clear();
      EXPECT_EQ(c.result, CallOnStrings(c.function, c.texts));
   }
}

TEST_F(CodeVMIntrinsicsTest, WrongArgumentCountsFail)
{
   struct
   {
      const char* function;
      size_t count;
      const char* assertion;
   } cases[] =
   {
      { "compare", 1, "argcount == 2" },
      { "contains", 3, "argcount == 2" },
      { "random", 2, "argcount == 1" },
      { "length", 0, "argcount == 1" },
   };

   for (const auto& c : cases)
   {
      SCOPED_TRACE(c.function);
      m_vm.Start({ op_EXIT_OP });
      std::string text = FailingCall(c.function, std::vector<Uint16>(c.count, 0));
      EXPECT_NE(std::string::npos, text.find(std::string("assertion failed (") + c.assertion + ")")) << text;
   }
}

TEST_F(CodeVMIntrinsicsTest, UnknownLocalStringFails)
{
   m_vm.AllocString("only");
   // Only index 0 exists, so the second argument, 1, is out of range.
   std::string text = FailingCall("compare", { 0, 1 });
   EXPECT_NE(std::string::npos, text.find("assertion failed (stringIndex < m_localStrings.size())")) << text;
}

TEST_F(CodeVMIntrinsicsTest, NotImplementedBuiltInsFail)
{
   for (const char* name : { "plural", "append", "copy", "find", "val", "say", "respond" })
   {
      SCOPED_TRACE(name);
      m_vm.Start({ op_EXIT_OP });
      std::string text = FailingCall(name, { 1 });
      EXPECT_NE(std::string::npos, text.find("assertion failed (false)")) << text;

      // the message ends without a line break: on the console the report of
      // the failed check continues its line
      std::string expected = std::string("CodeVM: intrinsic ") + name + "() not implemented";
      // Skips the first line, the executing report every call traces.
      std::string secondLine = m_output.substr(m_output.find('\n') + 1);
      EXPECT_EQ(expected, secondLine);
      // None of these names is handed on to the host.
      EXPECT_TRUE(m_vm.m_externalCalls.empty());
   }
}

TEST_F(CodeVMIntrinsicsTest, RandomDrawsFromOneToTheLimit)
{
   // Repeated draws, since a single draw could land in range by chance.
   for (int i = 0; i < 50; ++i)
   {
      m_vm.Start({ op_EXIT_OP });
      Call("random", { 1 });
      // A limit of 1 leaves only the result 1.
      EXPECT_EQ(1, m_vm.GetResultRegister());

      m_vm.Start({ op_EXIT_OP });
      Call("random", { 6 });
      EXPECT_GE(m_vm.GetResultRegister(), 1);
      EXPECT_LE(m_vm.GetResultRegister(), 6);
   }
}

TEST_F(CodeVMIntrinsicsTest, RandomWithZeroTakesARawEngineOutput)
{
   m_vm.Seed(4711);
   std::mt19937 reference(4711);
   Call("random", { 0 });
   // With limit 0 the result is the engine's first output plus one, cut to 16 bits, so a
   // std::mt19937 with the same seed predicts it.
   EXPECT_EQ(Uint16(reference() + 1), m_vm.GetResultRegister());
}

TEST_F(CodeVMIntrinsicsTest, BablMenuOffersTheListUpToAZero)
{
   m_vm.m_menuAnswer = 2;
   // values: list 3, 5, 0 at positions 1..3; argument 1 names position 1
   m_vm.m_stack.Push(3);
   m_vm.m_stack.Push(5);
   m_vm.m_stack.Push(0);
   // Argument 1's position and then the count, both 1.
   m_vm.m_stack.Push(1);
   m_vm.m_stack.Push(1);
   m_vm.ImportedFunc("babl_menu");
   ASSERT_EQ(1u, m_vm.m_menus.size());
   EXPECT_EQ(std::vector<Uint16>({ 3, 5 }), m_vm.m_menus[0]);
   // The list is read up to but not including the 0, and the host's answer comes back in the
   // result register.
   EXPECT_EQ(2, m_vm.GetResultRegister());

   // a list that starts with 0 is an empty menu
   m_vm.Start({ op_EXIT_OP });
   m_vm.m_menuAnswer = 0x0099;
   Call("babl_menu", { 0 });
   // Menus recorded before the new Start are kept, so this one is the second.
   ASSERT_EQ(2u, m_vm.m_menus.size());
   EXPECT_TRUE(m_vm.m_menus[1].empty());
   EXPECT_EQ(0x0099, m_vm.GetResultRegister());
}

TEST_F(CodeVMIntrinsicsTest, BablMenuWithoutEndFailsAtTheStackEnd)
{
   // one argument naming position 10; from there on no 0 word up to the end
   m_vm.m_stack.Push(10);
   m_vm.m_stack.Push(1);
   // Positions 3 to 9 stay 0, but the scan starts at 10 and finds only 7s up to the end.
   for (unsigned int pos = 10; pos < Conv::CodeVM::c_stackSize; ++pos)
      m_vm.m_stack.At(static_cast<Uint16>(pos), 7);

   std::string text = "no exception";
   try
   {
      m_vm.ImportedFunc("babl_menu");
   }
   catch (const Base::RuntimeException& ex)
   {
      text = ex.what();
   }
   EXPECT_NE(std::string::npos, text.find("assertion failed (pos < m_stack.size())")) << text;
   // The failure comes before any menu is recorded.
   EXPECT_TRUE(m_vm.m_menus.empty());
}

TEST_F(CodeVMIntrinsicsTest, OtherNamesGoToTheHost)
{
   m_vm.m_externalResult = 0x0042;
   // Compare differs from the intrinsic compare only in case, so names are matched
   // case-sensitively. Each call goes to the host with its argument count, and the host's result
   // comes back in the result register.
   for (const char* name : { "Compare", "babl_fmenu", "get_quest" })
   {
      m_vm.Start({ op_EXIT_OP });
      Call(name, { 5, 6 });
      EXPECT_EQ(name, m_vm.m_externalCalls.back());
      EXPECT_EQ(2, m_vm.m_externalArgCount);
      EXPECT_EQ(0x0042, m_vm.GetResultRegister());
   }
}

TEST(CodeVMLocalStringsTest, AllocAndGet)
{
   TestMachine vm;
   // Indices follow allocation order from 0, and an index past the last throws.
   EXPECT_EQ(0, vm.AllocString("first"));
   EXPECT_EQ(1, vm.AllocString("second"));
   EXPECT_EQ("second", vm.GetLocalString(1));
   EXPECT_EQ("first", vm.GetLocalString(0));
   EXPECT_THROW(vm.GetLocalString(2), Base::RuntimeException);
}

namespace
{
   struct PlaceholderCase
   {
      const char* text;
      const char* expected;
   };

   class ReplacePlaceholderTest : public testing::TestWithParam<PlaceholderCase>
   {
   };

   TEST_P(ReplacePlaceholderTest, Expands)
   {
      TestMachine vm;
      vm.Start({ op_EXIT_OP }, 8);
      // Frame base 2: S placeholders count from here, so @SI1 reads position 3 and @SI-1 reads
      // position 1.
      vm.m_basePointer = 2;
      vm.m_stack.At(0, 0x0021);
      vm.m_stack.At(3, 12);     // global 3; local slot 1 of the frame
      vm.m_stack.At(4, 1);      // global 4: index of a local string
      vm.m_stack.At(5, 99);
      vm.m_stack.At(6, 5);      // local slot 4: a reference to position 5
      vm.m_stack.At(1, 0);      // global 1: index of a local string
      vm.AllocString("<@GI3>");
      vm.AllocString("Bob");

      std::string text = GetParam().text;
      vm.ReplacePlaceholder(text);
      EXPECT_EQ(GetParam().expected, text);
   }

   const PlaceholderCase c_placeholderCases[] =
   {
      { "no placeholder", "no placeholder" },
      { "a @GI3 b", "a 12 b" },
      { "@GI3@GI5", "1299" },
      { "@XI5", "0" },
      { "x@GX3y", "xy" },
      { "@SI1", "12" },
      { "@SI-1", "0" },
      { "@PI4", "99" },
      { "hi @GS4!", "hi Bob!" },
      { "@GI", "33" },
      { "@GI+3", "12" },
      { "mail@", "mail" },
      { "@G", "" },
      { "@GS1 and @GS4", "<12> and Bob" },
   };

   INSTANTIATE_TEST_SUITE_P(Placeholders, ReplacePlaceholderTest, testing::ValuesIn(c_placeholderCases));
} // unnamed namespace

TEST(ReplacePlaceholderBoundTest, NestedExpansion)
{
   TestMachine vm;
   vm.Start({ op_EXIT_OP }, 8);
   vm.m_stack.At(3, 12);
   vm.m_stack.At(4, 0);
   vm.AllocString("<@GI3>");

   std::string text = "@GS4";
   // @GS4 inserts string 0, <@GI3>, whose own placeholder then turns into 12.
   vm.ReplacePlaceholder(text);
   EXPECT_EQ("<12>", text);
}

TEST(ReplacePlaceholderBoundTest, SelfExpandingTextEnds)
{
   TestMachine vm;
   vm.Start({ op_EXIT_OP }, 8);
   vm.m_stack.At(7, 0);
   vm.AllocString("x@GS7");

   // Each expansion of @GS7 inserts x@GS7, one more x followed by the same placeholder, so only
   // the bound ends it; @GI7 behind it still expands to 0.
   std::string text = "@GS7 end @GI7";
   vm.ReplacePlaceholder(text);

   // the bound's worth of expansions, then the last inserted text stays as it
   // is, and the search goes on behind it
   std::string expected = std::string(Conv::CodeVM::c_maxPlaceholderExpansions, 'x') + "@GS7 end 0";
   EXPECT_EQ(expected, text);
}
