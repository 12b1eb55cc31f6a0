// The listing's language, read back: the operators of the opcode table
// (Opcodes.cpp) and the statement words of ListingForms, which the
// decompiler prints its listing with, are what this parser accepts.
#include "conv/ListingParser.hpp"
#include "conv/ListingForms.hpp"
#include "conv/ListingLexer.hpp"
#include "conv/ListingNames.hpp"
#include "conv/Opcodes.hpp"

#include <cctype>
#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <utility>

namespace Conv
{
   namespace
   {
      using Token = ListingToken;

      /// a binary operator of the listing: its opcode and level, from the
      /// table the decompiler prints them with
      bool FindBinaryOperator(const std::string& text, Uint16& opcode, int& level)
      {
         // The scan is linear over every opcode, and the first binary opcode whose operator text
         // matches is taken. When nothing matches, opcode and level are left as the caller set
         // them.
         for (Uint16 candidate = 0; candidate < c_numOpcodes; ++candidate)
         {
            const OpcodeInfo& info = g_opcodeTable[candidate];
            if (IsBinaryOperator(candidate) && text == info.operatorText)
            {
               opcode = candidate;
               level = info.level;
               return true;
            }
         }
         return false;
      }

      /// Reads the statements of the listing's functions from the tokens.
      class Parser
      {
      public:
         // Peek and Take clamp to the last token, so the token list must not be empty and is
         // expected to end with the lexer's end token. m_text is held by reference and is only
         // read by LinesText.
         Parser(std::vector<Token> tokens, const std::string& text) :m_tokens(std::move(tokens)), m_text(text) {}

         // Each function must begin with its type, so any other token between functions ends in
         // TypeName's error. The place of the end token becomes the program's end.
         ListingProgram Program()
         {
            ListingProgram program;
            while (Peek().kind != Token::end)
               program.functions.push_back(Function());
            program.end = Peek().place;
            return program;
         }

         /// one expression alone, for an "expression:" line
         std::unique_ptr<ListingExpression> LoneExpression()
         {
            std::unique_ptr<ListingExpression> expression = Expression(0);
            // A token left after one whole expression is an error; for example, "a b" is refused
            // at "b".
            if (Peek().kind != Token::end)
               throw ListingError(Peek().place, "the end of the expression");
            return expression;
         }

      private:
         const Token& Peek(size_t ahead = 0) const
         {
            // Looking past the end keeps returning the last token, and Take below never moves past
            // it, so repeated reads at the end see the end token again and again instead of
            // leaving the vector.
            size_t index = std::min(m_next + ahead, m_tokens.size() - 1);
            return m_tokens[index];
         }

         Token Take()
         {
            Token token = Peek();
            if (m_next < m_tokens.size() - 1)
               ++m_next;
            return token;
         }

         bool IsSymbol(const std::string& symbol, size_t ahead = 0) const
         {
            return Peek(ahead).kind == Token::symbol && Peek(ahead).text == symbol;
         }

         bool IsWord(const std::string& word, size_t ahead = 0) const
         {
            return Peek(ahead).kind == Token::identifier && Peek(ahead).text == word;
         }

         bool IsWord(ListingWord word, size_t ahead = 0) const
         {
            return IsWord(std::string(WordText(word)), ahead);
         }

         // The error names the symbol that was wanted, in quotes, at the place of the token that
         // was found instead.
         void Expect(const std::string& symbol)
         {
            if (!IsSymbol(symbol))
               throw ListingError(Peek().place, "\"" + symbol + "\"");
            Take();
         }

         Token ExpectIdentifier(const std::string& what)
         {
            if (Peek().kind != Token::identifier)
               throw ListingError(Peek().place, what);
            return Take();
         }

         // The token has already been taken by the caller, so an error points at it, and the
         // message lists the three types that are allowed.
         DataType TypeName(const Token& token)
         {
            if (token.kind == Token::identifier && token.text == "void")
               return dataTypeVoid;
            if (token.kind == Token::identifier && token.text == "int")
               return dataTypeInt;
            if (token.kind == Token::identifier && token.text == "string")
               return dataTypeString;
            throw ListingError(token.place, "a type: void, int or string");
         }

