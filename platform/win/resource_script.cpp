// The parser of resource scripts; the format is described in resources.h.
#include "platform/win/resources.h"

#include "types/utf8.h"

#include <cctype>
#include <cstring>

namespace win {

// Turns the text of a resource script into entries of a ResourceTables. The Lexer cuts the text
// into tokens on demand; the Parser looks at one token at a time, chooses a block by its keyword
// and stores what it reads under a numeric id. Errors found in either go through Lexer::Fail,
// which throws a ResourceError giving file, line and message. The first error ends the parse, and
// entries stored before it stay in the tables. The tables belong to the caller, so several scripts
// can fill the same ones, and a repeated id is then an error across scripts too.
ResourceError::ResourceError(const std::string& file, int line, const std::string& message)
    : std::runtime_error(file + ":" + std::to_string(line) + ": " + message), file_(file), line_(line) {}

namespace {

// BEGIN and END are given the same kinds as the braces, Open and Close, so the parser handles one
// spelling. End is the end of the text, not the word END.
enum class Tok { End, Word, Number, String, Comma, Bar, Open, Close };

struct Token {
    Tok kind = Tok::End;
    std::string text; // a word, or a string's decoded text
    // 64 bits wide, so that both 0xFFFFFFFF and a negative number fit until the parser narrows
    // them to an id, a coordinate or style bits.
    std::int64_t number = 0;
    int line = 1;
};

// Keeps a view of the text and a reference to the file name, not copies, so both must outlive the
// lexer. Once the text is used up, Next goes on returning End tokens.
class Lexer {
public:
    Lexer(std::string_view text, const std::string& file) : text_(text), file_(file) {}

    [[noreturn]] void Fail(int line, const std::string& message) const {
        throw ResourceError(file_, line, message);
    }

