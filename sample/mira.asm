; Mira Vell, the lamp keeper of Lowhollow.
; Shows: if/else (plain), private and imported globals, a menu (babl_menu)
; over a local array, a switch over the answer, goto back to the menu, an
; if/else nested in a case. The conversation the talkprobe test plays.
.include common.asm

.private 2
.const asked_oil 4          ; private global: the player asked about the oil
.const visits 5             ; private global: how often the player came

.string s_first Oh! A new face in Lowhollow. I am Mira, I keep the lamps lit.
.string s_again Back again? The lamps burn bright today.
.string a_lamps What lamps do you keep?
.string a_oil Where does the oil come from?
.string a_bye Farewell, Mira.
.string s_lamps Every lamp from the gate to the deep well. Forty-two of them.
.string s_oil From the fat-moss in Tobb's caves. He never lets me forget it.
.string s_oil_again I told you already: Tobb's caves.
.string s_bye Mind the dark, friend.

start:
   PUSHBP
   SPTOBP
   PUSHI 5                  ; local_1: the answer; local_2 to local_5: the menu
   ADDSP

   ; if (npc_talkedto) say(again) else say(first)
   PUSHI npc_talkedto
   FETCHM
   BEQ first_meeting
   PUSHI s_again
   SAY_OP
   BRA greeted
first_meeting:
   PUSHI s_first
   SAY_OP
greeted:

   ; visits = visits + 1
   PUSHI visits
   PUSHI visits
   FETCHM
   PUSHI 1
   OPADD
   STO

menu:
   PUSHI 1
   PUSHI_EFF 2
   OFFSET
   PUSHI a_lamps
   STO
   PUSHI 2
   PUSHI_EFF 2
   OFFSET
   PUSHI a_oil
   STO
   PUSHI 3
   PUSHI_EFF 2
   OFFSET
   PUSHI a_bye
   STO
   PUSHI 4
   PUSHI_EFF 2
   OFFSET
   PUSHI 0                  ; the menu ends with a 0 entry
   STO
   PUSHI_EFF 1
   PUSHI_EFF 2
   PUSHI 1
   CALLI babl_menu
   POP
   POP
   PUSH_REG
   STO

   ; switch (local_1)
   PUSHI_EFF 1
   FETCHM
   PUSHI 1
   TSTEQ
   BEQ case_oil
   PUSHI s_lamps
   SAY_OP
   JMP menu                 ; ask again
   JMP menu_done            ; break
case_oil:
   PUSHI_EFF 1
   FETCHM
   PUSHI 2
   TSTEQ
   BEQ case_bye
   PUSHI asked_oil
   FETCHM
   BEQ oil_first
   PUSHI s_oil_again
   SAY_OP
   BRA oil_done
oil_first:
   PUSHI s_oil
   SAY_OP
   PUSHI asked_oil
   PUSHI 1
   STO
oil_done:
   JMP menu
   JMP menu_done
case_bye:
   PUSHI_EFF 1
   FETCHM
   PUSHI 3
   TSTEQ
   BEQ menu_done
   PUSHI s_bye
   SAY_OP
   JMP menu_done
menu_done:
   BPTOSP
   POPBP
   RET
