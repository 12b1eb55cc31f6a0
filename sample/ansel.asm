; Sister Ansel, keeper of the shrine of the Quiet Flame.
; Shows: the string built-ins (compare, contains, length) on a typed answer
; (babl_ask), string constants passed through locals, if/else in its
; inverted form, an inverted if without else, a plain if.
.include common.asm

.private 1
.const blessed 4            ; private global: the player knew the word

.string s_hello Peace, traveller. This is the shrine of the Quiet Flame.
.string s_word Speak the word of the flame, if you know it.
.string w_ember ember
.string w_emb emb
.string s_right You know the word. Be blessed.
.string s_wrong That is no word of ours.
.string s_short Speak up, child, a word needs letters.
.string s_blessed You are blessed already. Go in peace.
.string s_bye May your lamp never gutter.

start:
   PUSHBP
   SPTOBP
   PUSHI 4                  ; local_1: the typed word; local_2, local_3: words; local_4: length
   ADDSP
   PUSHI s_hello
   SAY_OP

   ; if (!(blessed)) { ask for the word } else { say(blessed) }: the
   ; inverted form jumps over a JMP to the part for a true condition
   PUSHI blessed
   FETCHM
   BEQ not_blessed
   JMP already
not_blessed:
   PUSHI s_word
   SAY_OP
   PUSHI_EFF 1              ; local_1 = babl_ask();
   PUSHI 0
   CALLI babl_ask
   POP
   PUSH_REG
   STO
   PUSHI_EFF 2              ; local_2 = "ember"
   PUSHI w_ember
   STO
   PUSHI_EFF 2              ; if (compare(local_1, local_2))
   PUSHI_EFF 1
   PUSHI 2
   CALLI compare
   POP
   POP
   POP
   PUSH_REG
   BEQ try_contains
   PUSHI s_right
   SAY_OP
   PUSHI blessed
   PUSHI 1
   STO
   BRA asked
try_contains:
   PUSHI_EFF 3              ; local_3 = "emb"
   PUSHI w_emb
   STO
   PUSHI_EFF 3              ; if (!(contains(local_1, local_3))) say(wrong)
   PUSHI_EFF 1
   PUSHI 2
   CALLI contains
   POP
   POP
   POP
   PUSH_REG
   BEQ not_close
   JMP close
not_close:
   PUSHI s_wrong
   SAY_OP
close:
   PUSHI_EFF 4              ; local_4 = length(local_1)
   PUSHI_EFF 1
   PUSHI 1
   CALLI length
   POP
   POP
   PUSH_REG
   STO
   PUSHI_EFF 4              ; if (local_4 < 3) say(short)
   FETCHM
   PUSHI 3
   TSTLT
   BEQ asked
   PUSHI s_short
   SAY_OP
asked:
   JMP after
already:
   PUSHI s_blessed
   SAY_OP
after:
   PUSHI s_bye
   SAY_OP
   BPTOSP
   POPBP
   RET
