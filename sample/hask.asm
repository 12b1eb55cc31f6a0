; Hask, keeper of the deep well.
; Shows: a while loop around a menu, a switch nested in the loop, a
; function of the conversation's own with early returns, a plain if with a
; comparison of a game global.
.include common.asm

.private 1
.const buckets 4            ; private global: buckets drawn

.string s_hello The well is deep and the rope is short. What do you want?
.string a_draw Draw a bucket for me.
.string a_listen Let me listen to the well.
.string a_go Nothing, I am leaving.
.string s_night The rope stays wound at night. Come back after the sixth hour.
.string s_enough Three buckets is all the well gives a stranger.
.string s_bucket Here, cold and clear.
.string s_echo Hear that? The well answers anyone who listens.
.string s_bye Watch your step on the way up.

start:
   PUSHBP
   SPTOBP
   PUSHI 5                  ; local_1: answer; local_2..5: menu
   ADDSP
   PUSHI s_hello
   SAY_OP
   PUSHI_EFF 1
   PUSHI 0
   STO
ask:                        ; while (local_1 != 3) {
   PUSHI_EFF 1
   FETCHM
   PUSHI 3
   TSTNE
   BEQ leave
   PUSHI 1
   PUSHI_EFF 2
   OFFSET
   PUSHI a_draw
   STO
   PUSHI 2
   PUSHI_EFF 2
   OFFSET
   PUSHI a_listen
   STO
   PUSHI 3
   PUSHI_EFF 2
   OFFSET
   PUSHI a_go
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
   PUSHI_EFF 1              ;    switch (local_1)
   FETCHM
   PUSHI 1
   TSTEQ
   BEQ case_listen
   CALL draw
   JMP switch_end
case_listen:
   PUSHI_EFF 1
   FETCHM
   PUSHI 2
   TSTEQ
   BEQ switch_end
   PUSHI s_echo
   SAY_OP
   JMP switch_end
switch_end:
   BRA ask                  ; }
leave:
   PUSHI s_bye
   SAY_OP
   BPTOSP
   POPBP
   RET

; draw(): a bucket of water, unless it is night or the stranger had enough
draw:
   PUSHBP
   SPTOBP
   PUSHI 0
   ADDSP
   PUSHI game_hours         ; if (game_hours < 6) { say(night); return; }
   FETCHM
   PUSHI 6
   TSTLT
   BEQ daytime
   PUSHI s_night
   SAY_OP
   JMP draw_end
daytime:
   PUSHI buckets            ; if (buckets >= 3) { say(enough); return; }
   FETCHM
   PUSHI 3
   TSTGE
   BEQ more
   PUSHI s_enough
   SAY_OP
   JMP draw_end
more:
   PUSHI s_bucket
   SAY_OP
   PUSHI buckets
   PUSHI buckets
   FETCHM
   PUSHI 1
   OPADD
   STO
draw_end:
   BPTOSP
   POPBP
   RET