         /// the text of the lines from the one of "from" up to and with the
         /// one of "to", without the comment of the function head
         std::string LinesText(unsigned int from, unsigned int to)
         {
            // The line starts are built on the first call only. m_lineStarts[k] is the offset of
            // line k+1, so "ab\ncd" gives {0, 3}.
            if (m_lineStarts.empty())
            {
               m_lineStarts.push_back(0);
               for (size_t at = m_text.find('\n'); at != std::string::npos; at = m_text.find('\n', at + 1))
                  m_lineStarts.push_back(at + 1);
            }
            // Lines count from 1. A range that starts at 0, starts past the last line, or runs
            // backwards gives empty text, and an end past the last line is clipped to it.
            if (from == 0 || from > m_lineStarts.size() || to < from)
               return std::string();
            to = std::min<unsigned int>(to, static_cast<unsigned int>(m_lineStarts.size()));
            std::string result;
            for (unsigned int line = from; line <= to; ++line)
            {
               size_t begin = m_lineStarts[line - 1];
               // A line's end leaves out its '\n', and the last line runs to the end of the text.
               // A '\n' is appended after every line, so the result ends with one even when the
               // text did not.
               size_t end = line < m_lineStarts.size() ? m_lineStarts[line] - 1 : m_text.size();
               std::string_view text(m_text.data() + begin, end - begin);
               if (line == from)
                  text = text.substr(0, text.find(ListingNames::c_referencedMark));
               result += text;
               result += '\n';
            }
            return result;
         }

         // A function is read in this order: the head, the parameters, the declarations, the body,
         // and the closing "}". The text of its lines, from the head to the closing brace, is
         // stored last.
         ListingFunction Function()
         {
            ListingFunction function;
            Token type = Take();
            function.place = type.place;
            function.returnType = TypeName(type);
            function.name = Name("the function's name");
            Expect("(");
            while (!IsSymbol(")"))
            {
               // A comma is needed before each parameter except the first. So "(int a int b)"
               // fails at the second "int", and "(int a,)" fails in TypeName at ")".
               if (!function.params.empty())
                  Expect(",");
               ListingVariable param;
               param.type = TypeName(Take());
               param.place = Peek().place;
               param.name = Name("the parameter's name");
               function.params.push_back(param);
            }
            Expect(")");
            Expect("{");

            // the declarations
            while ((IsWord("int") || IsWord("string")) && Peek(1).kind == Token::identifier)
            {
               // Declarations are read only while a type word is followed by an identifier. The
               // first statement ends them, and a declaration that comes after a statement is then
               // read as a statement and refused.
               ListingVariable local;
               local.type = TypeName(Take());
               local.place = Peek().place;
               local.name = Name("the local's name");
               if (IsSymbol("["))
               {
                  Take();
                  // The size must be a number token from 1 to 32767: "[0]", "[40000]" and "[n]"
                  // all fail here.
                  if (Peek().kind != Token::number || Peek().value < 1 || Peek().value > 0x7FFF)
                     throw ListingError(Peek().place, "the array's size, a number from 1 to 32767");
                  local.isArray = true;
                  local.arraySize = static_cast<unsigned int>(Take().value);
                  Expect("]");
               }
               Expect(";");
               function.locals.push_back(local);
            }

            Block(function.body);
            // The place of "}" is taken before Expect consumes it; its line is the last line of
            // the function's text.
            SourcePlace close = Peek().place;
            Expect("}");
            function.closingPlace = close;
            function.text = LinesText(function.place.line, close.line);
            return function;
         }

         static std::string LabelName(const Token& label)
         {
            // A label may be any identifier except a word of the language, so "while:" is refused.
            if (ListingNames::IsKeyword(label.text))
               throw ListingError(label.place, "a label's name, not the word \"" + label.text + "\"");
            return label.text;
         }

         /// a name the writer gives: an identifier that is no word of the
         /// language
         std::string Name(const std::string& what)
         {
            Token name = ExpectIdentifier(what);
            if (ListingNames::IsKeyword(name.text))
               throw ListingError(name.place, what + ", not the word \"" + name.text + "\"");
            return name.text;
         }

