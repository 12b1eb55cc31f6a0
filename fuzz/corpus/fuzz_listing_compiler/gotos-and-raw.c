// A listing with a conditional goto past a say, nested imported calls and exit.
void func_0012(int param1)
{
   int local_1;
   local_1 = param1 - -3;
   if (!(local_1 < 2)) goto label_0010;
   say("s1");
label_0010:;
   return;
}

void main() // referenced 1 times
{
   int local_1;
   func_0012(local_1);
   local_1 = random(4) * (2 + compare("s2" /* 2 */, "s3"));
   exit;
} // end-function
