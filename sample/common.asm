; Shared part of every conversation of the sample game: the imports, "main"
; and the helper functions. The helpers stand at the code positions where
; the game's scripts keep theirs, so the decompiler names them
; (set_global_and_exit at 0x0012, get_game_time at 0x00ea, ...). The gaps
; between them are filled by makegame (.org) with functions that nothing
; calls; the listing leaves those out.

; imported globals: the game's values, at stack positions 0 to 3;
; each conversation's private globals follow from position 4 on
.import global npc_talkedto 0 int      ; 1 once the player has talked to the partner
.import global npc_attitude 1 int
.import global game_hours 2 int
.import global game_days 3 int

; imported functions: the built-ins of the conversation machine and the
; game functions the sample uses
.import function babl_menu 0 int
.import function babl_fmenu 1 int
.import function compare 2 int
.import function contains 3 int
.import function length 4 int
.import function random 5 int
.import function babl_ask 6 string
.import function set_npc_mood 7 void
.import function npc_run_away 8 void
.import function npc_face_player 9 void
.import function set_quest 10 void
.import function get_quest 11 int
.import function take_from_npc 12 int

; main(): runs the conversation, then marks the partner as met
   START
   PUSHBP
   SPTOBP
   PUSHI 0
   ADDSP
   CALL start
   PUSHI 1                  ; the value first, the address second:
   PUSHI npc_talkedto       ; the SWAP puts them in the order STO takes
   SWAP
   STO
   EXIT_OP
   BPTOSP
   POPBP
   RET

; set_global_and_exit(variable, value): variable = value; exit;
.org 0x0012
set_global_and_exit:
   PUSHBP
   SPTOBP
   PUSHI 0
   ADDSP
   PUSHI_EFF -2             ; param1: the address of the variable
   FETCHM
   PUSHI_EFF -3             ; param2: the address of the value ...
   FETCHM
   FETCHM                   ; ... and the value
   STO
   EXIT_OP
   BPTOSP
   POPBP
   RET

; set_npc_attitude_upset_flee_player_and_exit(): mood 0, run, end the talk
.org 0x0063
set_npc_attitude_upset_flee_player_and_exit:
   PUSHBP
   SPTOBP
   PUSHI 1
   ADDSP
   PUSHI_EFF 1
   PUSHI 0
   STO
   PUSHI_EFF 1
   PUSHI 1
   CALLI set_npc_mood
   POP
   POP
   PUSHI 0
   CALLI npc_run_away
   POP
   EXIT_OP
   BPTOSP
   POPBP
   RET

; target_player_and_exit(): the partner turns to the player, the talk ends
.org 0x008b
target_player_and_exit:
   PUSHBP
   SPTOBP
   PUSHI 0
   ADDSP
   PUSHI 0
   CALLI npc_face_player
   POP
   EXIT_OP
   BPTOSP
   POPBP
   RET

; set_npc_attitude_and_exit(mood)
.org 0x00b1
set_npc_attitude_and_exit:
   PUSHBP
   SPTOBP
   PUSHI 0
   ADDSP
   PUSHI_EFF -2
   FETCHM
   PUSHI 1
   CALLI set_npc_mood
   POP
   POP
   EXIT_OP
   BPTOSP
   POPBP
   RET

; get_game_time(): the game time in hours
.org 0x00ea
get_game_time:
   PUSHBP
   SPTOBP
   PUSHI 0
   ADDSP
   PUSHI game_days
   FETCHM
   PUSHI 24
   OPMUL
   PUSHI game_hours
   FETCHM
   OPADD
   SAVE_REG
   POP
   BPTOSP
   POPBP
   RET

; subtract_and_check_game_time(since, hours): 1 when at least the hours
; have passed since the time stored in since
.org 0x0106
subtract_and_check_game_time:
   PUSHBP
   SPTOBP
   PUSHI 1
   ADDSP
   PUSHI_EFF 1
   CALL get_game_time
   PUSH_REG
   STO
   PUSHI_EFF 1
   FETCHM
   PUSHI_EFF -2
   FETCHM
   FETCHM
   OPSUB
   PUSHI_EFF -3
   FETCHM
   FETCHM
   TSTGE
   SAVE_REG
   POP
   BPTOSP
   POPBP
   RET

; subtract_and_compare_game_times(later, earlier): 1 when the two times lie
; less than a day apart
.org 0x018f
subtract_and_compare_game_times:
   PUSHBP
   SPTOBP
   PUSHI 0
   ADDSP
   PUSHI_EFF -2
   FETCHM
   FETCHM
   PUSHI_EFF -3
   FETCHM
   FETCHM
   OPSUB
   PUSHI 24
   TSTLT
   SAVE_REG
   POP
   BPTOSP
   POPBP
   RET

; every conversation's own code begins with its start() here
.org 0x029d
