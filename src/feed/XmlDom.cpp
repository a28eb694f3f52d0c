/*
 * Loads feed bytes into a libxml2 tree and reads that tree through light node handles.
 * XmlDocument::LoadFromBytes scans the raw bytes, parses them under a ParseGuard and stores the
 * tree only once everything has succeeded; DocumentElement is then the way in. An XmlNode merely
 * borrows a pointer into the tree, and the string views it returns point there too, so they end
 * with the document or its next load. Name tests go through a few helpers that handle bound and
 * unbound prefixes alike. ChildByName is the one method here that changes a loaded tree.
 */
#include "feed/XmlDom.h"

#include "feed/Conversion.h"
#include "feed/FeedErrors.h"
#include "feed/ParseGuard.h"
#include "feed/PieceReader.h"
#include "feed/StartTagScan.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlerror.h>
#include <mutex>
#include <new>

namespace lumivane {

namespace {

// Entities declared in the document itself are expanded, so that a title
// written with one is still a single text. Never loads an external entity or
// DTD (the loader below refuses every one), never goes to the network and
// keeps libxml2's limits on entity expansion and depth (no XML_PARSE_HUGE, no
// DTD loading or validation). Whitespace-only text between elements goes to
// BlankBetweenElements below instead of into the document.
constexpr int kParseOptions =
    XML_PARSE_NOENT | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_COMPACT;

constexpr const char* kXhtmlNamespace = "http://www.w3.org/1999/xhtml";

xmlParserInputPtr RefuseExternalEntity(const char*, const char*, xmlParserCtxtPtr) {
    return nullptr;
}

void IgnoreMessage(void*, const char*, ...) {}

// Whitespace-only text between elements is dropped, so that a value that sits between blank
// lines is still the element's single text node and the indentation of a big feed costs no
// nodes. Inside XHTML markup it is content: the blank between two links of a paragraph.
void BlankBetweenElements(void* context, const xmlChar* text, int length) {
    const auto* parser = static_cast<xmlParserCtxtPtr>(context);
    const xmlNode* parent = parser->node;
    // Only the innermost open element is asked, so blanks directly inside an element of another
    // namespace are dropped even when that element is nested in XHTML.
    if (parent && parent->ns && xmlStrEqual(parent->ns->href, BAD_CAST kXhtmlNamespace))
        parser->sax->characters(context, text, length);
}

// Write callback for InnerMarkup. Returning the full length reports that the bytes were taken; -1
// marks the output buffer as failed, which InnerMarkup finds out when it closes the buffer.
int AppendToString(void* target, const char* bytes, int length) {
    try {
        static_cast<std::string*>(target)->append(bytes, static_cast<std::size_t>(length));
        return length;
    } catch (...) { // no exception may cross libxml2's frames
        return -1;
    }
}

void PrepareLibxml2() {
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        // The loader is global to the process, so it also applies to any other use of libxml2 in
        // the same program, and setting it once is enough.
        xmlSetExternalEntityLoader(RefuseExternalEntity);
        xmlThrDefSetGenericErrorFunc(nullptr, IgnoreMessage);
    });
    // Error reporting is per thread in libxml2.
    xmlSetGenericErrorFunc(nullptr, IgnoreMessage);
}

struct ParserContextDeleter {
    void operator()(xmlParserCtxt* context) const { xmlFreeParserCtxt(context); }
};

