// The listing's language, read back: the texts the decompiler prints its
// statements and operators with (Opcodes.cpp, the structure passes) are the
// texts this parser accepts.
#include "conv/ListingParser.hpp"
#include "conv/Opcodes.hpp"

#include <cctype>
#include <cstdlib>
#include <utility>

namespace Conv
{
   namespace
   {
      struct Token
      {
         enum Kind
         {
            end,
            identifier,
            number,
            string,
            symbol,
            /// a whole line printed for code the decompiler did not fold
            instructionLine,
            expressionLine,
            rawLabelLine,
         };

         Kind kind = end;
         SourcePlace place;
         std::string text;
         long value = -1;
         /// an "expression:" line's expression is an address
         bool address = false;
         /// the line of a raw instruction: its opcode
         Uint16 opcode = 0;
      };

      bool IsIdentifierStart(char ch)
      {
         return std::isalpha(static_cast<unsigned char>(ch)) != 0 || ch == '_';
      }

      bool IsIdentifierChar(char ch)
      {
         return std::isalnum(static_cast<unsigned char>(ch)) != 0 || ch == '_';
      }

      bool IsDigits(const std::string& text)
      {
         if (text.empty())
            return false;
         for (char ch : text)
         {
            if (std::isdigit(static_cast<unsigned char>(ch)) == 0)
               return false;
         }
         return true;
      }

      std::string Trimmed(const std::string& text)
      {
         size_t first = text.find_first_not_of(" \t\r");
         if (first == std::string::npos)
            return std::string();
         size_t last = text.find_last_not_of(" \t\r");
         return text.substr(first, last - first + 1);
      }

      /// the texts of the symbols, longest first
      const char* const c_symbols[] =
      {
         "||", "&&", ">=", "<=", "==", "!=",
         "(", ")", "{", "}", "[", "]", ";", ",", ":", "=", "+", "-", "*", "/", "%", "!", ">", "<",
      };

      /// Cuts the listing into tokens, line by line. The lines that the
      /// decompiler prints for code it did not fold are tokens of their own.
      class Lexer
      {
      public:
         explicit Lexer(const std::string& text)
         {
            size_t lineStart = 0;
            unsigned int lineNumber = 0;
            bool inListing = false;
            while (lineStart <= text.size())
            {
               size_t lineEnd = text.find('\n', lineStart);
               if (lineEnd == std::string::npos)
                  lineEnd = text.size();
               std::string line = text.substr(lineStart, lineEnd - lineStart);
               if (!line.empty() && line.back() == '\r')
                  line.pop_back();
               ++lineNumber;

               if (line.starts_with("; conversation for"))
                  inListing = true;
               else if (inListing)
                  AddLine(line, lineNumber);

               if (lineEnd == text.size())
                  break;
               lineStart = lineEnd + 1;
            }

            Token last;
            last.kind = Token::end;
            last.place = { lineNumber + 1, 1 };
            m_tokens.push_back(last);
         }

         std::vector<Token> Take() { return std::move(m_tokens); }

