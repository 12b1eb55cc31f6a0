// Ctrl+C in the prompt session: SIGINT sent to the built program while it
// runs an endless conversation, and while it waits at the prompt.

#include "tools/talkprobe/ProbeRun.hpp"

#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

namespace
{
   /// talkprobe on the paths game, with its standard input and output on pipes
   class Session
   {
   public:
      Session()
      {
         // the folder is made here, not in the child
         const std::string game = TalkprobeTest::PathsGameFolder();
         int input[2];
         int output[2];
         if (pipe(input) != 0 || pipe(output) != 0)
            throw std::runtime_error("no pipes");

         m_child = fork();
         if (m_child == 0)
         {
            dup2(input[0], STDIN_FILENO);
            dup2(output[1], STDOUT_FILENO);
            close(input[1]);
            close(output[0]);
            execl(TALKPROBE_PROGRAM, TALKPROBE_PROGRAM, game.c_str(), "data/babglobs.dat", nullptr);
            _exit(127);
         }
         close(input[0]);
         close(output[1]);
         m_input = input[1];
         m_output = output[0];
      }

      ~Session()
      {
         close(m_input);
         close(m_output);
         if (m_child > 0)
         {
            kill(m_child, SIGKILL);
            waitpid(m_child, nullptr, 0);
         }
      }

      void Type(const std::string& line)
      {
         std::string text = line + "\n";
         ASSERT_EQ(ssize_t(text.size()), write(m_input, text.data(), text.size()));
      }

      /// reads until the output holds the text; false after 20 seconds
      bool WaitFor(const std::string& text)
      {
         auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
         while (m_read.find(text) == std::string::npos)
         {
            pollfd ready = { m_output, POLLIN, 0 };
            if (std::chrono::steady_clock::now() > end || poll(&ready, 1, 100) < 0)
               return false;
            if (ready.revents == 0)
               continue;
            char buffer[4096];
            ssize_t count = read(m_output, buffer, sizeof(buffer));
            if (count <= 0)
               return false;
            m_read.append(buffer, size_t(count));
         }
         return true;
      }

      /// waits until the program catches SIGINT: a run is under way
      bool WaitForCaughtInterrupt()
      {
         for (int attempt = 0; attempt < 2000; ++attempt)
         {
            std::ifstream status("/proc/" + std::to_string(m_child) + "/status");
            for (std::string line; std::getline(status, line);)
            {
               // the mask of caught signals, in hexadecimal; SIGINT is bit 1
               if (line.starts_with("SigCgt:") && (std::stoull(line.substr(7), nullptr, 16) & 2) != 0)
                  return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
         }
         return false;
      }

      void Interrupt() { kill(m_child, SIGINT); }

      /// the status waitpid gives
      int Wait()
      {
         int status = 0;
         waitpid(m_child, &status, 0);
         m_child = 0;
         return status;
      }

      const std::string& Output() const { return m_read; }

   private:
      pid_t m_child = 0;
      int m_input = -1;
      int m_output = -1;
      std::string m_read;
   };
} // unnamed namespace

TEST(TalkprobeInterruptTest, CtrlCStopsARunAndTheNextEndsTalkprobeAtThePrompt)
{
   for (const char* run : { "cont", "step 2000000000" })
   {
      SCOPED_TRACE(run);
      Session session;
      session.Type("conv 2");
      ASSERT_TRUE(session.WaitFor("0000 0016 0001    PUSHI #0001\n>")) << session.Output();

      // the spinner's endless loop
      session.Type(run);
      ASSERT_TRUE(session.WaitForCaughtInterrupt()) << session.Output();
      session.Interrupt();
      ASSERT_TRUE(session.WaitFor("interrupted at 0003\n\n0003 000f 0003    JMP $0003\n>")) << session.Output();
      EXPECT_NE(std::string::npos, session.Output().find("Round and round.\n\ninterrupted at 0003\n"));

      // at the prompt, Ctrl+C ends talkprobe as it always has
      session.Interrupt();
      int status = session.Wait();
      EXPECT_TRUE(WIFSIGNALED(status)) << status;
      EXPECT_EQ(SIGINT, WTERMSIG(status));
   }
}

TEST(TalkprobeInterruptTest, AnInterruptedRunGoesOnWithTheNextCommand)
{
   Session session;
   session.Type("conv 2");
   session.Type("cont");
   ASSERT_TRUE(session.WaitForCaughtInterrupt()) << session.Output();
   session.Interrupt();
   ASSERT_TRUE(session.WaitFor("interrupted at 0003\n")) << session.Output();

   session.Type("step 3");
   session.Type("quit");
   int status = session.Wait();
   ASSERT_TRUE(session.WaitFor("0003 000f 0003    JMP $0003\n>\n0003 000f 0003    JMP $0003\n>"))
      << session.Output();
   EXPECT_TRUE(WIFEXITED(status));
   EXPECT_EQ(0, WEXITSTATUS(status));
}

TEST(TalkprobeInterruptTest, CtrlCAtAMenuEndsTalkprobe)
{
   Session session;
   session.Type("conv 1");
   session.Type("cont");
   ASSERT_TRUE(session.WaitFor("2. Stay here.\nwhat do you respond? ")) << session.Output();

   // the menu is a prompt: talkprobe waits for the player there
   session.Interrupt();
   int status = session.Wait();
   EXPECT_TRUE(WIFSIGNALED(status)) << status;
   EXPECT_EQ(SIGINT, WTERMSIG(status));
}
