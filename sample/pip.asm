; Pip, the smallest child of Lowhollow, and the pebble game.
; Shows: random, a do-while whose condition combines OPOR, OPAND and
; OPNOT, a goto out of the loop, an if inside the loop, if/else on a
; comparison of two locals.
.include common.asm

.private 1
.const games 4              ; private global: games played to the end

.string s_hello Hey! Want to play guess-the-pebble?
.string s_guess Which hand holds the pebble?
.string a_left The left one.
.string a_right The right one.
.string a_stop I am done playing.
.string s_win You found it!
.string s_lose Wrong hand! Again!
.string s_tired Aww. You are no fun.
.string s_bye Bye! Come and play again!

start:
   PUSHBP
   SPTOBP
   PUSHI 8                  ; local_1: answer; local_2..5: menu; local_6: hand; local_7: a constant; local_8: rounds
   ADDSP
   PUSHI s_hello
   SAY_OP
   PUSHI_EFF 8
   PUSHI 0
   STO

round:                      ; do {
   PUSHI_EFF 7              ; local_6 = random(2);
   PUSHI 2
   STO
   PUSHI_EFF 6
   PUSHI_EFF 7
   PUSHI 1
   CALLI random
   POP
   POP
   PUSH_REG
   STO
   PUSHI s_guess
   SAY_OP
   PUSHI 1
   PUSHI_EFF 2
   OFFSET
   PUSHI a_left
   STO
   PUSHI 2
   PUSHI_EFF 2
   OFFSET
   PUSHI a_right
   STO
   PUSHI 3
   PUSHI_EFF 2
   OFFSET
   PUSHI a_stop
   STO
   PUSHI 4
   PUSHI_EFF 2
   OFFSET
   PUSHI 0
   STO
   PUSHI_EFF 1
   PUSHI_EFF 2
   PUSHI 1
   CALLI babl_menu
   POP
   POP
   PUSH_REG
   STO
   PUSHI_EFF 1              ; if (local_1 == 3) { say(tired); goto stop; }
   FETCHM
   PUSHI 3
   TSTEQ
   BEQ play
   PUSHI s_tired
   SAY_OP
   JMP stop
play:
   PUSHI_EFF 8              ; local_8 = local_8 + 1;
   PUSHI_EFF 8
   FETCHM
   PUSHI 1
   OPADD
   STO
   PUSHI_EFF 1              ; if (local_1 == local_6) say(win) else say(lose)
   FETCHM
   PUSHI_EFF 6
   FETCHM
   TSTEQ
   BEQ lost
   PUSHI s_win
   SAY_OP
   BRA scored
lost:
   PUSHI s_lose
   SAY_OP
scored:
   ; } while (local_8 < 3 || npc_attitude > 4 && !games);
   PUSHI_EFF 8
   FETCHM
   PUSHI 3
   TSTLT
   PUSHI npc_attitude
   FETCHM
   PUSHI 4
   TSTGT
   PUSHI games
   FETCHM
   OPNOT
   OPAND
   OPOR
   BEQ played
   JMP round
played:
   PUSHI games
   PUSHI games
   FETCHM
   PUSHI 1
   OPADD
   STO
stop:
   PUSHI s_bye
   SAY_OP
   BPTOSP
   POPBP
   RET