      private:
         void AddLine(const std::string& line, unsigned int lineNumber)
         {
            std::string trimmed = Trimmed(line);
            unsigned int indent = static_cast<unsigned int>(line.find_first_not_of(" \t"));
            SourcePlace place = { lineNumber, indent + 1 };

            if (trimmed.empty() || trimmed[0] == ';')
               return;

            if (AddSpecialLine(trimmed, place))
               return;

            size_t at = 0;
            while (at < line.size())
            {
               char ch = line[at];
               SourcePlace here = { lineNumber, static_cast<unsigned int>(at + 1) };
               if (ch == ' ' || ch == '\t' || ch == '\r')
               {
                  ++at;
                  continue;
               }

               if (ch == '/' && at + 1 < line.size() && line[at + 1] == '/')
                  break; // a comment to the end of the line
               if (ch == '/' && at + 1 < line.size() && line[at + 1] == '*')
               {
                  size_t close = line.find("*/", at + 2);
                  if (close == std::string::npos)
                     throw ListingError(here, "the end of the comment (*/) on its line");
                  at = close + 2;
                  continue;
               }

               Token token;
               token.place = here;
               if (ch == '"')
               {
                  bool semicolonAfter = false;
                  at = ReadString(line, at, token, semicolonAfter);
                  m_tokens.push_back(std::move(token));
                  if (semicolonAfter)
                  {
                     Token semicolon;
                     semicolon.kind = Token::symbol;
                     semicolon.text = ";";
                     semicolon.place = here;
                     m_tokens.push_back(semicolon);
                  }
                  continue;
               }
               if (std::isdigit(static_cast<unsigned char>(ch)) != 0)
               {
                  size_t stop = at;
                  while (stop < line.size() && std::isdigit(static_cast<unsigned char>(line[stop])) != 0)
                     ++stop;
                  token.kind = Token::number;
                  token.text = line.substr(at, stop - at);
                  token.value = token.text.size() > 9 ? 99999999 : std::strtol(token.text.c_str(), nullptr, 10);
                  at = stop;
                  m_tokens.push_back(std::move(token));
                  continue;
               }
               if (IsIdentifierStart(ch))
               {
                  size_t stop = at;
                  while (stop < line.size() && IsIdentifierChar(line[stop]))
                     ++stop;
                  token.kind = Token::identifier;
                  token.text = line.substr(at, stop - at);
                  at = stop;
                  m_tokens.push_back(std::move(token));
                  continue;
               }

               bool matched = false;
               for (const char* symbol : c_symbols)
               {
                  std::string text = symbol;
                  if (line.compare(at, text.size(), text) == 0)
                  {
                     token.kind = Token::symbol;
                     token.text = text;
                     at += text.size();
                     m_tokens.push_back(std::move(token));
                     matched = true;
                     break;
                  }
               }
               if (!matched)
                  throw ListingError(here, std::string("a statement, not the character '") + ch + "'");
            }
         }

         /// raw instruction lines, "expression:" lines and the labels of
         /// raw items; true when the line is one of them
         bool AddSpecialLine(const std::string& trimmed, SourcePlace place)
         {
            Token token;
            token.place = place;

            static const std::string c_expression = "expression: ";
            if (trimmed.starts_with(c_expression))
            {
               // "expression: TEXT (value-of); level=N"
               size_t kindAt = trimmed.rfind(" (");
               size_t levelAt = trimmed.rfind("; level=");
               if (kindAt == std::string::npos || levelAt == std::string::npos || levelAt < kindAt)
                  throw ListingError(place, "an expression line: \"expression: TEXT (value-of); level=N\"");
               std::string kind = trimmed.substr(kindAt + 2, levelAt - kindAt - 3);
               if (kind != "value-of" && kind != "address-of")
                  throw ListingError(place, "(value-of) or (address-of) in the expression line");
               token.kind = Token::expressionLine;
               token.text = trimmed.substr(c_expression.size(), kindAt - c_expression.size());
               token.address = kind == "address-of";
               m_tokens.push_back(std::move(token));
               return true;
            }

            // "XXXX MNEMONIC[ operand]": four hexadecimal digits and a name
            // in capitals
            if (trimmed.size() > 5 && trimmed[4] == ' ' && std::isxdigit(static_cast<unsigned char>(trimmed[0])) &&
               std::isxdigit(static_cast<unsigned char>(trimmed[1])) && std::isxdigit(static_cast<unsigned char>(trimmed[2])) &&
               std::isxdigit(static_cast<unsigned char>(trimmed[3])) && std::isupper(static_cast<unsigned char>(trimmed[5])))
            {
               size_t nameEnd = trimmed.find(' ', 5);
               std::string mnemonic = trimmed.substr(5, nameEnd == std::string::npos ? std::string::npos : nameEnd - 5);
               for (Uint16 opcode = 0; opcode < c_numOpcodes; ++opcode)
               {
                  if (mnemonic == g_opcodeTable[opcode].mnemonic)
                  {
                     token.kind = Token::instructionLine;
                     token.opcode = opcode;
                     token.text = nameEnd == std::string::npos ? std::string() : Trimmed(trimmed.substr(nameEnd));
                     m_tokens.push_back(std::move(token));
                     return true;
                  }
               }
               throw ListingError(place, "the name of an instruction, not \"" + mnemonic + "\"");
            }

            // the label of a raw item: "name:" alone on its line
            if (trimmed.size() > 1 && trimmed.back() == ':' && IsIdentifierStart(trimmed[0]))
            {
               std::string name = trimmed.substr(0, trimmed.size() - 1);
               bool plain = true;
               for (char ch : name)
                  plain = plain && IsIdentifierChar(ch);
               if (plain && name != "default")
               {
                  token.kind = Token::rawLabelLine;
                  token.text = name;
                  m_tokens.push_back(std::move(token));
                  return true;
               }
            }
            return false;
         }