         /// statements up to the "}" that closes their block, which stays
         void Block(std::vector<std::unique_ptr<ListingStatement>>& body)
         {
            // Besides "}", a block also stops before "case" and "default", so a switch case's body
            // ends where the next case begins. Each caller consumes the token that stopped the
            // block, and outside a switch a stray "case" is reported by the caller's Expect("}").
            while (!IsSymbol("}") && !IsWord(ListingWord::caseValue) && !IsWord(ListingWord::defaultCase))
            {
               // Peek keeps returning the end token, so without this check an unclosed block would
               // loop forever instead of failing.
               if (Peek().kind == Token::end)
                  throw ListingError(Peek().place, "\"}\" before the end of the listing");
               body.push_back(Statement());
            }
         }

         std::unique_ptr<ListingStatement> NewStatement(ListingStatement::Kind kind, SourcePlace place)
         {
            auto statement = std::make_unique<ListingStatement>();
            statement->kind = kind;
            statement->place = place;
            return statement;
         }

         std::unique_ptr<ListingStatement> Statement()
         {
            // Each statement counts one level against c_maxDepth. Blocks, If, Expression and Unary
            // each add their own level as they recurse.
            Nesting nesting(*this);
            const Token& first = Peek();
            SourcePlace place = first.place;

            switch (first.kind)
            {
            case Token::instructionLine:
            {
               // The lexer has already split an instruction line into its opcode and operand text.
               Token line = Take();
               auto statement = NewStatement(ListingStatement::instruction, place);
               statement->opcode = line.opcode;
               statement->operand = line.text;
               return statement;
            }
            case Token::expressionLine:
            {
               Token line = Take();
               auto statement = NewStatement(ListingStatement::pushedValue, place);
               statement->pushedAddress = line.address;
               // The text of an expression line is lexed again on its own. Each token's column is
               // then shifted to its place in the line: a token at column 1 of the text, on a line
               // placed at column 5, gets column 5 + 12 + 1 - 1 = 17, where 12 is the length of
               // "expression: ".
               std::vector<Token> tokens = ReadListingTokens(line.text);
               // the places of the expression's tokens are those of its line
               for (Token& token : tokens)
                  token.place = { place.line, static_cast<unsigned int>(place.column +
                     std::string(ListingNames::c_expressionMark).size() + token.place.column - 1) };
               // The inner parser starts its own depth count at zero and never calls LinesText.
               Parser inner(std::move(tokens), std::string());
               statement->value = inner.LoneExpression();
               return statement;
            }
            case Token::rawLabelLine:
            {
               // For a raw label line, the token's text is the label's name.
               auto statement = NewStatement(ListingStatement::label, place);
               statement->labelName = LabelName(Take());
               return statement;
            }
            case Token::identifier:
               break;
            default:
               // "++x;" and "--x;" begin with their operator
               if (IsSymbol("++") || IsSymbol("--"))
                  break;
               throw ListingError(place, "a statement");
            }

            // "name: ;" is a label statement. The ":" and the ";" must both follow, so "x: y" is
            // not taken as a label.
            if (IsSymbol(":", 1) && IsSymbol(";", 2))
            {
               auto statement = NewStatement(ListingStatement::label, place);
               statement->labelName = LabelName(Take());
               Take();
               Take();
               return statement;
            }
            // "say" forms a statement only when "(" follows, and its argument must be a quoted
            // text; Primary keeps that token's text and value.
            if (IsWord(ListingWord::say) && IsSymbol("(", 1))
            {
               Take();
               Take();
               auto statement = NewStatement(ListingStatement::say, place);
               if (Peek().kind != Token::string)
                  throw ListingError(Peek().place, "the text to say, in quotes");
               statement->value = Primary();
               Expect(")");
               Expect(";");
               return statement;
            }
            // the statements of one word
            for (auto [plainWord, kind] : { std::pair{ ListingWord::exit, ListingStatement::exitStatement },
               std::pair{ ListingWord::breakLoop, ListingStatement::breakStatement },
               std::pair{ ListingWord::continueLoop, ListingStatement::continueStatement } })
            {
               // The parser does not check that a break or continue lies inside a loop.
               if (IsWord(plainWord))
               {
                  Take();
                  Expect(";");
                  return NewStatement(kind, place);
               }
            }
            if (IsWord(ListingWord::returnFromFunction))
            {
               Take();
               // Whether ";" follows at once decides between "return;" and "return value;".
               if (IsSymbol(";"))
               {
                  Take();
                  return NewStatement(ListingStatement::returnPlain, place);
               }
               auto statement = NewStatement(ListingStatement::returnValue, place);
               statement->value = Expression(0);
               Expect(";");
               return statement;
            }
            if (IsWord(ListingWord::gotoLabel))
            {
               Take();
               auto statement = NewStatement(ListingStatement::gotoStatement, place);
               // Any identifier is accepted as the label to go to here, including a keyword or a
               // label that appears nowhere.
               statement->labelName = ExpectIdentifier("the label to go to").text;
               Expect(";");
               return statement;
            }
            if (IsWord(ListingWord::ifCondition))
               return If();
            if (IsWord(ListingWord::whileLoop))
            {
               Take();
               auto statement = NewStatement(ListingStatement::whileStatement, place);
               statement->condition = Condition();
               Expect("{");
               Block(statement->body);
               // As with the function, the place of "}" is kept before Expect consumes it.
               statement->closingPlace = Peek().place;
               Expect("}");
               return statement;
            }
            // "do" begins a loop only when "{" follows; otherwise it falls through and is read as
            // the first name of an assignment or a call.
            if (IsWord(ListingWord::doLoop) && IsSymbol("{", 1))
            {
               Take();
               Take();
               auto statement = NewStatement(ListingStatement::doWhile, place);
               Block(statement->body);
               Expect("}");
               if (!IsWord(ListingWord::whileLoop))
                  throw ListingError(Peek().place, "\"while\" after the do loop's \"}\"");
               Take();
               statement->condition = Condition();
               Expect(";");
               return statement;
            }
            if (IsWord(ListingWord::switchSubject))
               return Switch();

            // an assignment or a call
            auto statement = NewStatement(ListingStatement::expression, place);
            if (IsSymbol("++") || IsSymbol("--"))
            {
               // "++x;" and "--x;": the statement of "x = x + 1;"
               Token step = Take();
               // The target is read by Unary, so "++x;" gets target x and value x + 1. A second
               // "--" inside the target, as in "-- --x", is read by Unary as a double negation.
               statement->target = Unary();
               statement->value = Stepped(*statement->target, step);
               Expect(";");
               return statement;
            }
            // After the expression, the next token chooses the form: "=", a postfix "++" or "--",
            // a compound operator, or nothing at all when the expression is a call. Anything else
            // is refused.
            std::unique_ptr<ListingExpression> expression = Expression(0);
            if (IsSymbol("="))
            {
               Take();
               statement->target = std::move(expression);
               statement->value = Expression(0);
            }
            else if (IsSymbol("++") || IsSymbol("--"))
            {
               statement->value = Stepped(*expression, Take());
               statement->target = std::move(expression);
            }
            else if (const char* op = CompoundOperator(); op != nullptr)
            {
               // "x += v;" is "x = x + v;", and so is each of its kind
               Token assign = Take();
               // The target is copied because each tree node has one owner, so "x -= 2;" stores
               // target x and value (copy of x) - 2.
               statement->value = Binary(op, assign.place, Copy(*expression), Expression(0));
               statement->target = std::move(expression);
            }
            else if (expression->kind == ListingExpression::call)
               statement->value = std::move(expression);
            else
               throw ListingError(Peek().place, "\"=\" or a call");
            Expect(";");
            return statement;
         }

