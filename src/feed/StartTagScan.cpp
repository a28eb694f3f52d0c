#include "feed/StartTagScan.h"

#include <algorithm>
#include <cstdint>
#include <libxml/encoding.h>
#include <libxml/tree.h>
#include <memory>
#include <string>

namespace lumivane {

namespace {

// The document as a sequence of code units of 1, 2 or 4 bytes; only the ASCII characters of the
// markup matter, so every unit is compared as a number.
class Units {
public:
    Units(std::string_view bytes, std::size_t width, bool bigEndian)
        : FBytes(bytes), FWidth(width), FBigEndian(bigEndian) {}

    std::size_t size() const { return FBytes.size() / FWidth; }
    std::uint32_t operator[](std::size_t i) const {
        std::uint32_t unit = 0;
        for (std::size_t b = 0; b < FWidth; ++b) {
            const std::size_t at = FBigEndian ? b : FWidth - 1 - b;
            unit = unit << 8 | static_cast<unsigned char>(FBytes[i * FWidth + at]);
        }
        return unit;
    }

private:
    std::string_view FBytes;
    std::size_t FWidth;
    bool FBigEndian;
};

class Scanner {
public:
    Scanner(const Units& units, std::size_t limit) : FUnits(units), FLimit(limit) {}

    std::optional<std::size_t> Run() {
        while (FAt < FUnits.size()) {
            if (At(0) != '<') {
                Advance();
                continue;
            }
            if (At(1) == '!') {
                SkipExclamation();
            } else if (At(1) == '?') {
                SkipPast("?>");
            } else if (At(1) == '/') {
                SkipPast(">");
            } else if (const std::size_t line = FLine; CountAttributes() > FLimit) {
                return line;
            }
        }
        return std::nullopt;
    }

private:
    std::uint32_t At(std::size_t ahead) const {
        return FAt + ahead < FUnits.size() ? FUnits[FAt + ahead] : 0;
    }
    bool LooksAt(std::string_view text) const {
        for (std::size_t i = 0; i < text.size(); ++i)
            if (At(i) != static_cast<unsigned char>(text[i]))
                return false;
        return true;
    }
    void Advance(std::size_t count = 1) {
        for (; count > 0 && FAt < FUnits.size(); --count, ++FAt)
            if (FUnits[FAt] == '\n')
                ++FLine;
    }
    void SkipPast(std::string_view end) {
        while (FAt < FUnits.size() && !LooksAt(end))
            Advance();
        Advance(end.size());
    }
    void SkipQuoted() {
        const std::uint32_t quote = At(0);
        Advance();
        while (FAt < FUnits.size() && At(0) != quote)
            Advance();
        Advance();
    }

    void SkipExclamation() {
        if (LooksAt("<!--")) {
            Advance(4);
            SkipPast("-->");
        } else if (LooksAt("<![CDATA[")) {
            SkipPast("]]>");
        } else {
            SkipDeclaration();
        }
    }

    // <!DOCTYPE ...> with its internal subset: quoted literals, comments and processing
    // instructions may hold any character.
    void SkipDeclaration() {
        Advance(2);
        int depth = 0;
        while (FAt < FUnits.size()) {
            const std::uint32_t c = At(0);
            if (c == '"' || c == '\'') {
                SkipQuoted();
            } else if (LooksAt("<!--")) {
                Advance(4);
                SkipPast("-->");
            } else if (LooksAt("<?")) {
                SkipPast("?>");
            } else if (c == '[') {
                ++depth, Advance();
            } else if (c == ']') {
                depth = std::max(depth - 1, 0), Advance();
            } else if (c == '>' && depth == 0) {
                Advance();
                return;
            } else {
                Advance();
            }
        }
    }

    // Each attribute has exactly one "=" outside its quoted value. A "<" ends the tag wherever
    // it stands: libxml2 stops there too.
    std::size_t CountAttributes() {
        Advance();
        std::size_t count = 0;
        while (FAt < FUnits.size()) {
            const std::uint32_t c = At(0);
            if (c == '>' || c == '<') {
                if (c == '>')
                    Advance();
                return count;
            }
            if (c == '=') {
                ++count;
                Advance();
            } else if (c == '"' || c == '\'') {
                const std::uint32_t quote = c;
                Advance();
                while (FAt < FUnits.size() && At(0) != quote && At(0) != '<')
                    Advance();
                if (At(0) == quote)
                    Advance();
            } else {
                Advance();
            }
        }
        return count;
    }