    Token Next() {
        // Blanks are skipped before the line is noted, so a token carries the line it starts on
        // and not the one where the token before it ended.
        SkipBlanks();
        Token t;
        t.line = line_;
        if (pos_ >= text_.size())
            return t;
        const char c = text_[pos_];
        if (c == ',' || c == '|' || c == '{' || c == '}') {
            ++pos_;
            t.kind = c == ',' ? Tok::Comma : c == '|' ? Tok::Bar : c == '{' ? Tok::Open : Tok::Close;
            return t;
        }
        if (c == '"')
            return ReadString(t);
        // There are no expressions, so a minus belongs to the number after it: "5-3" reads as the
        // two numbers 5 and -3.
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '-')
            return ReadNumber(t);
        // The casts to unsigned char are needed: the ctype functions are undefined for a negative
        // char, and a byte of a UTF-8 character can be one.
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            std::size_t start = pos_;
            while (pos_ < text_.size() &&
                   (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_'))
                ++pos_;
            t.kind = Tok::Word;
            t.text = std::string(text_.substr(start, pos_ - start));
            // The comparison is case-sensitive, so "begin" stays an ordinary word and opens no
            // block.
            if (t.text == "BEGIN")
                t.kind = Tok::Open;
            else if (t.text == "END")
                t.kind = Tok::Close;
            return t;
        }
        Fail(line_, std::string("unexpected character '") + c + "'");
    }

private:
    // Line ends are counted here alone, inside comments too, which works because no token can
    // contain one.
    void SkipBlanks() {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '\n') {
                ++line_;
                ++pos_;
            } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
                ++pos_;
            } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/') {
                while (pos_ < text_.size() && text_[pos_] != '\n')
                    ++pos_;
            } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '*') {
                const int startLine = line_;
                pos_ += 2;
                while (pos_ + 1 < text_.size() && !(text_[pos_] == '*' && text_[pos_ + 1] == '/')) {
                    if (text_[pos_] == '\n')
                        ++line_;
                    ++pos_;
                }
                // The loop looks at two characters at once and so stops before the last one.
                // Getting there means that no closing pair was found, and the error names the line
                // where the comment began.
                if (pos_ + 1 >= text_.size())
                    Fail(startLine, "unterminated comment");
                pos_ += 2;
            } else {
                break;
            }
        }
    }

    // Reads an optional minus directly followed by decimal digits, or by 0x and hexadecimal ones:
    // "-0x10" gives -16. A leading zero does not mean octal, so 010 is ten.
    Token ReadNumber(Token& t) {
        bool negative = false;
        if (text_[pos_] == '-') {
            negative = true;
            ++pos_;
        }
        std::size_t start = pos_;
        int base = 10;
        if (pos_ + 1 < text_.size() && text_[pos_] == '0' &&
            (text_[pos_ + 1] == 'x' || text_[pos_ + 1] == 'X')) {
            base = 16;
            pos_ += 2;
            // With start moved past the prefix, a bare "0x" fails below for having no digits.
            start = pos_;
        }
        std::uint64_t value = 0;
        // Hexadecimal digits are taken in base 10 as well, so "12a" fails as a bad digit instead
        // of splitting into a number and a word. "12g" leaves the loop at the g and fails in the
        // test after it.
        while (pos_ < text_.size() && std::isxdigit(static_cast<unsigned char>(text_[pos_]))) {
            const char d = text_[pos_];
            const int digit =
                std::isdigit(static_cast<unsigned char>(d)) ? d - '0' : (std::tolower(d) - 'a' + 10);
            if (digit >= base)
                Fail(line_, "bad digit in number");
            value = value * base + digit;
            // Tested after each digit, so value is at most 0xFFFFFFFF when the next one is added,
            // and 0xFFFFFFFF * 16 + 15 still fits 64 bits.
            if (value > 0xFFFFFFFFull)
                Fail(line_, "number out of range");
            ++pos_;
        }
        if (pos_ == start)
            Fail(line_, "expected a number");
        if (pos_ < text_.size() &&
            (std::isalpha(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_'))
            Fail(line_, "bad character after number");
        t.kind = Tok::Number;
        t.number = negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
        return t;
    }

    // Decodes the escapes up to the closing quote. A string must end on the line where it starts;
    // a longer text is written as several strings in a row, which Parser::Text joins.
    Token ReadString(Token& t) {
        ++pos_;
        std::string out;
        while (true) {
            if (pos_ >= text_.size() || text_[pos_] == '\n')
                Fail(t.line, "unterminated string");
            const char c = text_[pos_++];
            if (c == '"')
                break;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= text_.size())
                Fail(t.line, "unterminated string");
            const char e = text_[pos_++];
            switch (e) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case 'x': {
                if (pos_ + 1 >= text_.size() || !std::isxdigit(static_cast<unsigned char>(text_[pos_])) ||
                    !std::isxdigit(static_cast<unsigned char>(text_[pos_ + 1])))
                    Fail(t.line, "\\x needs two hexadecimal digits");
                // Exactly two digits are taken, so "\x41B" is the character 0x41 followed by the
                // letter B.
                const int value = std::stoi(std::string(text_.substr(pos_, 2)), nullptr, 16);
                if (value == 0)
                    Fail(t.line, "\\x00 is not allowed in a text");
                out += static_cast<char>(value);
                pos_ += 2;
                break;
            }
            default:
                Fail(t.line, std::string("unknown escape \\") + e);
            }
        }
        // Tested after the escapes are decoded, because one character may be written as several
        // escaped bytes: "\xC3\xA9" passes as U+00E9, while "\xC3" alone fails.
        if (!IsValidUtf8(out))
            Fail(t.line, "text is not valid UTF-8");
        t.kind = Tok::String;
        t.text = std::move(out);
        return t;
    }

    std::string_view text_;
    const std::string& file_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

struct VirtualKeyName {
    const char* name;
    WORD key;
};

// The function keys are missing here because VirtualKeyByName computes them. Letters and digits
// have no names either; a script writes them as strings, such as "A" with VIRTKEY.
constexpr VirtualKeyName kVirtualKeys[] = {
    {"VK_CANCEL", 0x03},   {"VK_BACK", 0x08},     {"VK_TAB", 0x09},     {"VK_CLEAR", 0x0C},
    {"VK_RETURN", 0x0D},   {"VK_SHIFT", 0x10},    {"VK_CONTROL", 0x11}, {"VK_MENU", 0x12},
    {"VK_PAUSE", 0x13},    {"VK_CAPITAL", 0x14},  {"VK_ESCAPE", 0x1B},  {"VK_SPACE", 0x20},
    {"VK_PRIOR", 0x21},    {"VK_NEXT", 0x22},     {"VK_END", 0x23},     {"VK_HOME", 0x24},
    {"VK_LEFT", 0x25},     {"VK_UP", 0x26},       {"VK_RIGHT", 0x27},   {"VK_DOWN", 0x28},
    {"VK_SELECT", 0x29},   {"VK_PRINT", 0x2A},    {"VK_EXECUTE", 0x2B}, {"VK_SNAPSHOT", 0x2C},
    {"VK_INSERT", 0x2D},   {"VK_DELETE", 0x2E},   {"VK_HELP", 0x2F},    {"VK_NUMPAD0", 0x60},
    {"VK_NUMPAD1", 0x61},  {"VK_NUMPAD2", 0x62},  {"VK_NUMPAD3", 0x63}, {"VK_NUMPAD4", 0x64},
    {"VK_NUMPAD5", 0x65},  {"VK_NUMPAD6", 0x66},  {"VK_NUMPAD7", 0x67}, {"VK_NUMPAD8", 0x68},
    {"VK_NUMPAD9", 0x69},  {"VK_MULTIPLY", 0x6A}, {"VK_ADD", 0x6B},     {"VK_SEPARATOR", 0x6C},
    {"VK_SUBTRACT", 0x6D}, {"VK_DECIMAL", 0x6E},  {"VK_DIVIDE", 0x6F},  {"VK_NUMLOCK", 0x90},
    {"VK_SCROLL", 0x91},
};

std::optional<WORD> VirtualKeyByName(const std::string& name) {
    for (const auto& vk : kVirtualKeys)
        if (name == vk.name)
            return vk.key;
    // VK_F1 to VK_F24.
    if (name.size() >= 5 && name.compare(0, 4, "VK_F") == 0) {
        int n = 0;
        for (std::size_t i = 4; i < name.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(name[i])))
                return std::nullopt;
            n = n * 10 + (name[i] - '0');
        }
        // Testing the first digit rejects a second spelling such as VK_F01. The codes are
        // consecutive: VK_F12 gives 0x70 + 12 - 1 = 0x7B.
        if (n >= 1 && n <= 24 && name[4] != '0')
            return static_cast<WORD>(0x70 + n - 1);
    }
    return std::nullopt;
}

