; Garrick, warden of the Ember Gate.
; Shows: a menu with flags (babl_fmenu: texts and flags in two local
; arrays), OPNOT, a switch with four cases, calls of the shared helpers
; set_global_and_exit, target_player_and_exit and
; set_npc_attitude_upset_flee_player_and_exit, a constant passed through a
; local.
.include common.asm

.private 2
.const warned 4             ; private global: the player tried a bribe
.const passed 5             ; private global: the warden let the player pass

.string s_halt Halt! Nobody passes the Ember Gate without the warden's leave.
.string a_pass Let me pass, warden.
.string a_bribe Would a silver coin change your mind?
.string a_threat Stand aside or I will make you.
.string a_leave I will come back later.
.string s_pass Very well. The gate is open for you.
.string s_insult A bribe? Out of my sight!
.string s_fight Guards! Guards!
.string s_later Then off with you.

start:
   PUSHBP
   SPTOBP
   PUSHI 11                 ; local_1: answer; local_2..6: texts; local_7..10: flags; local_11: a constant
   ADDSP
   PUSHI s_halt
   SAY_OP

   PUSHI 1
   PUSHI_EFF 2
   OFFSET
   PUSHI a_pass
   STO
   PUSHI 2
   PUSHI_EFF 2
   OFFSET
   PUSHI a_bribe
   STO
   PUSHI 3
   PUSHI_EFF 2
   OFFSET
   PUSHI a_threat
   STO
   PUSHI 4
   PUSHI_EFF 2
   OFFSET
   PUSHI a_leave
   STO
   PUSHI 5
   PUSHI_EFF 2
   OFFSET
   PUSHI 0
   STO

   ; the flags: a bribe is offered only once
   PUSHI 1
   PUSHI_EFF 7
   OFFSET
   PUSHI 1
   STO
   PUSHI 2
   PUSHI_EFF 7
   OFFSET
   PUSHI warned
   FETCHM
   OPNOT
   STO
   PUSHI 3
   PUSHI_EFF 7
   OFFSET
   PUSHI 1
   STO
   PUSHI 4
   PUSHI_EFF 7
   OFFSET
   PUSHI 1
   STO

   PUSHI_EFF 1              ; local_1 = babl_fmenu(local_2, local_7)
   PUSHI_EFF 7
   PUSHI_EFF 2
   PUSHI 2
   CALLI babl_fmenu
   POP
   POP
   POP
   PUSH_REG
   STO

   PUSHI_EFF 1              ; switch (local_1)
   FETCHM
   PUSHI 1
   TSTEQ
   BEQ case_bribe
   PUSHI s_pass
   SAY_OP
   PUSHI_EFF 11             ; set_global_and_exit(passed, 1)
   PUSHI 1
   STO
   PUSHI_EFF 11
   PUSHI passed
   CALL set_global_and_exit
   POP
   POP
   JMP done
case_bribe:
   PUSHI_EFF 1
   FETCHM
   PUSHI 2
   TSTEQ
   BEQ case_threat
   PUSHI s_insult
   SAY_OP
   PUSHI warned
   PUSHI 1
   STO
   CALL target_player_and_exit
   JMP done
case_threat:
   PUSHI_EFF 1
   FETCHM
   PUSHI 3
   TSTEQ
   BEQ case_leave
   PUSHI s_fight
   SAY_OP
   CALL set_npc_attitude_upset_flee_player_and_exit
   JMP done
case_leave:
   PUSHI_EFF 1
   FETCHM
   PUSHI 4
   TSTEQ
   BEQ done
   PUSHI s_later
   SAY_OP
   JMP done
done:
   BPTOSP
   POPBP
   RET
