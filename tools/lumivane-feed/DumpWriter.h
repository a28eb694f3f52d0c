#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace lumivane::feeddump {

// Writes the dump as it is produced, without building it first: named values, objects and arrays
// (whose elements have no names), nested. A container opened with `omitIfEmpty` that receives
// nothing leaves no trace; any other empty container is shown as empty.
class DumpWriter {
public:
    virtual ~DumpWriter();

    void BeginObject(std::string_view name, bool omitIfEmpty = false);
    void BeginArray(std::string_view name, bool omitIfEmpty = false);
    void End();
    void Text(std::string_view name, std::string_view value);
    void Number(std::string_view name, long long value);
    void Flag(std::string_view name, bool value);
    // Ends every open container and hands what is left to the stream.
    void Finish();

protected:
    struct Frame {
        std::string name;
        bool isArray = false;
        bool omitIfEmpty = false;
        bool shown = false; // its opening has been written
        int children = 0;
    };

    explicit DumpWriter(std::ostream& out);

    // How a kind of dump spells things. `depth` is the nesting of the value being labelled,
    // written or closed: 1 for a value of the root object.
    virtual void WriteRootOpening() = 0;
    virtual void WriteRootClosing(const Frame& root) = 0;
    virtual void WriteLabel(const Frame& parent, std::string_view name, int depth) = 0;
    virtual void WriteScalar(std::string_view text, bool quoted, int depth) = 0;
    virtual void WriteOpening(const Frame& frame) = 0;
    virtual void WriteClosing(const Frame& frame, int depth) = 0;
    virtual void WriteEmpty(const Frame& frame) = 0;

    std::string& Buffer() { return FBuffer; }

private:
    void Begin(std::string_view name, bool isArray, bool omitIfEmpty);
    void Scalar(std::string_view name, std::string_view text, bool quoted);
    // Writes the openings of the containers not shown yet, outermost first.
    void ShowOpenFrames();
    void FlushIfFull();

    std::ostream& FOut;
    std::string FBuffer;
    std::vector<Frame> FFrames;
};

// One indented JSON object.
class JsonDumpWriter : public DumpWriter {
public:
    explicit JsonDumpWriter(std::ostream& out);

private:
    void WriteRootOpening() override;
    void WriteRootClosing(const Frame& root) override;
    void WriteLabel(const Frame& parent, std::string_view name, int depth) override;
    void WriteScalar(std::string_view text, bool quoted, int depth) override;
    void WriteOpening(const Frame& frame) override;
    void WriteClosing(const Frame& frame, int depth) override;
    void WriteEmpty(const Frame& frame) override;
};

// For reading: "name: value" lines, nested parts indented, array elements numbered from 1, line
// breaks inside a text continued on indented lines; an empty container reads "(none)".
class TextDumpWriter : public DumpWriter {
public:
    explicit TextDumpWriter(std::ostream& out);

private:
    void WriteRootOpening() override;
    void WriteRootClosing(const Frame& root) override;
    void WriteLabel(const Frame& parent, std::string_view name, int depth) override;
    void WriteScalar(std::string_view text, bool quoted, int depth) override;
    void WriteOpening(const Frame& frame) override;
    void WriteClosing(const Frame& frame, int depth) override;
    void WriteEmpty(const Frame& frame) override;
};

} // namespace lumivane::feeddump