// A parsing method expects tok_ to be the first token of its part and leaves tok_ on the first
// token after it. The block methods are called with the keyword already consumed.
class Parser {
public:
    Parser(std::string_view text, const std::string& file, ResourceTables& tables)
        : lexer_(text, file), tables_(tables) {
        // Reads the first token, so that Run finds tok_ filled. A text that begins with a bad
        // token therefore throws from the constructor.
        Advance();
    }

    void Run() {
        while (tok_.kind != Tok::End) {
            if (IsWord("STRINGTABLE")) {
                Advance();
                StringTable();
                continue;
            }
            if (tok_.kind != Tok::Number)
                Fail("expected STRINGTABLE or a resource id");
            // Saved before Id moves on, so that a duplicate id, noticed after the whole block is
            // read, is reported where the block starts.
            const int line = tok_.line;
            const UINT id = Id("resource id");
            if (IsWord("MENU")) {
                Advance();
                Menu(id, line);
            } else if (IsWord("ACCELERATORS")) {
                Advance();
                Accelerators(id, line);
            } else if (IsWord("DIALOG") || IsWord("DIALOGEX")) {
                // Must be read before Advance replaces the token. Both keywords share one grammar,
                // and the difference is just recorded in the template.
                const bool extended = tok_.text == "DIALOGEX";
                Advance();
                Dialog(id, extended, line);
            } else if (IsWord("BITMAP")) {
                Advance();
                Bitmap(id, line);
            } else {
                Fail("expected MENU, ACCELERATORS, DIALOG, DIALOGEX or BITMAP");
            }
        }
    }

private:
    // Blames the line of the current token. Code that has already moved past the faulty token
    // calls lexer_.Fail with a line it saved.
    [[noreturn]] void Fail(const std::string& message) const { lexer_.Fail(tok_.line, message); }

    void Advance() { tok_ = lexer_.Next(); }

    bool IsWord(const char* word) const { return tok_.kind == Tok::Word && tok_.text == word; }

    void Expect(Tok kind, const char* what) {
        if (tok_.kind != kind)
            Fail(std::string("expected ") + what);
        Advance();
    }

    std::int64_t Number(const char* what) {
        if (tok_.kind != Tok::Number)
            Fail(std::string("expected ") + what);
        const std::int64_t value = tok_.number;
        Advance();
        return value;
    }

    // Number leaves tok_ on the following token, perhaps on a later line, so the line is saved
    // first. The upper limit is the largest WORD, which lets Accelerators cast the result without
    // loss.
    UINT Id(const char* what) {
        const int line = tok_.line;
        const std::int64_t value = Number(what);
        if (value < 0 || value > 0xFFFF)
            lexer_.Fail(line, std::string(what) + " out of range 0-65535");
        return static_cast<UINT>(value);
    }

