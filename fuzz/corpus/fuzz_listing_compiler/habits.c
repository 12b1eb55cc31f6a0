/* a conversation as a person writes it:
   named locals and parameters, else if,
   compound assignments and comments over lines */

int greet(int times, int mood)
{
   int said;
   said = 0;
   while (said < times) {
      said++;
      if (mood > 2) {
         say("Well met!");
      } else if (mood != 0) {
         say("Hello.");
         continue;
      } else {
         say("Begone.\n\"Now\", I said. \\ \x41");
         break;
      }
   }
   return said;
}

void main()
{
   int visits;
   int choices[4];
   int answer;
   int turn;
   visits = global_5;
   visits += 2;
   visits -= 1;
   visits *= 3;
   visits /= 2;
   visits %= 7;
   --visits;
   turn = 0;
   do {
      turn += 1; // counted here
      greet(visits, 1);
   } while (turn < 2);
   choices[1] = "Who art thou?";
   choices[2] = "Farewell.";
   choices[3] = 0;
   answer = babl_menu(choices);
   switch (answer) {
   case 1:
      say("I am the keeper.");
      break;
   case 2:
      /* the player leaves:
         nothing more is said */
      exit;
   default:
      global_5 = !(visits >= 3 && answer <= 1) || game_mins == 0;
   }
}
