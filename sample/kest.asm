; Brother Kest, the chronicler.
; Shows: the time helpers (get_game_time, subtract_and_compare_game_times,
; subtract_and_check_game_time), functions returning values used in
; conditions, the quest functions get_quest and set_quest with constant
; arguments, if/else nested in if/else.
.include common.asm

.private 1
.const last_visit 4         ; private global: game time of the last talk

.string s_hello Ah, a visitor. Let me put down my quill.
.string s_soon You again so soon? I am still writing down our last talk.
.string s_long Two days and more since we spoke! Sit, sit.
.string s_ask Would you carry my chronicle to the shrine of the Quiet Flame?
.string a_yes Gladly.
.string a_no Not today.
.string s_thanks Bless you. Sister Ansel will know what to do with it.
.string s_pity A pity. The chronicle will wait, as it always does.
.string s_done Has Sister Ansel read my chronicle yet?

start:
   PUSHBP
   SPTOBP
   PUSHI 8                  ; local_1: now; local_2: a constant; local_3: answer; local_4..6: menu; local_7, local_8: constants
   ADDSP
   PUSHI s_hello
   SAY_OP

   PUSHI_EFF 1              ; local_1 = get_game_time();
   CALL get_game_time
   PUSH_REG
   STO

   ; if (subtract_and_compare_game_times(local_1, last_visit)) say(soon)
   PUSHI last_visit
   PUSHI_EFF 1
   CALL subtract_and_compare_game_times
   POP
   POP
   PUSH_REG
   BEQ not_soon
   PUSHI s_soon
   SAY_OP
   BRA greeted
not_soon:
   PUSHI_EFF 2              ; else if (subtract_and_check_game_time(last_visit, 48)) say(long)
   PUSHI 48
   STO
   PUSHI_EFF 2
   PUSHI last_visit
   CALL subtract_and_check_game_time
   POP
   POP
   PUSH_REG
   BEQ greeted
   PUSHI s_long
   SAY_OP
greeted:
   PUSHI last_visit         ; last_visit = local_1;
   PUSHI_EFF 1
   FETCHM
   STO

   PUSHI_EFF 7              ; if (get_quest(5) == 0) {
   PUSHI 5
   STO
   PUSHI_EFF 7
   PUSHI 1
   CALLI get_quest
   POP
   POP
   PUSH_REG
   PUSHI 0
   TSTEQ
   BEQ quest_given
   PUSHI s_ask
   SAY_OP
   PUSHI 1
   PUSHI_EFF 4
   OFFSET
   PUSHI a_yes
   STO
   PUSHI 2
   PUSHI_EFF 4
   OFFSET
   PUSHI a_no
   STO
   PUSHI 3
   PUSHI_EFF 4
   OFFSET
   PUSHI 0
   STO
   PUSHI_EFF 3
   PUSHI_EFF 4
   PUSHI 1
   CALLI babl_menu
   POP
   POP
   PUSH_REG
   STO
   PUSHI_EFF 3              ;    if (local_3 == 1) { ... set_quest(5, 1); } else say(pity)
   FETCHM
   PUSHI 1
   TSTEQ
   BEQ refused
   PUSHI s_thanks
   SAY_OP
   PUSHI_EFF 8
   PUSHI 1
   STO
   PUSHI_EFF 7
   PUSHI 5
   STO
   PUSHI_EFF 8
   PUSHI_EFF 7
   PUSHI 2
   CALLI set_quest
   POP
   POP
   POP
   BRA asked
refused:
   PUSHI s_pity
   SAY_OP
asked:
   BRA talked
quest_given:                ; } else say(done)
   PUSHI s_done
   SAY_OP
talked:
   BPTOSP
   POPBP
   RET