    // Accepts the signed 16-bit range, so a negative position is possible.
    int Coordinate(const char* what) {
        const int line = tok_.line;
        const std::int64_t value = Number(what);
        if (value < -32768 || value > 32767)
            lexer_.Fail(line, std::string(what) + " out of range");
        return static_cast<int>(value);
    }

    // Numbers joined by "|".
    DWORD Bits(const char* what) {
        // The values are combined in 64 bits and then cut to 32: 0x80000000 | 0x10 gives
        // 0x80000010, and -1 gives 0xFFFFFFFF.
        std::int64_t value = Number(what);
        while (tok_.kind == Tok::Bar) {
            Advance();
            value |= Number(what);
        }
        return static_cast<DWORD>(value);
    }

    // Joins neighbouring strings with nothing between them: "ab" "cd" reads as "abcd". At least
    // one string is required, though it may be empty.
    std::string Text(const char* what) {
        if (tok_.kind != Tok::String)
            Fail(std::string("expected ") + what);
        std::string text = std::move(tok_.text);
        Advance();
        while (tok_.kind == Tok::String) {
            text += tok_.text;
            Advance();
        }
        return text;
    }

    // Makes the comma optional between a string's id and its text.
    void SkipComma() {
        if (tok_.kind == Tok::Comma)
            Advance();
    }

    void StringTable() {
        Expect(Tok::Open, "BEGIN");
        while (tok_.kind != Tok::Close) {
            // The end of the text gets its own message; without this test Id would complain about
            // a missing string id.
            if (tok_.kind == Tok::End)
                Fail("missing END of STRINGTABLE");
            const int line = tok_.line;
            const UINT id = Id("string id");
            SkipComma();
            std::string text = Text("a string");
            // emplace keeps the existing entry, so the first text of an id survives. Strings go in
            // one by one, and those read before an error remain in the table.
            if (!tables_.strings.emplace(id, std::move(text)).second)
                lexer_.Fail(line, "string " + std::to_string(id) + " is defined twice");
        }
        Advance();
    }

    // Consumes one flag. The callers have just passed a comma, so a comma with no flag after it is
    // an error.
    UINT MenuFlag() {
        static constexpr std::pair<const char*, UINT> kFlags[] = {
            {"GRAYED", kMenuGrayed},   {"INACTIVE", kMenuDisabled},     {"CHECKED", kMenuChecked},
            {"MENUBREAK", kMenuBreak}, {"MENUBARBREAK", kMenuBarBreak}, {"HELP", kMenuHelp},
        };
        if (tok_.kind == Tok::Word)
            for (const auto& [name, bit] : kFlags)
                if (tok_.text == name) {
                    Advance();
                    return bit;
                }
        Fail("expected a menu flag (GRAYED, INACTIVE, CHECKED, MENUBREAK, MENUBARBREAK, HELP)");
    }

    // Reads from BEGIN through the matching END. A POPUP makes it call itself on that item's own
    // list, so the nesting of the templates follows the nesting of the script.
    void MenuItems(std::vector<MenuItemTemplate>& items) {
        Expect(Tok::Open, "BEGIN");
        while (tok_.kind != Tok::Close) {
            MenuItemTemplate item;
            if (IsWord("MENUITEM")) {
                Advance();
                if (IsWord("SEPARATOR")) {
                    Advance();
                    // A separator is complete here: it takes no text, id or flags, and a comma
                    // after it fails as an unexpected token.
                    item.flags = kMenuSeparator;
                } else {
                    item.text = Text("the item's text");
                    Expect(Tok::Comma, "',' and the item's id");
                    item.id = Id("command id");
                    while (tok_.kind == Tok::Comma) {
                        Advance();
                        item.flags |= MenuFlag();
                    }
                }
            } else if (IsWord("POPUP")) {
                Advance();
                item.text = Text("the pop-up's text");
                // Set before the listed flags are added, since a later assignment would wipe them
                // out. A pop-up has no id of its own in the script.
                item.flags = kMenuPopup;
                while (tok_.kind == Tok::Comma) {
                    Advance();
                    item.flags |= MenuFlag();
                }
                MenuItems(item.items);
            } else if (tok_.kind == Tok::End) {
                Fail("missing END of menu");
            } else {
                Fail("expected MENUITEM, POPUP or END");
            }
            items.push_back(std::move(item));
        }
        Advance();
    }