std::string_view View(const xmlChar* text) {
    return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

bool IsTextOrCdata(const xmlNode* node) {
    return node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE;
}

bool IsNamedNode(const xmlNode* node) {
    return node->type == XML_ELEMENT_NODE || node->type == XML_ATTRIBUTE_NODE;
}

// Attributes are xmlAttr objects passed around as xmlNode pointers, so the type is tested first
// and the pointer cast back before its namespace is read. Other node types count as having none.
const xmlNs* NamespaceOf(const xmlNode* node) {
    if (node->type == XML_ATTRIBUTE_NODE)
        return reinterpret_cast<const xmlAttr*>(node)->ns;
    return node->type == XML_ELEMENT_NODE ? node->ns : nullptr;
}

struct NameParts {
    std::string_view prefix;
    std::string_view local;
};

// Gives the same parts whether or not the prefix is declared: a bound "itunes:author" is stored as
// name "author" with the prefix in its namespace, an unbound one as the whole name
// "itunes:author", which is split at the colon.
NameParts PartsOf(const xmlNode* node) {
    const std::string_view name = View(node->name);
    if (const xmlNs* ns = NamespaceOf(node); ns && ns->prefix)
        return {View(ns->prefix), name};
    // A prefix bound to no namespace stays in the parsed name.
    if (const std::size_t colon = name.find(':'); colon != std::string_view::npos)
        return {name.substr(0, colon), name.substr(colon + 1)};
    return {{}, name};
}

// Name comparisons run for every child lookup of every item, so they work on
// libxml2's NUL-terminated names without measuring them first.
bool NameEquals(const xmlChar* text, std::string_view name) {
    const char* chars = reinterpret_cast<const char*>(text);
    // strncmp stops at the end of the shorter text, so chars[name.size()] is read only after that
    // many characters have matched. It must be the terminator: "items" matches "item" for four
    // characters, but then has 's' there and is refused.
    return chars && std::strncmp(chars, name.data(), name.size()) == 0 && chars[name.size()] == 0;
}

bool LocalNameEquals(const xmlNode* node, std::string_view name) {
    const xmlChar* local = node->name;
    // Only a name without a namespace can still carry its prefix, so the colon is looked for just
    // in that case.
    if (!NamespaceOf(node))
        if (const xmlChar* colon = xmlStrchr(local, ':'))
            local = colon + 1;
    return NameEquals(local, name);
}

// Compares the prefix as the document spells it, not the namespace behind it: "atom:link" does not
// match an element written "a:link", even if "a" is bound to the same namespace.
bool QualifiedNameEquals(const xmlNode* node, std::string_view name) {
    const xmlNs* ns = NamespaceOf(node);
    if (!ns || !ns->prefix)
        return NameEquals(node->name, name);
    const std::size_t colon = name.find(':');
    return colon != std::string_view::npos && NameEquals(ns->prefix, name.substr(0, colon)) &&
           NameEquals(node->name, name.substr(colon + 1));
}

// A parent without a namespace accepts any child. Otherwise the URIs decide, so two declarations
// of one namespace under different prefixes agree, while a child without a namespace is refused.
bool SameNamespace(const xmlNs* parent, const xmlNs* child) {
    if (!parent || parent == child)
        return true;
    return child && xmlStrEqual(parent->href, child->href);
}

std::string_view AttributeValue(const xmlAttr* attribute) {
    const xmlNode* value = attribute->children;
    if (!value)
        return {};
    // Only an entity reference (never expanded here) splits a value into
    // several nodes; such a value reads as empty.
    if (value->next || value->type != XML_TEXT_NODE)
        return {};
    return View(value->content);
}

} // namespace

bool XmlNode::IsElement() const {
    return FNode && FNode->type == XML_ELEMENT_NODE;
}

std::string XmlNode::QualifiedName() const {
    if (!FNode || !IsNamedNode(FNode))
        return {};
    const NameParts parts = PartsOf(FNode);
    if (parts.prefix.empty())
        return std::string(parts.local);
    std::string name;
    name.reserve(parts.prefix.size() + 1 + parts.local.size());
    name.append(parts.prefix).append(1, ':').append(parts.local);
    return name;
}

std::string_view XmlNode::LocalName() const {
    if (!FNode || !IsNamedNode(FNode))
        return {};
    return PartsOf(FNode).local;
}

bool XmlNode::HasQualifiedName(std::string_view name) const {
    return FNode && IsNamedNode(FNode) && QualifiedNameEquals(FNode, name);
}

bool XmlNode::HasLocalName(std::string_view name) const {
    return FNode && IsNamedNode(FNode) && LocalNameEquals(FNode, name);
}

bool XmlNode::HasName(std::string_view name) const {
    if (!FNode || !IsNamedNode(FNode))
        return false;
    // "link" matches both "link" and "atom:link" by local name, while "atom:link" needs the prefix
    // as well. The second comparison is skipped for a name without a colon, as it could add no
    // match.
    return LocalNameEquals(FNode, name) ||
           (name.find(':') != std::string_view::npos && QualifiedNameEquals(FNode, name));
}

std::string_view XmlNode::NamespaceURI() const {
    const xmlNs* ns = FNode ? NamespaceOf(FNode) : nullptr;
    return ns ? View(ns->href) : std::string_view();
}

XmlNode::Iterator& XmlNode::Iterator::operator++() {
    FNode = FNode->next;
    // The count, not the pointer, ends a loop: with three children at the start, an element
    // appended meanwhile is not visited. If the list has become shorter, the missing next node
    // sets the count to 0, which equals end(). The current node must still be linked when this
    // runs.
    FLeft = FNode ? FLeft - 1 : 0;
    return *this;
}

