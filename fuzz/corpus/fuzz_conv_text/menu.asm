; conversation 0x0002: a menu in a loop, as talkforge exports it
.format 0x0828
.unknown 0x0000 0x0000
.block 0x0e02
.reserved 3
.import global npc_talkedto 0 int
.import function babl_menu 0 int
   START
   PUSHBP
   SPTOBP
   PUSHI 4
   ADDSP
label_0006:
   PUSHI 1
   PUSHI_EFF 2
   OFFSET
   PUSHI 1              ; "one\nline"
   STO
   PUSHI 2
   PUSHI_EFF 2
   OFFSET
   PUSHI 0
   STO
   PUSHI_EFF 2
   PUSHI 1
   CALLI 0
   POP
   POP
   PUSH_REG
   PUSHI 1
   TSTEQ
   BEQ label_0026
   PUSHI 2              ; "two"
   SAY_OP
   JMP label_0006
label_0026:
   CALL func_002a
   EXIT_OP
func_002a:
   PUSHI_EFF -2
   FETCHM
   RET