         /// the operator of the compound assignment that comes next ("+"
         /// for "+="), or none
         const char* CompoundOperator() const
         {
            // A compound operator is matched only when the lexer gives it as one symbol, such as
            // "+=".
            static const char* const c_operators[] = { "+", "-", "*", "/", "%" };
            for (const char* op : c_operators)
            {
               if (IsSymbol(std::string(op) + "="))
                  return op;
            }
            return nullptr;
         }

         /// the value "x + 1" or "x - 1" that "x++" and "x--" store
         std::unique_ptr<ListingExpression> Stepped(const ListingExpression& target, const Token& step)
         {
            auto one = std::make_unique<ListingExpression>();
            one->kind = ListingExpression::number;
            one->place = step.place;
            one->value = 1;
            return Binary(step.text == "++" ? "+" : "-", step.place, Copy(target), std::move(one));
         }

         /// "left op right" for one of the table's binary operators
         std::unique_ptr<ListingExpression> Binary(const std::string& op, SourcePlace place,
            std::unique_ptr<ListingExpression> left, std::unique_ptr<ListingExpression> right)
         {
            Uint16 opcode = 0;
            int level = 0;
            // The callers pass only "+", "-", "*", "/" and "%", so the lookup's result is not
            // checked.
            FindBinaryOperator(op, opcode, level);
            auto binary = std::make_unique<ListingExpression>();
            binary->kind = ListingExpression::binary;
            binary->place = place;
            binary->opcode = opcode;
            // The depth is one more than that of the deeper operand. Two stepped or compound
            // statements nested in each other cannot occur, so this check matters mostly for deep
            // targets.
            binary->depth = std::max(left->depth, right->depth) + 1;
            binary->operands.push_back(std::move(left));
            binary->operands.push_back(std::move(right));
            CheckDepth(*binary);
            return binary;
         }