         /// a string literal from its opening quote: the texts are printed
         /// as they are, only line feeds written as \n, so the literal ends
         /// at the first quote that something of the language follows
         size_t ReadString(const std::string& line, size_t open, Token& token, bool& semicolonAfter)
         {
            size_t close = open + 1;
            for (;; ++close)
            {
               close = line.find('"', close);
               if (close == std::string::npos)
                  throw ListingError({ token.place.line, token.place.column }, "the closing quote of the text on its line");
               std::string after = line.substr(close + 1);
               if (after.empty() || after.starts_with(")") || after.starts_with(";") || after.starts_with(",") ||
                  after.starts_with(" /*"))
               {
                  break;
               }
            }

            std::string text;
            for (size_t at = open + 1; at < close; ++at)
            {
               if (line[at] == '\\' && at + 1 < close && line[at + 1] == 'n')
               {
                  text += '\n';
                  ++at;
               }
               else
                  text += line[at];
            }
            token.kind = Token::string;
            token.text = text;

            // the string's number: "text" /* N */, or "text"; // N; at the
            // end of an assignment
            size_t next = close + 1;
            std::string after = line.substr(next);
            if (after.starts_with(" /* "))
            {
               size_t stop = after.find(" */");
               std::string number = stop == std::string::npos ? std::string() : after.substr(4, stop - 4);
               if (IsDigits(number) && number.size() < 6)
               {
                  token.value = std::strtol(number.c_str(), nullptr, 10);
                  return next + stop + 3;
               }
            }
            else if (after.starts_with("; // "))
            {
               std::string number = Trimmed(after.substr(5));
               if (!number.empty() && number.back() == ';')
                  number.pop_back();
               if (IsDigits(number) && number.size() < 6)
               {
                  token.value = std::strtol(number.c_str(), nullptr, 10);
                  // the statement's ";" stays, the comment goes
                  semicolonAfter = true;
                  return line.size();
               }
            }
            return next;
         }

         std::vector<Token> m_tokens;
      };