    void Menu(UINT id, int line) {
        MenuTemplate menu;
        menu.id = id;
        MenuItems(menu.items);
        if (!tables_.menus.emplace(id, std::move(menu)).second)
            lexer_.Fail(line, "menu " + std::to_string(id) + " is defined twice");
    }

    // An entry is a key, a command id and flags. The key is a string, a VK_ name or a number, and
    // a string can be turned into a code only after the flags are read, because VIRTKEY changes
    // its meaning.
    void Accelerators(UINT id, int line) {
        AcceleratorTemplate table;
        table.id = id;
        Expect(Tok::Open, "BEGIN");
        while (tok_.kind != Tok::Close) {
            if (tok_.kind == Tok::End)
                Fail("missing END of ACCELERATORS");
            const int entryLine = tok_.line;
            AcceleratorEntry entry;
            std::string character;
            // named means that entry.key is already set, from a VK_ name or a number. namedKey is
            // the narrower case of a VK_ name, which demands VIRTKEY; a number may stand without
            // it.
            bool named = false;
            bool namedKey = false;
            if (tok_.kind == Tok::String) {
                character = tok_.text;
                Advance();
                if (character.empty())
                    lexer_.Fail(entryLine, "empty accelerator key");
            } else if (tok_.kind == Tok::Word) {
                auto key = VirtualKeyByName(tok_.text);
                if (!key)
                    Fail("unknown key name " + tok_.text);
                entry.key = *key;
                named = true;
                namedKey = true;
                Advance();
            } else {
                entry.key = static_cast<WORD>(Id("key code"));
                named = true;
            }
            Expect(Tok::Comma, "',' and the command id");
            entry.command = static_cast<WORD>(Id("command id"));
            // ASCII sets no bit, being what an entry is without VIRTKEY. It is remembered to
            // reject an entry that gives both.
            bool ascii = false;
            while (tok_.kind == Tok::Comma) {
                Advance();
                if (IsWord("VIRTKEY"))
                    entry.flags |= kAccelVirtKey;
                else if (IsWord("ASCII"))
                    ascii = true;
                else if (IsWord("NOINVERT"))
                    entry.flags |= kAccelNoInvert;
                else if (IsWord("SHIFT"))
                    entry.flags |= kAccelShift;
                else if (IsWord("CONTROL"))
                    entry.flags |= kAccelControl;
                else if (IsWord("ALT"))
                    entry.flags |= kAccelAlt;
                else
                    Fail("expected an accelerator flag (VIRTKEY, ASCII, NOINVERT, SHIFT, CONTROL, ALT)");
                Advance();
            }
            const bool virtKey = (entry.flags & kAccelVirtKey) != 0;
            if (ascii && virtKey)
                lexer_.Fail(entryLine, "an accelerator is either ASCII or VIRTKEY");
            if (namedKey && !virtKey)
                lexer_.Fail(entryLine, "a key name needs VIRTKEY");
            if (!named) {
                // A leading caret announces a control character: "^C" and "^c" both give 'C' - 'A'
                // + 1 = 3. The caret itself therefore cannot be written as "^", but its number 94
                // is accepted.
                if (character[0] == '^') {
                    if (character.size() != 2 || !std::isalpha(static_cast<unsigned char>(character[1])) ||
                        virtKey)
                        lexer_.Fail(entryLine, "a control character is \"^\" and a letter, without VIRTKEY");
                    entry.key =
                        static_cast<WORD>(std::toupper(static_cast<unsigned char>(character[1])) - 'A' + 1);
                } else {
                    const Utf8Char first = DecodeUtf8(character, 0);
                    const std::uint32_t cp = first.codePoint;
                    // The first character must fill the whole string: "ab" fails, as its first
                    // character covers one byte of two, while a single multi-byte character
                    // passes. A code above 0xFFFF would not fit the WORD.
                    if (first.length == 0 || first.length != character.size() || cp > 0xFFFF)
                        lexer_.Fail(entryLine, "an accelerator key is one character");
                    if (virtKey) {
                        if (cp > 0x7F)
                            lexer_.Fail(entryLine, "a VIRTKEY character must be ASCII");
                        // With VIRTKEY "a" and "A" both give 0x41, the code of the letter key.
                        // Without it the case is kept, and "a" gives 0x61.
                        entry.key = static_cast<WORD>(std::toupper(static_cast<int>(cp)));
                    } else {
                        entry.key = static_cast<WORD>(cp);
                    }
                }
            }
            table.entries.push_back(entry);
        }
        Advance();
        if (!tables_.accelerators.emplace(id, std::move(table)).second)
            lexer_.Fail(line, "accelerator table " + std::to_string(id) + " is defined twice");
    }