         /// a copy of an expression, for the target that a compound
         /// assignment reads as well as writes
         static std::unique_ptr<ListingExpression> Copy(const ListingExpression& expression)
         {
            // Copy duplicates every expression field the parser sets and recurses into the
            // operands, so the copy shares no node with the original.
            auto copy = std::make_unique<ListingExpression>();
            copy->kind = expression.kind;
            copy->place = expression.place;
            copy->text = expression.text;
            copy->value = expression.value;
            copy->opcode = expression.opcode;
            copy->negatedInParentheses = expression.negatedInParentheses;
            copy->depth = expression.depth;
            for (const auto& operand : expression.operands)
               copy->operands.push_back(Copy(*operand));
            return copy;
         }

         /// An expression whose operators nest deeper than the parser's own
         /// parts may is refused: "a + b + c + ..." is read in a loop, but
         /// the tree it makes is as deep as it is long, and the compiler
         /// walks it by recursion.
         void CheckDepth(const ListingExpression& expression) const
         {
            // Nesting counts the call frames of the parser, while depth counts the height of the
            // tree. The loop in Expression can build a tall tree without recursing deeply, and
            // this check is what refuses it.
            if (expression.depth > c_maxDepth)
            {
               throw ListingError(expression.place, "an expression of operators nested fewer than " +
                  std::to_string(c_maxDepth) + " deep");
            }
         }

         std::unique_ptr<ListingExpression> Condition()
         {
            Expect("(");
            std::unique_ptr<ListingExpression> condition = Expression(0);
            Expect(")");
            return condition;
         }

         std::unique_ptr<ListingStatement> If()
         {
            // If adds a level on top of the one Statement already added. Each "else if" then
            // recurses into If again, so a long chain of else ifs uses two levels per link.
            Nesting nesting(*this);
            SourcePlace place = Take().place;
            std::unique_ptr<ListingExpression> condition = Condition();

            // "if (condition) goto label;" and "if (condition) return;"
            for (ListingWord jump : { ListingWord::gotoLabel, ListingWord::returnFromFunction })
            {
               // "if (c) goto L;" and "if (c) return;" both become a gotoStatement whose jump
               // records which word was used. A return here takes no value, so "if (c) return x;"
               // fails at Expect(";").
               if (!IsWord(jump))
                  continue;
               auto statement = NewStatement(ListingStatement::gotoStatement, place);
               statement->jump = jump;
               Take();
               if (jump == ListingWord::gotoLabel)
                  statement->labelName = ExpectIdentifier("the label to go to").text;
               Expect(";");
               statement->condition = std::move(condition);
               return statement;
            }

            auto statement = NewStatement(ListingStatement::ifStatement, place);
            statement->condition = std::move(condition);
            Expect("{");
            Block(statement->body);
            Expect("}");
            if (IsWord(ListingWord::elsePart))
            {
               Take();
               statement->hasElse = true;
               if (IsWord(ListingWord::ifCondition))
               {
                  // "else if": an else part of one if statement
                  statement->elseBody.push_back(If());
                  // The nested If has already read its own else part, so it becomes the only
                  // statement of this else body and nothing more is read here.
                  return statement;
               }
               Expect("{");
               Block(statement->elseBody);
               Expect("}");
            }
            return statement;
         }

