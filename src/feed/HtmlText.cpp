/*
 * Reduces HTML to one line of plain text in a single pass. PlainTextOfHtml looks at the current
 * position and skips a comment, a tag or the content of a script or style, decodes a character
 * reference, or copies the byte. What is kept goes to a LineBuilder, which folds white space.
 * Elements that break a line leave a blank, so their texts do not run together. A comment or tag
 * left open is skipped to the end of the input.
 */
#include "feed/HtmlText.h"

#include "common/Ascii.h"
#include "common/Utf8.h"

#include <array>
#include <libxml/HTMLparser.h>

namespace lumivane {

namespace {

constexpr char32_t kReplacement = 0xFFFD;
// Longer than any entity name HTML knows.
constexpr std::size_t kMaxEntityName = 32;

constexpr std::array<std::string_view, 34> kLineBreakingElements = {
    "address", "article", "aside",      "blockquote", "br",     "caption", "dd",  "div",
    "dl",      "dt",      "figcaption", "figure",     "footer", "h1",      "h2",  "h3",
    "h4",      "h5",      "h6",         "header",     "hr",     "li",      "nav", "ol",
    "p",       "pre",     "section",    "table",      "td",     "th",      "tr",  "ul"};

// U+00A0 is not among them, so a no-break space stays in the text as a character of its own.
bool IsBlank(char32_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool IsNameChar(char c) {
    return IsAsciiLetter(c) || IsAsciiDigit(c) || c == ':' || c == '-' || c == '_' || c == '.';
}

// Collects the text, one blank for every run of white space, none at the ends.
class LineBuilder {
public:
    // A blank is only noted here and written before the next text, so white space at the end is
    // never written and an empty line takes none at its start.
    void Blank() { FBlankPending = !FLine.empty(); }
    void Append(char32_t c) {
        if (IsBlank(c))
            return Blank();
        std::string utf8;
        AppendUtf8(utf8, c);
        Put(utf8);
    }
    // Takes one byte of the source as it is; the blanks are ASCII, so no byte of a longer UTF-8
    // sequence is mistaken for one.
    void AppendRaw(char c) {
        if (IsBlank(static_cast<unsigned char>(c)))
            return Blank();
        Put(std::string_view(&c, 1));
    }
    std::string Take() { return std::move(FLine); }

private:
    // Text that is no blank, after the blank that a run of white space before it left.
    void Put(std::string_view text) {
        if (FBlankPending)
            FLine += ' ';
        FBlankPending = false;
        FLine += text;
    }

    std::string FLine;
    bool FBlankPending = false;
};

char32_t CharacterOfNumber(std::string_view digits, int base) {
    if (digits.empty())
        return 0;
    char32_t value = 0;
    for (char c : digits) {
        const int digit = IsAsciiDigit(c) ? c - '0' : AsciiLower(c) - 'a' + 10;
        if (digit < 0 || digit >= base)
            return 0;
        value = value * static_cast<char32_t>(base) + static_cast<char32_t>(digit);
        // Tested at each digit, so value stays small enough that the next multiplication cannot
        // wrap.
        if (value > 0x10FFFF)
            return kReplacement;
    }
    // Zero would tell the callers that there is no reference, so a reference to number 0 gives the
    // replacement character instead.
    if (value == 0 || (value >= 0xD800 && value <= 0xDFFF))
        return kReplacement;
    return value;
}

// The character the reference at the start of `text` ("&...;") stands for, and its length;
// 0 when it is none.
char32_t Reference(std::string_view text, std::size_t& length) {
    // The bounded search keeps a lone "&" from scanning the rest of the text for a semicolon.
    const std::size_t semicolon = text.substr(0, kMaxEntityName + 3).find(';');
    if (semicolon == std::string_view::npos || semicolon < 2)
        return 0;
    length = semicolon + 1;
    const std::string_view body = text.substr(1, semicolon - 1);
    if (body[0] == '#') {
        if (body.size() > 1 && (body[1] == 'x' || body[1] == 'X'))
            return CharacterOfNumber(body.substr(2), 16);
        return CharacterOfNumber(body.substr(1), 10);
    }
    for (char c : body)
        if (!IsAsciiLetter(c) && !IsAsciiDigit(c))
            return 0;
    const std::string name(body);
    const htmlEntityDesc* entity = htmlEntityLookup(BAD_CAST name.c_str());
    return entity ? static_cast<char32_t>(entity->value) : 0;
}

// Where the tag starting at `start` ("<" then a name, "/" or "!") ends, just past its ">";
// quoted attribute values may hold ">".
std::size_t EndOfTag(std::string_view html, std::size_t start) {
    char quote = 0;
    for (std::size_t i = start + 1; i < html.size(); ++i) {
        const char c = html[i];
        if (quote) {
            quote = c == quote ? 0 : quote;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i + 1;
        }
    }
    return html.size();
}

// The element name of a start or end tag, lower case and without a prefix.
std::string TagName(std::string_view tag) {
    // `tag` must hold at least two characters, which StartsTag has ensured. The name "svg:P" gives
    // "p", and a doctype gives an empty name, as "!" is no name character.
    std::size_t i = tag[1] == '/' ? 2 : 1;
    const std::size_t begin = i;
    while (i < tag.size() && IsNameChar(tag[i]))
        ++i;
    std::string_view name = tag.substr(begin, i - begin);
    if (const std::size_t colon = name.rfind(':'); colon != std::string_view::npos)
        name.remove_prefix(colon + 1);
    return AsciiLowered(std::string(name));
}

bool BreaksLine(std::string_view name) {
    for (std::string_view element : kLineBreakingElements)
        if (element == name)
            return true;
    return false;
}

// Past the end tag of `name` (script, style) from `from`, or the end of the text.
std::size_t PastEndTag(std::string_view html, std::size_t from, std::string_view name) {
    // Inside a script or style a "<" alone starts no tag, so the search looks for "</". `at + 2`
    // is at most the size of the text, so substr cannot throw.
    for (std::size_t at = html.find("</", from); at != std::string_view::npos;
         at = html.find("</", at + 2))
        if (EqualsIgnoringAsciiCase(html.substr(at + 2, name.size()), name))
            return EndOfTag(html, at);
    return html.size();
}

// A "<" that starts no tag stays in the text, as in "a < b".
bool StartsTag(std::string_view rest) {
    if (rest.size() < 2)
        return false;
    const char next = rest[1];
    return IsAsciiLetter(next) || next == '!' || next == '?' ||
           (next == '/' && rest.size() > 2 && IsAsciiLetter(rest[2]));
}

} // namespace

std::string PlainTextOfHtml(std::string_view html) {
    LineBuilder line;
    for (std::size_t i = 0; i < html.size();) {
        const char c = html[i];
        // Must come before the tag test, which "<!" also meets: taken as a tag, a comment holding
        // "a > b" would end at that ">" and leave the rest in the text.
        if (c == '<' && html.substr(i).starts_with("<!--")) {
            const std::size_t end = html.find("-->", i + 4);
            i = end == std::string_view::npos ? html.size() : end + 3;
        } else if (c == '<' && StartsTag(html.substr(i))) {
            const std::size_t end = EndOfTag(html, i);
            const std::string name = TagName(html.substr(i, end - i));
            // Start and end tags both count: two paragraphs "one" and "two" give "one two", while
            // a bold "a" before a plain "b" gives "ab".
            if (BreaksLine(name))
                line.Blank();
            const bool opensRawText = html[i + 1] != '/' && (name == "script" || name == "style");
            i = opensRawText ? PastEndTag(html, end, name) : end;
        } else if (c == '&') {
            std::size_t length = 0;
            const char32_t character = Reference(html.substr(i), length);
            if (character) {
                line.Append(character);
                // The decoded character is not read again, so "&amp;lt;" gives "&lt;".
                i += length;
            } else {
                line.AppendRaw(c);
                ++i;
            }
        } else {
            line.AppendRaw(c);
            ++i;
        }
    }
    return line.Take();
}

} // namespace lumivane
