; Nell Cobb, trader at the market stall.
; Shows: a price table in a local array indexed by a variable, functions
; with parameters (one returns a value, one writes through its parameter),
; OPMUL, OPDIV, OPMOD, OPNEG, OPAND, a plain if holding an if/else, calls
; of the game functions take_from_npc and set_npc_attitude_and_exit.
.include common.asm

.private 1
.const bought 4             ; private global: purchases so far

.string s_hello Nell's stall, the best goods this side of the well. What will it be?
.string a_rope A coil of rope.
.string a_lamp A small lamp.
.string a_bread Moss bread.
.string a_nothing Nothing today.
.string s_price Let me see what that costs you.
.string s_deal A deal, then. Here you are.
.string s_poor Come back when your purse is heavier.
.string s_friend Three purchases! You are a friend of the stall now.
.string s_bye Come again!

start:
   PUSHBP
   SPTOBP
   PUSHI 11                 ; local_1: answer; local_2..6: menu; local_7..9: prices; local_10: price; local_11: a constant
   ADDSP
   PUSHI s_hello
   SAY_OP

   PUSHI 1                  ; the menu
   PUSHI_EFF 2
   OFFSET
   PUSHI a_rope
   STO
   PUSHI 2
   PUSHI_EFF 2
   OFFSET
   PUSHI a_lamp
   STO
   PUSHI 3
   PUSHI_EFF 2
   OFFSET
   PUSHI a_bread
   STO
   PUSHI 4
   PUSHI_EFF 2
   OFFSET
   PUSHI a_nothing
   STO
   PUSHI 5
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

   PUSHI 1                  ; the prices, after the menu: a constant
                            ; stored into an array before a menu call reads as a text
   PUSHI_EFF 7
   OFFSET
   PUSHI 12
   STO
   PUSHI 2
   PUSHI_EFF 7
   OFFSET
   PUSHI 30
   STO
   PUSHI 3
   PUSHI_EFF 7
   OFFSET
   PUSHI 4
   STO

   PUSHI_EFF 1              ; if (local_1 < 4) {
   FETCHM
   PUSHI 4
   TSTLT
   BEQ no_sale
   PUSHI s_price
   SAY_OP
   PUSHI_EFF 10             ; local_10 = markup(local_7[local_1]);
   PUSHI_EFF 1
   FETCHM
   PUSHI_EFF 7
   OFFSET
   CALL markup
   POP
   PUSH_REG
   STO
   PUSHI_EFF 10             ; haggle(local_10);
   CALL haggle
   POP
   PUSHI_EFF 10             ; if (local_10 <= 20) { ... } else { ... }
   FETCHM
   PUSHI 20
   TSTLE
   BEQ too_dear
   PUSHI s_deal
   SAY_OP
   PUSHI bought
   PUSHI bought
   FETCHM
   PUSHI 1
   OPADD
   STO
   PUSHI_EFF 11             ; take_from_npc(17): the goods change hands
   PUSHI 17
   STO
   PUSHI_EFF 11
   PUSHI 1
   CALLI take_from_npc
   POP
   POP
   BRA no_sale
too_dear:
   PUSHI s_poor
   SAY_OP
no_sale:                    ; }

   ; if (bought % 3 == 0 && bought > 0) { say(friend); set_npc_attitude_and_exit(3); }
   PUSHI bought
   FETCHM
   PUSHI 3
   OPMOD
   PUSHI 0
   TSTEQ
   PUSHI bought
   FETCHM
   PUSHI 0
   TSTGT
   OPAND
   BEQ not_friend
   PUSHI s_friend
   SAY_OP
   PUSHI_EFF 11
   PUSHI 3
   STO
   PUSHI_EFF 11
   CALL set_npc_attitude_and_exit
   POP
not_friend:
   PUSHI s_bye
   SAY_OP
   BPTOSP
   POPBP
   RET

; markup(price): the price with half again on top, two less for friends
markup:
   PUSHBP
   SPTOBP
   PUSHI 1
   ADDSP
   PUSHI_EFF 1              ; local_1 = param1 * 3 / 2;
   PUSHI_EFF -2
   FETCHM
   FETCHM
   PUSHI 3
   OPMUL
   PUSHI 2
   OPDIV
   STO
   PUSHI npc_attitude       ; if (npc_attitude > 2) local_1 = local_1 + -2;
   FETCHM
   PUSHI 2
   TSTGT
   BEQ no_discount
   PUSHI_EFF 1
   PUSHI_EFF 1
   FETCHM
   PUSHI 2
   OPNEG
   OPADD
   STO
no_discount:
   PUSHI_EFF 1              ; return local_1;
   FETCHM
   SAVE_REG
   POP
   BPTOSP
   POPBP
   RET

; haggle(price): takes a tenth off the price the caller holds
haggle:
   PUSHBP
   SPTOBP
   PUSHI 0
   ADDSP
   PUSHI_EFF -2             ; param1 = param1 - param1 / 10;
   FETCHM
   PUSHI_EFF -2
   FETCHM
   FETCHM
   PUSHI_EFF -2
   FETCHM
   FETCHM
   PUSHI 10
   OPDIV
   OPSUB
   STO
   BPTOSP
   POPBP
   RET
