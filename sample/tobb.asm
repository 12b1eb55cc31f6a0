; Old Tobb, the moss farmer.
; Shows: do-while around the whole talk, a while loop with continue, an if
; inside the loop, arithmetic on locals and a private global.
.include common.asm

.private 1
.const harvests 4           ; private global: good beds counted so far

.string s_hello Hmph. Mind the spores, they stick to boots.
.string s_count Let me count the beds for you.
.string s_rotten That bed is rotten through. Skip it.
.string s_good A fine bed of fat-moss.
.string s_total That is all of them.
.string s_ask Shall I count again?
.string a_yes Yes, count again.
.string a_no No, thank you.
.string s_bye Off with you, then. The moss will not harvest itself.

start:
   PUSHBP
   SPTOBP
   PUSHI 6                  ; local_1: bed; local_2: answer; local_3..5: menu; local_6: good beds
   ADDSP
   PUSHI s_hello
   SAY_OP

count_again:                ; do {
   PUSHI s_count
   SAY_OP
   PUSHI_EFF 1
   PUSHI 0
   STO
   PUSHI_EFF 6
   PUSHI 0
   STO

next_bed:                   ; while (local_1 < 5) {
   PUSHI_EFF 1
   FETCHM
   PUSHI 5
   TSTLT
   BEQ counted
   PUSHI_EFF 1
   PUSHI_EFF 1
   FETCHM
   PUSHI 1
   OPADD
   STO
   PUSHI_EFF 1              ; if (local_1 == 3) { say(rotten); continue; }
   FETCHM
   PUSHI 3
   TSTEQ
   BEQ good_bed
   PUSHI s_rotten
   SAY_OP
   JMP next_bed
good_bed:
   PUSHI s_good
   SAY_OP
   PUSHI_EFF 6
   PUSHI_EFF 6
   FETCHM
   PUSHI 1
   OPADD
   STO
   BRA next_bed             ; }
counted:
   PUSHI s_total
   SAY_OP
   PUSHI harvests
   PUSHI harvests
   FETCHM
   PUSHI_EFF 6
   FETCHM
   OPADD
   STO
   PUSHI s_ask
   SAY_OP
   PUSHI 1
   PUSHI_EFF 3
   OFFSET
   PUSHI a_yes
   STO
   PUSHI 2
   PUSHI_EFF 3
   OFFSET
   PUSHI a_no
   STO
   PUSHI 3
   PUSHI_EFF 3
   OFFSET
   PUSHI 0
   STO
   PUSHI_EFF 2
   PUSHI_EFF 3
   PUSHI 1
   CALLI babl_menu
   POP
   POP
   PUSH_REG
   STO
   PUSHI_EFF 2              ; } while (local_2 == 1);
   FETCHM
   PUSHI 1
   TSTEQ
   BEQ talked
   JMP count_again
talked:
   PUSHI s_bye
   SAY_OP
   BPTOSP
   POPBP
   RET
