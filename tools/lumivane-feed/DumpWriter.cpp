/*
 * Turns a stream of calls into JSON or indented text, holding back a container's opening until
 * something is written inside it. The base class keeps a stack of frames with the root at the
 * bottom, and the subclasses only spell labels, values and brackets into the shared buffer. The
 * buffer goes to the stream in large pieces, and Finish must come last, as the destructor writes
 * nothing.
 */
#include "DumpWriter.h"

#include "SafeText.h"

namespace lumivane::feeddump {

namespace {

constexpr std::size_t kFlushSize = 64 * 1024;

void Indent(std::string& out, int depth) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
}

} // namespace

DumpWriter::DumpWriter(std::ostream& out) : FOut(out) {
    FBuffer.reserve(kFlushSize * 2);
    FFrames.push_back(Frame{"", false, false, false, 0});
}

DumpWriter::~DumpWriter() = default;

void DumpWriter::BeginObject(std::string_view name, bool omitIfEmpty) {
    Begin(name, false, omitIfEmpty);
}

void DumpWriter::BeginArray(std::string_view name, bool omitIfEmpty) {
    Begin(name, true, omitIfEmpty);
}

void DumpWriter::Begin(std::string_view name, bool isArray, bool omitIfEmpty) {
    FFrames.push_back(Frame{std::string(name), isArray, omitIfEmpty, false, 0});
}

// A frame's index in the stack is also its depth: the root is 0, a container directly inside it 1.
// Once something is written inside, even a container marked `omitIfEmpty` is shown.
void DumpWriter::ShowOpenFrames() {
    if (!FFrames.front().shown) {
        WriteRootOpening();
        FFrames.front().shown = true;
    }
    for (std::size_t i = 1; i < FFrames.size(); ++i) {
        Frame& frame = FFrames[i];
        if (frame.shown)
            continue;
        Frame& parent = FFrames[i - 1];
        WriteLabel(parent, frame.name, static_cast<int>(i));
        ++parent.children;
        WriteOpening(frame);
        frame.shown = true;
    }
}

// Needs a matching Begin, since the root frame must stay for Finish. The frame is copied because
// the pop destroys it.
void DumpWriter::End() {
    const Frame frame = FFrames.back();
    const int depth = static_cast<int>(FFrames.size()) - 1;
    FFrames.pop_back();
    if (frame.shown) {
        WriteClosing(frame, depth);
    } else if (!frame.omitIfEmpty) {
        // The ended frame is already popped, so this opens only its ancestors; the frame itself is
        // written as empty.
        ShowOpenFrames();
        Frame& parent = FFrames.back();
        WriteLabel(parent, frame.name, depth);
        ++parent.children;
        WriteEmpty(frame);
    }
    FlushIfFull();
}

void DumpWriter::Scalar(std::string_view name, std::string_view text, bool quoted) {
    ShowOpenFrames();
    Frame& parent = FFrames.back();
    // The stack size is one more than the innermost container's depth: with only the root open,
    // the value is at depth 1.
    const int depth = static_cast<int>(FFrames.size());
    WriteLabel(parent, name, depth);
    ++parent.children;
    WriteScalar(text, quoted, depth);
    FlushIfFull();
}

void DumpWriter::Text(std::string_view name, std::string_view value) {
    Scalar(name, value, true);
}

void DumpWriter::Number(std::string_view name, long long value) {
    Scalar(name, std::to_string(value), false);
}

void DumpWriter::Flag(std::string_view name, bool value) {
    Scalar(name, value ? "true" : "false", false);
}

// With no values at all, ShowOpenFrames still writes the root's opening, so the JSON result is
// "{}" and a newline.
void DumpWriter::Finish() {
    while (FFrames.size() > 1)
        End();
    ShowOpenFrames();
    WriteRootClosing(FFrames.front());
    FOut.write(FBuffer.data(), static_cast<std::streamsize>(FBuffer.size()));
    FBuffer.clear();
    FOut.flush();
}

void DumpWriter::FlushIfFull() {
    if (FBuffer.size() >= kFlushSize) {
        FOut.write(FBuffer.data(), static_cast<std::streamsize>(FBuffer.size()));
        FBuffer.clear();
    }
}

JsonDumpWriter::JsonDumpWriter(std::ostream& out) : DumpWriter(out) {}

void JsonDumpWriter::WriteRootOpening() {
    Buffer() += '{';
}

void JsonDumpWriter::WriteRootClosing(const Frame& root) {
    Buffer() += root.children == 0 ? "}\n" : "\n}\n";
}

// `parent.children` must still exclude this value: 0 means no comma before it. Callers therefore
// count it only after the label.
void JsonDumpWriter::WriteLabel(const Frame& parent, std::string_view name, int depth) {
    std::string& out = Buffer();
    out += parent.children == 0 ? "\n" : ",\n";
    Indent(out, depth);
    if (!parent.isArray) {
        AppendJsonQuoted(out, name);
        out += ": ";
    }
}

void JsonDumpWriter::WriteScalar(std::string_view text, bool quoted, int) {
    if (quoted)
        AppendJsonQuoted(Buffer(), text);
    else
        Buffer() += text;
}

void JsonDumpWriter::WriteOpening(const Frame& frame) {
    Buffer() += frame.isArray ? '[' : '{';
}

void JsonDumpWriter::WriteClosing(const Frame& frame, int depth) {
    std::string& out = Buffer();
    if (frame.children > 0) {
        out += '\n';
        Indent(out, depth);
    }
    out += frame.isArray ? ']' : '}';
}

void JsonDumpWriter::WriteEmpty(const Frame& frame) {
    Buffer() += frame.isArray ? "[]" : "{}";
}

TextDumpWriter::TextDumpWriter(std::ostream& out) : DumpWriter(out) {}

void TextDumpWriter::WriteRootOpening() {}

void TextDumpWriter::WriteRootClosing(const Frame&) {}

void TextDumpWriter::WriteLabel(const Frame& parent, std::string_view name, int depth) {
    std::string& out = Buffer();
    Indent(out, depth - 1);
    if (parent.isArray) {
        out += '#';
        out += std::to_string(parent.children + 1);
    } else {
        AppendTerminalSafe(out, name);
    }
    out += ':';
}

void TextDumpWriter::WriteScalar(std::string_view text, bool, int depth) {
    std::string& out = Buffer();
    if (!text.empty())
        out += ' ';
    // Line breaks in the value continue on lines indented one step further.
    const std::size_t start = out.size();
    AppendTerminalSafe(out, text);
    // The search begins at `start` so that earlier line breaks in the buffer stay untouched. At
    // depth 1 the label has no indent and continuation lines get two spaces.
    for (std::size_t at = out.find('\n', start); at != std::string::npos;
         at = out.find('\n', at + 1)) {
        out.insert(at + 1, static_cast<std::size_t>(depth) * 2, ' ');
    }
    out += '\n';
}

// Ends the label's line, so "name:" stands alone above its children.
void TextDumpWriter::WriteOpening(const Frame&) {
    Buffer() += '\n';
}

void TextDumpWriter::WriteClosing(const Frame&, int) {}

void TextDumpWriter::WriteEmpty(const Frame&) {
    Buffer() += " (none)\n";
}

} // namespace lumivane::feeddump