    const Units& FUnits;
    std::size_t FLimit;
    std::size_t FAt = 0;
    std::size_t FLine = 1;
};

std::optional<std::size_t> ScanUnits(std::string_view bytes, std::size_t width, bool bigEndian,
                                     std::size_t limit) {
    const Units units(bytes, width, bigEndian);
    return Scanner(units, limit).Run();
}

struct HandlerCloser {
    void operator()(xmlCharEncodingHandler* handler) const { xmlCharEncCloseFunc(handler); }
};
struct BufferDeleter {
    void operator()(xmlBuffer* buffer) const { xmlBufferFree(buffer); }
};

// The name in encoding="..." of an XML declaration written in ASCII, or empty.
std::string DeclaredEncoding(std::string_view bytes) {
    const std::string_view head = bytes.substr(0, std::min<std::size_t>(bytes.size(), 512));
    if (!head.starts_with("<?xml"))
        return {};
    const std::size_t end = head.find("?>");
    const std::size_t key = head.substr(0, end).find("encoding");
    if (key == std::string_view::npos)
        return {};
    std::size_t at = key + 8;
    while (at < head.size() && (head[at] == ' ' || head[at] == '=' || head[at] == '\t'))
        ++at;
    if (at >= head.size() || (head[at] != '"' && head[at] != '\''))
        return {};
    const std::size_t close = head.find(head[at], at + 1);
    return close == std::string_view::npos ? std::string()
                                           : std::string(head.substr(at + 1, close - at - 1));
}

// The document decoded into UTF-8 by the converter libxml2 itself would use; empty when there is
// no such converter (libxml2 then refuses the document anyway).
std::string Decoded(std::string_view bytes, xmlCharEncodingHandler* handler) {
    std::unique_ptr<xmlCharEncodingHandler, HandlerCloser> owned(handler);
    std::unique_ptr<xmlBuffer, BufferDeleter> in(
        xmlBufferCreateStatic(const_cast<char*>(bytes.data()), bytes.size()));
    std::unique_ptr<xmlBuffer, BufferDeleter> out(xmlBufferCreate());
    if (!handler || !in || !out)
        return {};
    xmlCharEncInFunc(handler, out.get(), in.get());
    return std::string(reinterpret_cast<const char*>(xmlBufferContent(out.get())),
                       static_cast<std::size_t>(xmlBufferLength(out.get())));
}

} // namespace

std::optional<std::size_t> LineOfCrowdedStartTagInUtf8(std::string_view text, std::size_t limit) {
    return ScanUnits(text, 1, false, limit);
}

std::optional<std::size_t> LineOfCrowdedStartTag(std::string_view document, std::size_t limit) {
    const auto* first = reinterpret_cast<const unsigned char*>(document.data());
    switch (document.size() < 4 ? XML_CHAR_ENCODING_NONE : xmlDetectCharEncoding(first, 4)) {
    case XML_CHAR_ENCODING_UTF16LE:
        return ScanUnits(document, 2, false, limit);
    case XML_CHAR_ENCODING_UTF16BE:
        return ScanUnits(document, 2, true, limit);
    case XML_CHAR_ENCODING_UCS4LE:
        return ScanUnits(document, 4, false, limit);
    case XML_CHAR_ENCODING_UCS4BE:
        return ScanUnits(document, 4, true, limit);
    case XML_CHAR_ENCODING_EBCDIC:
        // The markup characters that matter here are the same in every EBCDIC code page.
        return LineOfCrowdedStartTagInUtf8(
            Decoded(document, xmlGetCharEncodingHandler(XML_CHAR_ENCODING_EBCDIC)), limit);
    default:
        break;
    }
    // In UTF-8 and the encodings that keep ASCII as it is, the bytes can be scanned as they are.
    // An encoding that may write markup differently (UTF-7, ISO-2022, ...) is decoded and
    // scanned as well: which of the two libxml2 ends up reading depends on how it copes with
    // the declaration.
    if (const auto line = LineOfCrowdedStartTagInUtf8(document, limit))
        return line;
    const std::string declared = DeclaredEncoding(document);
    if (declared.empty())
        return std::nullopt;
    const xmlCharEncoding known = xmlParseCharEncoding(declared.c_str());
    if (known == XML_CHAR_ENCODING_UTF8 || known == XML_CHAR_ENCODING_ASCII ||
        (known >= XML_CHAR_ENCODING_8859_1 && known <= XML_CHAR_ENCODING_8859_9))
        return std::nullopt;
    return LineOfCrowdedStartTagInUtf8(
        Decoded(document, xmlFindCharEncodingHandler(declared.c_str())), limit);
}

} // namespace lumivane
