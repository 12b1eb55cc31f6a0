/*
 * Checks ConvStack through its public calls. A stack pointer of 0xFFFF marks an empty stack, and
 * Init sizes the stack and zero-fills its words. Push and Pop move the pointer over the top word.
 * Out-of-range pushes, pops, reads, writes and pointer settings throw a Base::RuntimeException
 * whose text holds the failed condition. InUse is a separate high-water mark, and CopyInUse with
 * RestoreInUse save and bring back exactly that prefix together with a pointer.
 */
#include "conv/ConvStack.hpp"
#include "base/Exception.hpp"

#include <gtest/gtest.h>

#include <string>

namespace
{
   /// runs the operation and returns the assertion report it threw
   template <typename Operation>
   std::string AssertionText(Operation operation)
   {
      // Returning what() lets a test search it for the failed condition; "no exception" holds none
      // of them, so a missing throw fails the EXPECT_NE.
      try
      {
         operation();
      }
      catch (const Base::RuntimeException& ex)
      {
         return ex.what();
      }
      return "no exception";
   }
} // unnamed namespace

TEST(ConvStackTest, NewStackIsEmpty)
{
   ConvStack stack;
   EXPECT_EQ(0xFFFF, stack.GetStackPointer());
   EXPECT_EQ(0u, stack.Size());
   // Without Init there are no words: the wrapped pointer Uint16(0xFFFF + 1) is 0, which is not
   // below a size of 0.
   EXPECT_NE(std::string::npos, AssertionText([&] { stack.Push(1); })
      .find("Uint16(m_stackPointer + 1) < m_stack.size()"));
}

TEST(ConvStackTest, FirstPushLandsAtPositionZero)
{
   ConvStack stack;
   stack.Init(4096);
   EXPECT_EQ(4096u, stack.Size());
   EXPECT_EQ(0xFFFF, stack.GetStackPointer());

   stack.Push(0x1234);
   EXPECT_EQ(0, stack.GetStackPointer());
   EXPECT_EQ(0x1234, stack.At(0));

   stack.Push(0x0042);
   EXPECT_EQ(0x0042, stack.Pop());
   EXPECT_EQ(0x1234, stack.Pop());
   EXPECT_EQ(0xFFFF, stack.GetStackPointer());
}

TEST(ConvStackTest, InitClearsAndZeroFills)
{
   ConvStack stack;
   stack.Init(8);
   stack.At(3, 0xBEEF);
   stack.SetStackPointer(5);

   stack.Init(4);
   EXPECT_EQ(4u, stack.Size());
   EXPECT_EQ(0xFFFF, stack.GetStackPointer());
   for (Uint16 pos = 0; pos < 4; ++pos)
      EXPECT_EQ(0, stack.At(pos));
}

TEST(ConvStackTest, BoundsAreAsserted)
{
   ConvStack stack;
   stack.Init(2);
   stack.Push(1);
   stack.Push(2);

   // full: the next push would pass the last word
   EXPECT_NE(std::string::npos, AssertionText([&] { stack.Push(3); })
      .find("Uint16(m_stackPointer + 1) < m_stack.size()"));
   // The refused push leaves the pointer on the last word.
   EXPECT_EQ(1, stack.GetStackPointer());

   stack.Pop();
   stack.Pop();
   // Two pops bring the pointer back to 0xFFFF, which is not below the size 2.
   EXPECT_NE(std::string::npos, AssertionText([&] { stack.Pop(); })
      .find("m_stackPointer < m_stack.size()"));

   EXPECT_NE(std::string::npos, AssertionText([&] { stack.At(2); })
      .find("pos < m_stack.size()"));
   EXPECT_NE(std::string::npos, AssertionText([&] { stack.At(2, 7); })
      .find("pos < m_stack.size()"));

   // The pointer may be set to the size itself, one past the last position At accepts, but no
   // further.
   stack.SetStackPointer(2);
   EXPECT_EQ(2, stack.GetStackPointer());
   EXPECT_NE(std::string::npos, AssertionText([&] { stack.SetStackPointer(3); })
      .find("value <= m_stack.size()"));
}

TEST(ConvStackTest, KnowsHowFarUpItWasWritten)
{
   ConvStack stack;
   stack.Init(64);
   EXPECT_EQ(0u, stack.InUse());

   stack.Push(1);
   stack.Push(2);
   EXPECT_EQ(2u, stack.InUse());

   // popping leaves the words written
   stack.Pop();
   EXPECT_EQ(2u, stack.InUse());

   stack.At(9, 7);
   // At(9, 7) raises the mark to one past position 9; the lower write at 3 leaves it at 10.
   EXPECT_EQ(10u, stack.InUse());
   stack.At(3, 5);
   EXPECT_EQ(10u, stack.InUse());

   // moving the pointer up writes nothing
   stack.SetStackPointer(40);
   EXPECT_EQ(10u, stack.InUse());

   stack.Init(64);
   EXPECT_EQ(0u, stack.InUse());
}

TEST(ConvStackTest, ACopyOfTheWordsInUseRestoresTheStack)
{
   ConvStack stack;
   stack.Init(64);
   stack.Push(0x11);
   stack.Push(0x22);
   stack.At(5, 0x55);
   stack.Pop();

   std::vector<Uint16> words;
   // The copy runs from position 0 up to the mark, so it holds the popped 0x22 and the
   // never-written words 2 to 4: six words.
   stack.CopyInUse(words);
   EXPECT_EQ((std::vector<Uint16>{ 0x11, 0x22, 0, 0, 0, 0x55 }), words);
   const Uint16 pointer = stack.GetStackPointer();

   // the stack goes on, further up than the copy reached
   stack.Push(0x33);
   stack.At(20, 0x20);
   stack.At(0, 0x99);

   // Restoring puts 0x22 back over the pushed 0x33 and 0x11 over 0x99, zeroes position 20 beyond
   // the copy, and lowers the mark to the copy's length.
   stack.RestoreInUse(words, pointer);
   EXPECT_EQ(pointer, stack.GetStackPointer());
   EXPECT_EQ(6u, stack.InUse());
   for (Uint16 pos = 0; pos < 64; ++pos)
      EXPECT_EQ(pos < words.size() ? words[pos] : 0, stack.At(pos)) << pos;

   // the empty stack's pointer comes back too
   ConvStack empty;
   empty.Init(8);
   std::vector<Uint16> none;
   empty.CopyInUse(none);
   empty.Push(4);
   // An empty copy zeroes the word that the push wrote and sets the pointer back to empty.
   empty.RestoreInUse(none, 0xFFFF);
   EXPECT_EQ(0xFFFF, empty.GetStackPointer());
   EXPECT_EQ(0, empty.At(0));
}