XmlNode::Range XmlNode::Children() const {
    // Counting walks the whole list, so making a range already costs one pass over the children.
    return Range(FNode ? FNode->children : nullptr, ChildCount());
}

std::size_t XmlNode::ChildCount() const {
    std::size_t count = 0;
    if (FNode)
        for (const xmlNode* child = FNode->children; child; child = child->next)
            ++count;
    return count;
}

bool XmlNode::HasChildNodes() const {
    return FNode && FNode->children;
}

bool XmlNode::HasOnlyTextChildren() const {
    if (!HasChildNodes())
        return false;
    for (const xmlNode* child = FNode->children; child; child = child->next)
        if (!IsTextOrCdata(child))
            return false;
    return true;
}

XmlNode XmlNode::FirstChildNode() const {
    return XmlNode(FNode ? FNode->children : nullptr);
}

XmlNode XmlNode::FirstChildNamed(std::string_view name) const {
    if (!IsElement())
        return {};
    for (xmlNode* child = FNode->children; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE && SameNamespace(FNode->ns, child->ns) &&
            XmlNode(child).HasName(name))
            return XmlNode(child);
    return {};
}

XmlNode XmlNode::ChildByName(std::string_view name) {
    if (XmlNode found = FirstChildNamed(name))
        return found;
    if (!IsElement())
        return {};
    const std::string qualified(name);
    // The new element inherits this element's namespace unless the name brings a prefix of its
    // own.
    xmlNs* ns = FNode->ns;
    std::string local = qualified;
    if (const std::size_t colon = qualified.find(':'); colon != std::string::npos) {
        const std::string prefix = qualified.substr(0, colon);
        if (xmlNs* bound = xmlSearchNs(FNode->doc, FNode, BAD_CAST prefix.c_str())) {
            ns = bound;
            local = qualified.substr(colon + 1);
        } else {
            // An undeclared prefix stays in the element's name, with no namespace, just as the
            // parser leaves it; the name helpers above split such names.
            ns = nullptr;
        }
    }
    xmlNode* added = xmlNewDocNode(FNode->doc, ns, BAD_CAST local.c_str(), nullptr);
    if (!added)
        throw std::bad_alloc();
    // The tree takes ownership of the new element, which is freed along with the document.
    return XmlNode(xmlAddChild(FNode, added));
}

bool XmlNode::HasAttributes() const {
    // libxml2 keeps namespace declarations in nsDef, apart from properties. An element with only
    // an xmlns declaration therefore gives true here, although the attribute lookups below, which
    // walk properties, do not find it.
    return IsElement() && (FNode->properties || FNode->nsDef);
}

XmlNode XmlNode::AttributeNamed(std::string_view name) const {
    if (!IsElement())
        return {};
    for (xmlAttr* attribute = FNode->properties; attribute; attribute = attribute->next) {
        XmlNode node(reinterpret_cast<xmlNode*>(attribute));
        if (node.HasName(name))
            return node;
    }
    return {};
}

bool XmlNode::HasAttribute(std::string_view qualifiedName) const {
    if (!IsElement())
        return false;
    for (xmlAttr* attribute = FNode->properties; attribute; attribute = attribute->next)
        if (XmlNode(reinterpret_cast<xmlNode*>(attribute)).HasQualifiedName(qualifiedName))
            return true;
    return false;
}

// An empty view can mean an absent attribute, an empty one or a value split over several nodes;
// HasAttribute tells whether the attribute is there.
std::string_view XmlNode::Attribute(std::string_view qualifiedName) const {
    if (!IsElement())
        return {};
    for (xmlAttr* attribute = FNode->properties; attribute; attribute = attribute->next)
        if (XmlNode(reinterpret_cast<xmlNode*>(attribute)).HasQualifiedName(qualifiedName))
            return AttributeValue(attribute);
    return {};
}

std::string XmlNode::Text() const {
    if (!FNode)
        return {};
    switch (FNode->type) {
    case XML_ELEMENT_NODE: {
        // A text written partly as CDATA ("Link: <![CDATA[...]]>") is one text.
        std::string text;
        for (const xmlNode* child = FNode->children; child; child = child->next) {
            // A comment is refused like a child element: "A<!-- b -->" inside a title raises the
            // error rather than reading as "A".
            if (!IsTextOrCdata(child))
                throw EXMLSingleTextError("Element \"" + QualifiedName() +
                                          "\" does not contain a single text node");
            text += View(child->content);
        }
        return text;
    }
    case XML_ATTRIBUTE_NODE:
        return std::string(AttributeValue(reinterpret_cast<const xmlAttr*>(FNode)));
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
        return std::string(View(FNode->content));
    default:
        return {};
    }
}

