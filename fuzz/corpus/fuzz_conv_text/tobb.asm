; conversation 0x0002: Old Tobb, the moss farmer
; talkforge conv import assembles this text back into the same member

; the member's header
.format 0x0828
.unknown 0x0000 0x0000
.block 0x0e02
.reserved 5

; imports: kind, name, id, type (and the record's unknown word when it is not 0)
.import global npc_talkedto 0 int
.import global npc_attitude 1 int
.import global game_hours 2 int
.import global game_days 3 int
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

; 802 code words
   START
   PUSHBP
   SPTOBP
   PUSHI 0
   ADDSP
   CALL func_029d
   PUSHI 1
   PUSHI 0
   SWAP
   STO
   EXIT_OP
   BPTOSP
   POPBP
   RET
   PUSHBP
   SPTOBP
   PUSHI 0
   ADDSP
   PUSHI_EFF -2
   FETCHM
   PUSHI_EFF -3
   FETCHM
   FETCHM
   STO
   EXIT_OP
   BPTOSP
   POPBP
   RET
   PUSHBP
   SPTOBP
   PUSHI 0
   ADDSP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   BPTOSP
   POPBP
   RET
   PUSHBP
   SPTOBP
   PUSHI 1
   ADDSP
   PUSHI_EFF 1
   PUSHI 0
   STO
   PUSHI_EFF 1
   PUSHI 1
   CALLI 7
   POP
   POP
   PUSHI 0
   CALLI 8
   POP
   EXIT_OP
   BPTOSP
   POPBP
   RET
   PUSHBP
   SPTOBP
   PUSHI 0
   ADDSP
   NOP
   NOP
   NOP
   NOP
   NOP
   BPTOSP
   POPBP
   RET
   PUSHBP
   SPTOBP
   PUSHI 0
   ADDSP
   PUSHI 0
   CALLI 9
   POP
   EXIT_OP
   BPTOSP
   POPBP
   RET
   PUSHBP
   SPTOBP
   PUSHI 0
   ADDSP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   BPTOSP
   POPBP
   RET
   PUSHBP
   SPTOBP
   PUSHI 0
   ADDSP
   PUSHI_EFF -2
   FETCHM
   PUSHI 1
   CALLI 7
   POP
   POP
   EXIT_OP
   BPTOSP
   POPBP
   RET
   PUSHBP
   SPTOBP
   PUSHI 0
   ADDSP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   BPTOSP
   POPBP
   RET
func_00ea:
   PUSHBP
   SPTOBP
   PUSHI 0
   ADDSP
   PUSHI 3
   FETCHM
   PUSHI 24
   OPMUL
   PUSHI 2
   FETCHM
   OPADD
   SAVE_REG
   POP
   BPTOSP
   POPBP
   RET
   PUSHBP
   SPTOBP
   PUSHI 0
   ADDSP
   BPTOSP
   POPBP
   RET
   PUSHBP
   SPTOBP
   PUSHI 1
   ADDSP
   PUSHI_EFF 1
   CALL func_00ea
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
   PUSHBP
   SPTOBP
   PUSHI 0
   ADDSP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   BPTOSP
   POPBP
   RET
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
   PUSHBP
   SPTOBP
   PUSHI 0
   ADDSP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   NOP
   BPTOSP
   POPBP
   RET
func_029d:
   PUSHBP
   SPTOBP
   PUSHI 6
   ADDSP
   PUSHI 0              ; "Hmph. Mind the spores, they stick to boots."
   SAY_OP
label_02a5:
   PUSHI 1              ; "Let me count the beds for you."
   SAY_OP
   PUSHI_EFF 1
   PUSHI 0
   STO
   PUSHI_EFF 6
   PUSHI 0
   STO
label_02b2:
   PUSHI_EFF 1
   FETCHM
   PUSHI 5
   TSTLT
   BEQ label_02de
   PUSHI_EFF 1
   PUSHI_EFF 1
   FETCHM
   PUSHI 1
   OPADD
   STO
   PUSHI_EFF 1
   FETCHM
   PUSHI 3
   TSTEQ
   BEQ label_02d0
   PUSHI 2              ; "That bed is rotten through. Skip it."
   SAY_OP
   JMP label_02b2
label_02d0:
   PUSHI 3              ; "A fine bed of fat-moss."
   SAY_OP
   PUSHI_EFF 6
   PUSHI_EFF 6
   FETCHM
   PUSHI 1
   OPADD
   STO
   BRA label_02b2
label_02de:
   PUSHI 4              ; "That is all of them."
   SAY_OP
   PUSHI 4
   PUSHI 4
   FETCHM
   PUSHI_EFF 6
   FETCHM
   OPADD
   STO
   PUSHI 5              ; "Shall I count again?"
   SAY_OP
   PUSHI 1
   PUSHI_EFF 3
   OFFSET
   PUSHI 6              ; "Yes, count again."
   STO
   PUSHI 2
   PUSHI_EFF 3
   OFFSET
   PUSHI 7              ; "No, thank you."
   STO
   PUSHI 3
   PUSHI_EFF 3
   OFFSET
   PUSHI 0
   STO
   PUSHI_EFF 2
   PUSHI_EFF 3
   PUSHI 1
   CALLI 0
   POP
   POP
   PUSH_REG
   STO
   PUSHI_EFF 2
   FETCHM
   PUSHI 1
   TSTEQ
   BEQ label_031c
   JMP label_02a5
label_031c:
   PUSHI 8              ; "Off with you, then. The moss will not harvest itself."
   SAY_OP
   BPTOSP
   POPBP
   RET
