#pragma once

#include <SDL_stdinc.h>

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace MakeGameTest
{
   /// What happened when a conversation ran.
   struct RunResult
   {
      bool m_ended = false;              ///< EXIT_OP or the outermost RET
      std::string m_error;               ///< why the run stopped otherwise
      std::vector<std::string> m_said;   ///< texts of SAY_OP, in order
      std::vector<std::string> m_calls;  ///< imported functions called, in order
      unsigned int m_menus = 0;
      std::vector<Uint16> m_globals;     ///< the reserved words at the end
   };

   /// A small stand-in for the conversation machine that runs the sample's
   /// scripts in the tests of the generator: it follows the machine's rules
   /// for every opcode, answers menus from a list, lets babl_ask type a word
   /// and treats the string block as the local strings (so compare,
   /// contains and length work on string constants). It checks what the
   /// sources promise: balanced stacks, menus that end in a 0 entry, texts
   /// that exist, an end by EXIT_OP or the outermost RET.
   class ScriptRunner
   {
   public:
      ScriptRunner(std::vector<Uint16> code, std::vector<std::string> strings,
         std::map<Uint16, std::string> functions, Uint16 globalsReserved);

      std::deque<Uint16> m_answers;      ///< menu answers; none left ends the run with an error
      std::string m_typedWord = "ember"; ///< what babl_ask returns
      Uint16 m_random = 1;               ///< what random returns
      std::vector<Uint16> m_initialGlobals;

      RunResult Run(unsigned int maxSteps = 100000);

   private:
      std::vector<Uint16> m_code;
      std::vector<std::string> m_localStrings;
      size_t m_blockSize;
      std::map<Uint16, std::string> m_functions;
      Uint16 m_globalsReserved;
   };

} // namespace MakeGameTest