std::string XmlNode::InnerMarkup() const {
    std::string markup;
    if (!IsElement() || !FNode->children)
        return markup;
    // No encoder is passed, so the UTF-8 bytes reach the string as they are, and no close callback
    // is needed because the string belongs to this function.
    xmlOutputBufferPtr out = xmlOutputBufferCreateIO(&AppendToString, nullptr, &markup, nullptr);
    if (!out)
        throw std::bad_alloc();
    // Level 0 and format 0 add no indentation: the children of <d>a<b>c</b></d> come out as
    // a<b>c</b>.
    for (xmlNode* child = FNode->children; child; child = child->next)
        xmlNodeDumpOutput(out, FNode->doc, child, 0, 0, "UTF-8");
    // Closing flushes what is still buffered, so markup is complete only after this call, and a
    // failed write shows up here at the latest.
    if (xmlOutputBufferClose(out) < 0)
        throw std::bad_alloc();
    return markup;
}

std::string XmlNode::TextValue() const {
    // Text() runs before the null check, so an element with other nodes among its text raises
    // EXMLSingleTextError, not EConvertError.
    std::string text = Text();
    if (text.empty())
        throw EConvertError("The null value of \"" + QualifiedName() +
                            "\" cannot be converted into text");
    return text;
}

int XmlNode::IntegerValue() const {
    const std::string text = Text();
    // Checked here so that the message can name the element; any other text is left to StrToInt to
    // judge.
    if (text.empty())
        throw EConvertError("The null value of \"" + QualifiedName() +
                            "\" cannot be converted into an integer");
    return StrToInt(text);
}

void XmlDocument::Deleter::operator()(_xmlDoc* doc) const {
    xmlFreeDoc(doc);
}

XmlDocument::XmlDocument() = default;
XmlDocument::~XmlDocument() = default;

void XmlDocument::LoadFromBytes(std::string_view bytes) {
    // Dropped before anything can throw, so a failed load leaves the document empty instead of
    // holding the former feed. Nodes and views taken from the former tree are invalid from here
    // on.
    FDoc.reset();
    PrepareLibxml2();
    if (bytes.empty())
        throw EDOMParseError("line 1: Document is empty");
    if (bytes.size() > static_cast<std::size_t>(INT_MAX))
        throw EDOMParseError("The document is too large");
    // Must come before the parser sees the bytes, since the check of a tag's attributes against
    // each other happens inside libxml2.
    if (const auto line = LineOfCrowdedStartTag(bytes, ParseGuard::kMaxAttributesPerTag))
        throw EDOMParseError("line " + std::to_string(*line) + ": a start tag with more than " +
                             std::to_string(ParseGuard::kMaxAttributesPerTag) + " attributes");
    std::unique_ptr<xmlParserCtxt, ParserContextDeleter> context(xmlNewParserCtxt());
    if (!context)
        throw std::bad_alloc();
    // Has to be in place before xmlCtxtReadIO, which parses the whole document in a single call.
    context->sax->ignorableWhitespace = &BlankBetweenElements;
    // Declared outside the block because the tree is needed after the guard and the reader are
    // gone; if one of the throws below is taken, it is freed on the way out.
    std::unique_ptr<xmlDoc, Deleter> doc;
    {
        const ParseGuard guard(context.get(), bytes.size());
        PieceReader reader{bytes};
        // The reader lives on the stack, hence no close callback. The null encoding leaves the
        // choice to libxml2, which goes by the byte-order mark or the XML declaration.
        doc.reset(xmlCtxtReadIO(context.get(), &PieceReader::Read, nullptr, &reader, nullptr,
                                nullptr, kParseOptions));
        // A refusal counts even when a tree came back. The first error counts only without a tree,
        // because libxml2 can report an error, such as an undeclared namespace prefix, and still
        // deliver a usable document.
        if (guard.Refused())
            throw EDOMParseError(guard.Refusal());
        if (!doc && !guard.FirstError().empty())
            throw EDOMParseError(guard.FirstError());
    }
    // Reached without a tree only when the guard has neither a refusal nor a first error to show,
    // so the context's own last error supplies the message.
    if (!doc)
        throw EDOMParseError(ParseErrorText(xmlCtxtGetLastError(context.get())));
    FDoc = std::move(doc);
}

XmlNode XmlDocument::DocumentElement() const {
    return XmlNode(FDoc ? xmlDocGetRootElement(FDoc.get()) : nullptr);
}

} // namespace lumivane
