/*
 * Renders a finished DumpNode tree to a stream, either as JSON or as text for reading. Both forms
 * walk the tree recursively, depth first, and pass the depth down so that each level indents its
 * own lines. JSON sends texts and keys through JsonQuoted; the text form sends labels and values
 * through TerminalSafe before they reach the stream.
 */
#include "DumpWriters.h"

#include "SafeText.h"

#include <string>

namespace lumivane::feeddump {

namespace {

std::string Indent(int depth) {
    return std::string(static_cast<std::size_t>(depth) * 2, ' ');
}

bool IsContainer(const DumpNode& node) {
    return node.kind == DumpNode::Kind::Object || node.kind == DumpNode::Kind::Array;
}

// The default case serves Text nodes. Both callers deal with containers first, so an Object or
// Array does not get here.
std::string ScalarText(const DumpNode& node) {
    switch (node.kind) {
    case DumpNode::Kind::Number:
        return std::to_string(node.number);
    case DumpNode::Kind::Flag:
        return node.flag ? "true" : "false";
    default:
        return node.text;
    }
}

void WriteJsonValue(std::ostream& out, const DumpNode& node, int depth) {
    if (node.kind == DumpNode::Kind::Text) {
        out << JsonQuoted(node.text);
        return;
    }
    if (!IsContainer(node)) {
        out << ScalarText(node);
        return;
    }
    const bool isObject = node.kind == DumpNode::Kind::Object;
    out << (isObject ? '{' : '[');
    // The first child is preceded by a bare line break and later ones by a comma and a line break,
    // so no comma trails. A container without children prints as {} or [] on one line.
    const char* separator = "\n";
    for (const DumpNode& child : node.children) {
        out << separator << Indent(depth + 1);
        if (isObject) {
            out << JsonQuoted(child.name) << ": ";
        }
        WriteJsonValue(out, child, depth + 1);
        separator = ",\n";
    }
    if (!node.children.empty()) {
        out << '\n' << Indent(depth);
    }
    out << (isObject ? '}' : ']');
}

// Ends with a line break of its own. At depth 1, "a\nb" gives "a", then "b" indented by two
// spaces.
void WriteTextLines(std::ostream& out, const std::string& text, int depth) {
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos;
         start = end + 1, end = text.find('\n', start)) {
        out << text.substr(start, end - start) << '\n' << Indent(depth);
    }
    out << text.substr(start) << '\n';
}

void WriteTextNode(std::ostream& out, const DumpNode& node, const std::string& label, int depth) {
    out << Indent(depth) << TerminalSafe(label) << ':';
    if (!IsContainer(node)) {
        // TerminalSafe leaves line feeds in place, so the value can still be split into lines
        // afterwards.
        const std::string value = TerminalSafe(ScalarText(node));
        out << (value.empty() ? "" : " ");
        WriteTextLines(out, value, depth + 1);
        return;
    }
    out << (node.children.empty() ? " (none)\n" : "\n");
    int number = 0;
    for (const DumpNode& child : node.children) {
        const std::string childLabel =
            node.kind == DumpNode::Kind::Array ? "#" + std::to_string(++number) : child.name;
        WriteTextNode(out, child, childLabel, depth + 1);
    }
}

} // namespace

void WriteJson(std::ostream& out, const DumpNode& root) {
    WriteJsonValue(out, root, 0);
    out << '\n';
}

void WriteText(std::ostream& out, const DumpNode& root) {
    // The root has no label; its children start at depth 0.
    for (const DumpNode& child : root.children) {
        WriteTextNode(out, child, child.name, 0);
    }
}

} // namespace lumivane::feeddump
