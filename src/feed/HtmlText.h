#pragma once

#include <string>
#include <string_view>

namespace lumivane {

// What a reader shows of a piece of HTML as one line of plain text: tags and comments removed
// (the contents of script and style with them), character references and HTML's named
// entities decoded, and every run of white space, line breaks included, one blank; the ends
// trimmed. A tag of an element that breaks a line (br, p, li, ...) separates the words on its
// two sides. A "<" or "&" that starts no tag or reference stays as it is.
std::string PlainTextOfHtml(std::string_view html);

} // namespace lumivane