      /// a binary operator of the listing: its opcode and level, from the
      /// table the decompiler prints them with
      bool FindBinaryOperator(const std::string& text, Uint16& opcode, int& level)
      {
         for (Uint16 candidate = 0; candidate < c_numOpcodes; ++candidate)
         {
            const OpcodeInfo& info = g_opcodeTable[candidate];
            if (candidate != op_OPNOT && text == info.operatorText)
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
         Parser(std::vector<Token> tokens, const std::string& text) :m_tokens(std::move(tokens)), m_text(text) {}

         ListingProgram Program()
         {
            ListingProgram program;
            while (Peek().kind != Token::end)
               program.functions.push_back(Function());
            return program;
         }

         /// one expression alone, for an "expression:" line
         std::unique_ptr<ListingExpression> LoneExpression()
         {
            std::unique_ptr<ListingExpression> expression = Expression(0);
            if (Peek().kind != Token::end)
               throw ListingError(Peek().place, "the end of the expression");
            return expression;
         }

      private:
         const Token& Peek(size_t ahead = 0) const
         {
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
         std::string LinesText(unsigned int from, unsigned int to) const
         {
            std::string result;
            size_t at = 0;
            for (unsigned int line = 1; line <= to && at <= m_text.size(); ++line)
            {
               size_t end = m_text.find('\n', at);
               if (end == std::string::npos)
                  end = m_text.size();
               if (line >= from)
               {
                  std::string text = m_text.substr(at, end - at);
                  if (line == from)
                     text = text.substr(0, text.find(" // referenced"));
                  result += text;
                  result += '\n';
               }
               at = end + 1;
            }
            return result;
         }

         ListingFunction Function()
         {
            ListingFunction function;
            Token type = Take();
            function.place = type.place;
            function.returnType = TypeName(type);
            function.name = ExpectIdentifier("the function's name").text;
            Expect("(");
            while (!IsSymbol(")"))
            {
               if (function.params != 0)
                  Expect(",");
               TypeName(Take());
               Token param = ExpectIdentifier("a parameter named paramN");
               if (param.text != "param" + std::to_string(function.params + 1))
                  throw ListingError(param.place, "param" + std::to_string(function.params + 1));
               ++function.params;
            }
            Expect(")");
            Expect("{");

            // the declarations
            while ((IsWord("int") || IsWord("string")) && Peek(1).kind == Token::identifier)
            {
               Take();
               Token local = Take();
               int number = LocalNumber(local);
               if (number < 0)
                  throw ListingError(local.place, "a local named local_N");
               int highest = number;
               if (IsSymbol("["))
               {
                  Take();
                  if (Peek().kind != Token::number)
                     throw ListingError(Peek().place, "the array's size");
                  highest = number + static_cast<int>(Take().value);
                  Expect("]");
               }
               Expect(";");
               function.highestLocal = std::max(function.highestLocal, highest);
            }

            Block(function.body);
            SourcePlace close = Peek().place;
            Expect("}");
            function.text = LinesText(function.place.line, close.line);
            return function;
         }

         static int LocalNumber(const Token& token)
         {
            if (token.kind != Token::identifier || !token.text.starts_with("local_") || !IsDigits(token.text.substr(6)) ||
               token.text.size() > 11)
            {
               return -1;
            }
            return std::atoi(token.text.c_str() + 6);
         }

         /// statements up to the "}" that closes their block, which stays
         void Block(std::vector<std::unique_ptr<ListingStatement>>& body)
         {
            while (!IsSymbol("}") && !IsWord("case") && !IsWord("default"))
            {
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
            const Token& first = Peek();
            SourcePlace place = first.place;

            switch (first.kind)
            {
            case Token::instructionLine:
            {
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
               Lexer lexer("; conversation for\n" + line.text);
               std::vector<Token> tokens = lexer.Take();
               // the places of the expression's tokens are those of its line
               for (Token& token : tokens)
                  token.place = { place.line, place.column + 12 + token.place.column - 1 };
               Parser inner(std::move(tokens), std::string());
               statement->value = inner.LoneExpression();
               return statement;
            }
            case Token::rawLabelLine:
            {
               auto statement = NewStatement(ListingStatement::label, place);
               statement->labelName = Take().text;
               return statement;
            }
            case Token::identifier:
               break;
            default:
               throw ListingError(place, "a statement");
            }

            const std::string word = first.text;
            if (IsSymbol(":", 1) && IsSymbol(";", 2))
            {
               auto statement = NewStatement(ListingStatement::label, place);
               statement->labelName = Take().text;
               Take();
               Take();
               return statement;
            }
            if (word == "say" && IsSymbol("(", 1))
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
            if (word == "exit" || word == "break" || word == "continue")
            {
               Take();
               Expect(";");
               return NewStatement(word == "exit" ? ListingStatement::exitStatement :
                  word == "break" ? ListingStatement::breakStatement : ListingStatement::continueStatement, place);
            }
            if (word == "return")
            {
               Take();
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
            if (word == "goto")
            {
               Take();
               auto statement = NewStatement(ListingStatement::gotoStatement, place);
               statement->labelName = ExpectIdentifier("the label to go to").text;
               Expect(";");
               return statement;
            }
            if (word == "if")
               return If();
            if (word == "while")
            {
               Take();
               auto statement = NewStatement(ListingStatement::whileStatement, place);
               statement->condition = Condition();
               Expect("{");
               Block(statement->body);
               Expect("}");
               return statement;
            }
            if (word == "do" && IsSymbol("{", 1))
            {
               Take();
               Take();
               auto statement = NewStatement(ListingStatement::doWhile, place);
               Block(statement->body);
               Expect("}");
               if (!IsWord("while"))
                  throw ListingError(Peek().place, "\"while\" after the do loop's \"}\"");
               Take();
               statement->condition = Condition();
               Expect(";");
               return statement;
            }
            if (word == "switch")
               return Switch();

            // an assignment or a call
            auto statement = NewStatement(ListingStatement::expression, place);
            std::unique_ptr<ListingExpression> expression = Expression(0);
            if (IsSymbol("="))
            {
               Take();
               statement->target = std::move(expression);
               statement->value = Expression(0);
            }
            else if (expression->kind == ListingExpression::call)
               statement->value = std::move(expression);
            else
               throw ListingError(Peek().place, "\"=\" or a call");
            Expect(";");
            return statement;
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
            SourcePlace place = Take().place;
            std::unique_ptr<ListingExpression> condition = Condition();

            // "if (condition) goto label;" and "if (condition) return;"
            if (IsWord("goto") || IsWord("return"))
            {
               auto statement = NewStatement(ListingStatement::gotoStatement, place);
               statement->conditionIsReturn = IsWord("return");
               Take();
               if (!statement->conditionIsReturn)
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
            if (IsWord("else"))
            {
               Take();
               Expect("{");
               statement->hasElse = true;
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
            while (!IsSymbol("}"))
            {
               ListingStatement::Case switchCase;
               switchCase.place = Peek().place;
               if (IsWord("case"))
               {
                  Take();
                  if (Peek().kind != Token::number)
                     throw ListingError(Peek().place, "the case's number");
                  switchCase.value = Take().value;
               }
               else if (IsWord("default"))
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
            std::unique_ptr<ListingExpression> left = Unary();
            for (;;)
            {
               Uint16 opcode = 0;
               int level = 0;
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
               left = std::move(binary);
            }
         }

         std::unique_ptr<ListingExpression> Unary()
         {
            if (IsSymbol("!") || IsSymbol("-"))
            {
               Token op = Take();
               auto unary = std::make_unique<ListingExpression>();
               unary->kind = ListingExpression::unary;
               unary->place = op.place;
               unary->opcode = op.text == "!" ? op_OPNOT : op_OPNEG;
               unary->negatedInParentheses = op.text == "!" && IsSymbol("(");
               unary->operands.push_back(Unary());
               return unary;
            }
            return Primary();
         }

         std::unique_ptr<ListingExpression> Primary()
         {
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
                  expression = Expression(0);
                  Expect(")");
                  return expression;
               }
               break;

            case Token::identifier:
               expression->text = token.text;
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

         std::vector<Token> m_tokens;
         size_t m_next = 0;
         const std::string& m_text;
      };
   } // unnamed namespace

   ListingProgram ParseListing(const std::string& text)
   {
      Lexer lexer(text);
      Parser parser(lexer.Take(), text);
      return parser.Program();
   }

} // namespace Conv