         std::unique_ptr<ListingStatement> Switch()
         {
            SourcePlace place = Take().place;
            auto statement = NewStatement(ListingStatement::switchStatement, place);
            statement->condition = Condition();
            Expect("{");
            // Each case opens with "case N:" or "default:". Repeated case values, or more than one
            // default, are not refused here.
            while (!IsSymbol("}"))
            {
               ListingStatement::Case switchCase;
               switchCase.place = Peek().place;
               if (IsWord(ListingWord::caseValue))
               {
                  Take();
                  if (Peek().kind != Token::number)
                     throw ListingError(Peek().place, "the case's number");
                  // The value must be a single number token, so "case -1:" fails, because "-" is a
                  // symbol.
                  switchCase.value = Take().value;
               }
               else if (IsWord(ListingWord::defaultCase))
               {
                  Take();
                  switchCase.isDefault = true;
               }
               else
                  throw ListingError(Peek().place, "\"case\" or \"default\"");
               Expect(":");
               Block(switchCase.body);
               statement->cases.push_back(std::move(switchCase));
            }
            Expect("}");
            return statement;
         }

         /// an expression whose operators have at least the level
         std::unique_ptr<ListingExpression> Expression(int minLevel)
         {
            Nesting nesting(*this);
            std::unique_ptr<ListingExpression> left = Unary();
            for (;;)
            {
               Uint16 opcode = 0;
               int level = 0;
               // A symbol that is no binary operator, or an operator below minLevel, ends this
               // expression and is left for the caller. If the level of "*" is above that of "+",
               // then in "a + b * c" the right side, read at the level of "+" plus one, takes "b *
               // c". In "a - b - c", the second "-" is refused at that higher level and taken by
               // the loop instead, which gives (a - b) - c.
               if (Peek().kind != Token::symbol || !FindBinaryOperator(Peek().text, opcode, level) || level < minLevel)
                  return left;

               SourcePlace place = Take().place;
               auto binary = std::make_unique<ListingExpression>();
               binary->kind = ListingExpression::binary;
               binary->place = place;
               binary->opcode = opcode;
               binary->operands.push_back(std::move(left));
               // operators of one level group to the left
               binary->operands.push_back(Expression(level + 1));
               // Each pass can wrap left in one more binary node, so a long chain of one level
               // grows in height without deeper recursion; CheckDepth is what stops it.
               binary->depth = std::max(binary->operands[0]->depth, binary->operands[1]->depth) + 1;
               CheckDepth(*binary);
               left = std::move(binary);
            }
         }

         std::unique_ptr<ListingExpression> Unary()
         {
            Nesting nesting(*this);
            // At the start of a statement "--" was already taken as a step, so here it only
            // appears inside an expression. It becomes two OPNEG nodes, the inner one placed one
            // column to the right, and the value is that of the operand.
            if (IsSymbol("--"))
            {
               // within an expression, "--x" is "-(-x)": the listing prints
               // a negation of a negation so
               Token op = Take();
               auto outer = std::make_unique<ListingExpression>();
               outer->kind = ListingExpression::unary;
               outer->place = op.place;
               outer->opcode = op_OPNEG;
               auto inner = std::make_unique<ListingExpression>();
               inner->kind = ListingExpression::unary;
               inner->place = { op.place.line, op.place.column + 1 };
               inner->opcode = op_OPNEG;
               inner->operands.push_back(Unary());
               inner->depth = inner->operands[0]->depth + 1;
               outer->depth = inner->depth + 1;
               outer->operands.push_back(std::move(inner));
               return outer;
            }
            if (IsSymbol("!") || IsSymbol("-"))
            {
               Token op = Take();
               auto unary = std::make_unique<ListingExpression>();
               unary->kind = ListingExpression::unary;
               unary->place = op.place;
               unary->opcode = op.text == "!" ? op_OPNOT : op_OPNEG;
               // This records whether "!" was directly followed by "(". It is set only for "!",
               // never for "-", and Copy carries it over.
               unary->negatedInParentheses = op.text == "!" && IsSymbol("(");
               unary->operands.push_back(Unary());
               unary->depth = unary->operands[0]->depth + 1;
               return unary;
            }
            return Primary();
         }

