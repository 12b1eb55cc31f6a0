.format 0x0828
.unknown 0x0001 0x0002
.block 0x0e01
.reserved 4
.tail 0x01 0x02
.import function babl_menu 0 int 0x0007
.import global npc_talkedto 0 0x0129
.const three 3
.string s_new A new text; with a semicolon
main:
   PUSHI s_new
   SAY_OP
   PUSHI three
   BEQ main
   .word 0x7777
.org 0x0020
   CALL main
   EXIT_OP
