// Runs Garrick's talk at the gate: main calls start, then sets npc_talkedto. start says a greeting
// and offers four answers through babl_fmenu, with one flag per answer in shown. Cases 1 to 3 say
// a line and then call a helper that ends with exit; case 4 only says a line and returns to main.
; conversation for Garrick, warden of the Ember Gate (4)

void main() // referenced 1 times
{
   start();
   npc_talkedto = 1;
   exit;
} // end-function

void set_and_leave(int flag, int value) // referenced 1 times
{
   flag = value;
   exit;
} // end-function

void set_npc_attitude_upset_flee_player_and_exit() // referenced 1 times
{
   set_npc_mood(0);
   npc_run_away();
   exit;
} // end-function

void target_player_and_exit() // referenced 1 times
{
   npc_face_player();
   exit;
} // end-function

void start() // referenced 1 times
{
   int choice;
   int answers[5];
   int shown[4];
   say("Halt! Nobody passes the Ember Gate without the warden's leave.");
   answers[1] = "Let me pass, warden."; // 1;
   answers[2] = "Would a silver coin change your mind?"; // 2;
   answers[3] = "Stand aside or I will make you."; // 3;
   answers[4] = "I will come back later."; // 4;
   // The zero after the four strings marks where the answer list ends.
   answers[5] = 0;
   shown[1] = 1;
   // The flag for the bribe answer is the inverse of global_4, which case 2 sets to 1, so after a
   // refused bribe this flag is 0.
   shown[2] = !global_4;
   shown[3] = 1;
   shown[4] = 1;
   choice = babl_fmenu(answers, shown);
   switch (choice) {
   case 1:
      say("Very well. The gate is open for you.");
      set_and_leave(global_5, 1);
      break;
   case 2:
      say("A bribe? Out of my sight!");
      global_4 = 1;
      target_player_and_exit();
      break;
   case 3:
      say("Guards! Guards!");
      set_npc_attitude_upset_flee_player_and_exit();
      break;
   case 4:
      say("Then off with you.");
      break;
   } // end-switch
} // end-function