         std::unique_ptr<ListingExpression> Primary()
         {
            // The token is taken before its kind is checked, so the error below points at the
            // token that cannot start a value.
            Token token = Take();
            auto expression = std::make_unique<ListingExpression>();
            expression->place = token.place;

            switch (token.kind)
            {
            case Token::number:
               expression->kind = ListingExpression::number;
               expression->value = token.value;
               return expression;

            case Token::string:
               expression->kind = ListingExpression::string;
               expression->text = token.text;
               expression->value = token.value;
               return expression;

            case Token::symbol:
               if (token.text == "(")
               {
                  // The inner expression replaces the node made for "(". Parentheses therefore
                  // leave no node of their own, and the result keeps the inner expression's place.
                  expression = Expression(0);
                  Expect(")");
                  return expression;
               }
               break;

            case Token::identifier:
               expression->text = token.text;
               // A name directly followed by "(" is a call with comma-separated arguments: "f(a
               // b)" fails at "b", and "f()" has no operands.
               if (IsSymbol("("))
               {
                  Take();
                  expression->kind = ListingExpression::call;
                  while (!IsSymbol(")"))
                  {
                     if (!expression->operands.empty())
                        Expect(",");
                     expression->operands.push_back(Expression(0));
                  }
                  Take();
                  return expression;
               }
               expression->kind = ListingExpression::variable;
               // Only a plain name can be indexed. The element node holds the variable as its
               // first operand and the index as its second.
               if (IsSymbol("["))
               {
                  Take();
                  auto element = std::make_unique<ListingExpression>();
                  element->kind = ListingExpression::element;
                  element->place = token.place;
                  element->operands.push_back(std::move(expression));
                  element->operands.push_back(Expression(0));
                  Expect("]");
                  return element;
               }
               return expression;

            default:
               break;
            }
            throw ListingError(token.place, "a value: a number, a text, a variable or a call");
         }

         /// Counts how deep the parts being read nest, so that a text of
         /// endless parentheses or blocks ends in an error, not in a stack
         /// that overflows. The decompiler's listings nest far less.
         class Nesting
         {
         public:
            // The parser's depth goes up when a Nesting is made and comes back down in the
            // destructor, whether the part returns normally or an error unwinds through it.
            explicit Nesting(Parser& parser) :m_parser(parser)
            {
               if (++m_parser.m_depth > c_maxDepth)
                  throw ListingError(m_parser.Peek().place, "parts nested fewer than " + std::to_string(c_maxDepth) +
                     " deep");
            }
            ~Nesting() { --m_parser.m_depth; }
            Nesting(const Nesting&) = delete;
            Nesting& operator=(const Nesting&) = delete;

         private:
            Parser& m_parser;
         };

         // One limit serves both the nesting of the parts being read and the height of an
         // expression tree.
         static constexpr unsigned int c_maxDepth = 500;

         std::vector<Token> m_tokens;
         // Take keeps m_next at or below the index of the last token.
         size_t m_next = 0;
         const std::string& m_text;
         /// where each line of the text begins, made when first needed
         std::vector<size_t> m_lineStarts;
         // The number of Nesting objects now alive.
         unsigned int m_depth = 0;
      };
   } // unnamed namespace

   // The whole text is lexed first and then parsed. Any error is thrown as a ListingError carrying
   // the place found and a description of what was expected there.
   ListingProgram ParseListing(const std::string& text)
   {
      Parser parser(ReadListingTokens(text), text);
      return parser.Program();
   }

} // namespace Conv
