// A listing with if/else, a while loop with continue, a menu built in a local array, and a switch
// with a default. It also reads a global and an imported value, jumps past a random call with a
// goto, then exits.
void main() // referenced 1 times
{
   int local_1;
   int local_2;
   int local_8[2];
   if (local_1) {
      say("s3");
   } else {
      say("s4");
   } // end-if
   while (local_1 < 3) {
      local_1 = local_1 + 1;
      if (local_2) {
         continue;
      } // end-if
   } // end-while
   local_8[1] = "s7"; // 7;
   local_8[2] = 0;
   local_1 = babl_menu(local_8);
   switch (local_1) {
   case 1:
      say("s8");
      break;
   default:
      say("s10");
   } // end-switch
   global_5 = global_5 - (local_1 - 2);
   local_2 = compare(local_1, "s11" /* 11 */);
   if (!(local_2 && game_mins)) goto label_0021;
   random(3);
label_0021:;
   exit;
} // end-function
