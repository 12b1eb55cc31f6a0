// Runs Mira's lamp-keeper talk. start picks its greeting by npc_talkedto, which main sets after
// start returns, and adds one to global_5 on every talk. It then loops on a three-answer babl_menu
// through the ask label until the farewell answer ends it.
; conversation for Mira Vell, the lamp keeper (1)

void main() // referenced 1 times
{
   start();
   npc_talkedto = 1;
   exit;
} // end-function

void start() // referenced 1 times
{
   int choice;
   int answers[4];
   if (npc_talkedto) {
      say("Back again? The lamps burn bright today.");
   } else {
      say("Oh! A new face in Lowhollow. I am Mira, I keep the lamps lit.");
   } // end-if
   global_5 = global_5 + 1;
ask:;
   answers[1] = "What lamps do you keep?"; // 2;
   answers[2] = "Where does the oil come from?"; // 3;
   answers[3] = "Farewell, Mira."; // 4;
   answers[4] = 0;
   choice = babl_menu(answers);
   switch (choice) {
   case 1:
      say("Every lamp from the gate to the deep well. Forty-three of them.");
      goto ask;
      break;
   case 2:
      // global_4 records that the oil's source was already told, so every later ask gets the short
      // line.
      if (global_4) {
         say("I told you already: Tobb's caves.");
      } else {
         say("From the fat-moss in Tobb's caves. He never lets me forget it.");
         global_4 = 1;
      } // end-if
      goto ask;
      break;
   case 3:
      say("Mind the dark, friend.");
      break;
   } // end-switch
} // end-function

