#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

struct _xmlDoc;
struct _xmlNode;

namespace lumivane {

// A node of a loaded document: an element, a text, CDATA, comment or
// attribute node, or null. A small value type; it stays valid as long as the
// document it comes from. Names compare exactly and case-sensitively.
class XmlNode {
public:
    class Iterator;
    class Range;

    XmlNode() = default;
    explicit XmlNode(_xmlNode* node) : FNode(node) {}

    bool IsNull() const { return FNode == nullptr; }
    explicit operator bool() const { return FNode != nullptr; }
    bool IsElement() const;

    // The name as written: prefix, colon, local name. Empty for nodes other
    // than elements and attributes.
    std::string QualifiedName() const;
    // The part after the colon, or the whole name when there is no prefix.
    std::string_view LocalName() const;
    bool HasQualifiedName(std::string_view name) const;
    bool HasLocalName(std::string_view name) const;
    // Qualified or local name equals `name`.
    bool HasName(std::string_view name) const;
    // The namespace an element or attribute lies in; empty for none.
    std::string_view NamespaceURI() const;

    // Children in document order; the count is taken when the range is made.
    Range Children() const;
    std::size_t ChildCount() const;
    bool HasChildNodes() const;
    // Every child is a text or CDATA node (and there is at least one).
    bool HasOnlyTextChildren() const;
    XmlNode FirstChildNode() const;

    // First child named `name` (qualified or local name) that lies in this
    // element's namespace; any child when this element has none.
    XmlNode FirstChildNamed(std::string_view name) const;
    // As FirstChildNamed, but appends an empty element of that name when
    // there is none and returns it.
    XmlNode ChildByName(std::string_view name);

    // Attributes: namespace declarations count as attributes here.
    bool HasAttributes() const;
    // The first attribute node whose qualified or local name is `name`,
    // whatever its namespace.
    XmlNode AttributeNamed(std::string_view name) const;
    // The attribute whose qualified name is `name`; absent is null, an empty
    // one gives a present, empty value.
    bool HasAttribute(std::string_view qualifiedName) const;
    std::string_view Attribute(std::string_view qualifiedName) const;

    // The text of the node: for an element the content of its text and CDATA
    // children, joined (empty without children; EXMLSingleTextError when any
    // other node is among them); for any other node its value. Empty text
    // stands for null.
    std::string Text() const;
    // An element's children written out as XML: its markup as text.
    std::string InnerMarkup() const;
    // The text as a value to store: a null (empty) text raises EConvertError.
    std::string TextValue() const;
    // The text as a signed 32-bit decimal integer, or EConvertError.
    int IntegerValue() const;

    friend bool operator==(XmlNode a, XmlNode b) { return a.FNode == b.FNode; }

private:
    _xmlNode* FNode = nullptr;
};

class XmlNode::Iterator {
public:
    Iterator(_xmlNode* node, std::size_t left) : FNode(node), FLeft(left) {}
    XmlNode operator*() const { return XmlNode(FNode); }
    Iterator& operator++();
    bool operator==(const Iterator& other) const { return FLeft == other.FLeft; }

private:
    _xmlNode* FNode;
    std::size_t FLeft;
};

class XmlNode::Range {
public:
    Range(_xmlNode* first, std::size_t count) : FFirst(first), FCount(count) {}
    Iterator begin() const { return {FFirst, FCount}; }
    Iterator end() const { return {nullptr, 0}; }
    std::size_t size() const { return FCount; }

private:
    _xmlNode* FFirst;
    std::size_t FCount;
};

// A document owned by the feed component. Loading never reads an external
// entity or DTD, never touches the network, and bounds entity expansion and
// nesting depth.
class XmlDocument {
public:
    XmlDocument(); // active and empty
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Parses the bytes with the encoding the document declares (byte-order
    // mark or XML declaration, UTF-8 otherwise); names and texts become
    // UTF-8. Raises EDOMParseError for empty or malformed input, leaving
    // the document empty.
    void LoadFromBytes(std::string_view bytes);
    bool IsEmpty() const { return !FDoc; }
    // Null for an empty document.
    XmlNode DocumentElement() const;

private:
    struct Deleter {
        void operator()(_xmlDoc* doc) const;
    };
    std::unique_ptr<_xmlDoc, Deleter> FDoc;
};

} // namespace lumivane