    // The x, y, width and height of a dialog or a control, separated by commas (a control's
    // x follows one too).
    template <class Box>
    void Placement(Box& box, bool commaFirst) {
        struct Field {
            int Box::*member;
            const char* name;
            const char* after;
        };
        static constexpr Field kFields[] = {{&Box::x, "x", "',' and x"},
                                            {&Box::y, "y", "',' and y"},
                                            {&Box::cx, "width", "',' and the width"},
                                            {&Box::cy, "height", "',' and the height"}};
        for (const Field& field : kFields) {
            // The loop takes the elements by reference, so comparing the address with kFields
            // singles out the first one. A dialog's x thus needs no comma, while the other fields
            // do.
            if (commaFirst || &field != kFields)
                Expect(Tok::Comma, field.after);
            box.*field.member = Coordinate(field.name);
        }
    }

    void Dialog(UINT id, bool extended, int line) {
        DialogTemplate dialog;
        dialog.id = id;
        dialog.extended = extended;
        Placement(dialog, false);
        // The clauses may come in any order, and a repeated one replaces the earlier value. BEGIN
        // ends the loop because the lexer delivers it as Open, not as a Word.
        while (tok_.kind == Tok::Word) {
            if (IsWord("STYLE")) {
                Advance();
                dialog.style = Bits("style bits");
            } else if (IsWord("EXSTYLE")) {
                Advance();
                dialog.exStyle = Bits("extended style bits");
            } else if (IsWord("CAPTION")) {
                Advance();
                dialog.caption = Text("the caption");
            } else if (IsWord("FONT")) {
                Advance();
                dialog.fontSize = Coordinate("font size");
                Expect(Tok::Comma, "',' and the font name");
                dialog.fontName = Text("the font name");
            } else {
                Fail("expected STYLE, EXSTYLE, CAPTION, FONT or BEGIN");
            }
        }
        Expect(Tok::Open, "BEGIN");
        while (tok_.kind != Tok::Close) {
            if (tok_.kind == Tok::End)
                Fail("missing END of dialog");
            if (!IsWord("CONTROL"))
                Fail("expected CONTROL or END");
            Advance();
            // The order is fixed: text, id, class name, style, x, y, width, height and,
            // optionally, the extended style.
            DialogControlTemplate control;
            control.text = Text("the control's text");
            Expect(Tok::Comma, "',' and the control id");
            {
                const int idLine = tok_.line;
                // Id is not used because -1 is allowed here, the customary Windows id for static
                // controls that are not addressed singly.
                const std::int64_t controlId = Number("control id");
                if (controlId < -1 || controlId > 0xFFFF)
                    lexer_.Fail(idLine, "control id out of range -1-65535");
                control.id = static_cast<int>(controlId);
            }
            Expect(Tok::Comma, "',' and the class name");
            control.className = Text("the class name");
            Expect(Tok::Comma, "',' and the style");
            control.style = Bits("style bits");
            Placement(control, true);
            if (tok_.kind == Tok::Comma) {
                Advance();
                control.exStyle = Bits("extended style bits");
            }
            dialog.controls.push_back(std::move(control));
        }
        Advance();
        if (!tables_.dialogs.emplace(id, std::move(dialog)).second)
            lexer_.Fail(line, "dialog " + std::to_string(id) + " is defined twice");
    }

    void Bitmap(UINT id, int line) {
        // The name is stored as written; whether such a file exists is not tested here.
        std::string file = Text("an image file name");
        if (file.empty())
            lexer_.Fail(line, "bitmap " + std::to_string(id) + " names no file");
        if (!tables_.bitmaps.emplace(id, std::move(file)).second)
            lexer_.Fail(line, "bitmap " + std::to_string(id) + " is defined twice");
    }

    Lexer lexer_;
    ResourceTables& tables_;
    Token tok_;
};

} // namespace

// The tables receive their own copies of all texts, so text and fileName need to live only for the
// duration of the call.
void ParseResourceScript(std::string_view text, const std::string& fileName, ResourceTables& tables) {
    Parser(text, fileName, tables).Run();
}

} // namespace win
