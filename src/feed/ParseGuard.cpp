/*
 * Puts its own callbacks between libxml2 and the handlers that build the tree for as long as a
 * guard exists. The constructor saves the context's handlers and installs the guard's; these find
 * the guard through a thread-local pointer, count what an event costs and hand it to the saved
 * handler while no limit is crossed. A crossing goes through Refuse, which records the reason and
 * halts the parser; later elements, texts and declarations are kept from the tree. The destructor
 * puts the saved handlers back, so the context must outlive its guard, and nested guards on a
 * thread must end in reverse order.
 */
#include "feed/ParseGuard.h"

#include "feed/StartTagScan.h"

#include <algorithm>
#include <cstring>
#include <libxml/SAX2.h>
#include <libxml/entities.h>
#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/valid.h>
#include <libxml/xmlerror.h>
#include <string_view>

namespace lumivane {

namespace {

// Real feeds spend at least ten bytes on each node (an item with a one-letter title in it is
// 30 bytes for 3 nodes); a document that makes more than one per six bytes is built to exhaust
// memory, each node costing libxml2 over a hundred bytes.
constexpr std::size_t kBytesPerNode = 6;
// This floor applies to documents under 600,000 bytes; one of 6,000,000 bytes may make 1,000,000
// nodes.
constexpr std::size_t kMinNodeBudget = 100'000;
// Entities may add ten times the document's size, as libxml2 allows for those it expands itself.
constexpr std::size_t kExpansionFactor = 10;
// A document of 50,000 bytes gets this floor of 1,048,576 bytes rather than ten times its size,
// 500,000.
constexpr std::size_t kMinExpansionBudget = 1024 * 1024;
// The handlers are given libxml2's parser context, not the guard, so they look the guard up here.
// Being thread-local, it lets parses on different threads count separately.
thread_local ParseGuard* gActive = nullptr;

} // namespace

// The callbacks that were in place before the guard. The constructor fills this struct by
// position, so the order of the fields must match its list.
struct ParseGuard::Handlers {
    startElementNsSAX2Func startElementNs;
    endElementNsSAX2Func endElementNs;
    getEntitySAXFunc getEntity;
    entityDeclSAXFunc entityDecl;
    attributeDeclSAXFunc attributeDecl;
    elementDeclSAXFunc elementDecl;
    notationDeclSAXFunc notationDecl;
    charactersSAXFunc characters;
    xmlStructuredErrorFunc error;
    xmlRegisterNodeFunc registerNode;
};

std::string ParseErrorText(const _xmlError* error) {
    if (!error || !error->message)
        return "The document is not well-formed XML";
    std::string text = error->message;
    // libxml2 ends its messages with a line break, which goes; breaks inside the text become
    // blanks below, so the result stays on one line.
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    std::replace(text.begin(), text.end(), '\n', ' ');
    return "line " + std::to_string(error->line) + ": " + text;
}

ParseGuard::ParseGuard(_xmlParserCtxt* context, std::size_t documentBytes)
    : FContext(context), FOriginal(std::make_unique<Handlers>()), FOuter(gActive),
      FNodeBudget(std::max(kMinNodeBudget, documentBytes / kBytesPerNode)),
      FExpansionBudget(std::max(kMinExpansionBudget, documentBytes * kExpansionFactor)),
      FTextEntities(FExpansionBudget) {
    // xmlRegisterNodeDefault returns the callback it replaces, so the list below both saves the
    // old one and installs NodeMade.
    xmlSAXHandler* sax = context->sax;
    *FOriginal = {sax->startElementNs, sax->endElementNs,
                  sax->getEntity,      sax->entityDecl,
                  sax->attributeDecl,  sax->elementDecl,
                  sax->notationDecl,   sax->characters,
                  sax->serror,         xmlRegisterNodeDefault(&NodeMade)};
    sax->startElementNs = &StartElement;
    sax->endElementNs = &EndElement;
    sax->getEntity = &GetEntity;
    sax->entityDecl = &EntityDeclaration;
    sax->attributeDecl = &AttributeDeclaration;
    sax->elementDecl = &ElementDeclaration;
    sax->notationDecl = &NotationDeclaration;
    sax->characters = &Characters;
    sax->serror = &Error;
    gActive = this;
}

ParseGuard::~ParseGuard() {
    xmlSAXHandler* sax = FContext->sax;
    sax->startElementNs = FOriginal->startElementNs;
    sax->endElementNs = FOriginal->endElementNs;
    sax->getEntity = FOriginal->getEntity;
    sax->entityDecl = FOriginal->entityDecl;
    sax->attributeDecl = FOriginal->attributeDecl;
    sax->elementDecl = FOriginal->elementDecl;
    sax->notationDecl = FOriginal->notationDecl;
    sax->characters = FOriginal->characters;
    sax->serror = FOriginal->error;
    xmlRegisterNodeDefault(FOriginal->registerNode);
    gActive = FOuter;
}

ParseGuard* ParseGuard::Active() {
    return gActive;
}

// Ends the parse without freeing what libxml2 is still reading from (xmlStopParser would):
// every parsing loop checks for the end state, and the document counts as not well-formed.
void ParseGuard::Halt(void* context) {
    // An entity's content can be parsed in a context of its own, so the one that raised the event
    // is ended along with the document's. The argument is null when CountNodes refuses, because
    // the node callback gets no context; a nested context is then halted by its next event, whose
    // handler sees Refused() and passes its own context here.
    for (auto* ctxt : {FContext, static_cast<xmlParserCtxtPtr>(context)}) {
        if (!ctxt)
            continue;
        ctxt->wellFormed = 0;
        ctxt->disableSAX = 1;
        ctxt->instate = XML_PARSER_EOF;
    }
}

void ParseGuard::Refuse(void* context, const std::string& why) {
    // Only the first reason is kept; later calls just halt the context they bring.
    if (FRefusal.empty()) {
        const int line = FContext->input ? FContext->input->line : 0;
        FRefusal = "line " + std::to_string(line) + ": " + why;
    }
    Halt(context);
}

bool ParseGuard::CountNodes(std::size_t count) {
    FNodes += count;
    if (FNodes <= FNodeBudget)
        return true;
    Refuse(nullptr, "more than " + std::to_string(FNodeBudget) +
                        " nodes: far more markup than a feed of this size holds");
    return false;
}

bool ParseGuard::CountDeclaration(void* context) {
    if (Refused()) {
        Halt(context);
        return false;
    }
    // Entities, elements and notations share this count: the 1,024th passes and the 1,025th is
    // refused. Attribute declarations have a count of their own.
    if (++FDeclarations <= kMaxDeclarations)
        return true;
    Refuse(context,
           "more than " + std::to_string(kMaxDeclarations) + " declarations in the document type");
    return false;
}

void ParseGuard::Error(void*, xmlErrorPtr error) {
    ParseGuard* guard = Active();
    // Warnings are passed over, and so are namespace errors: libxml2 still counts a document with
    // an undeclared prefix as well-formed, so such an error would not name the cause of a failed
    // parse.
    if (guard && guard->FFirstError.empty() && error && error->level >= XML_ERR_ERROR &&
        error->domain != XML_FROM_NAMESPACE)
        guard->FFirstError = ParseErrorText(error);
}

void ParseGuard::NodeMade(_xmlNode*) {
    if (ParseGuard* guard = Active())
        guard->CountNodes(1);
}

void ParseGuard::Characters(void* context, const xmlChar* text, int length) {
    ParseGuard* guard = Active();
    // Text that arrives after a refusal is dropped instead of growing the tree further.
    if (guard->Refused())
        return guard->Halt(context);
    guard->FOriginal->characters(context, text, length);
}

void ParseGuard::StartElement(void* context, const xmlChar* localName, const xmlChar* prefix,
                              const xmlChar* uri, int namespaceCount, const xmlChar** namespaces,
                              int attributeCount, int defaultedCount, const xmlChar** attributes) {
    ParseGuard* guard = Active();
    if (guard->Refused())
        return guard->Halt(context);
    // Each open element has one entry, even for zero declarations, so that EndElement can take off
    // exactly what its start added. With 3 declarations on the root and 2 on its child, 5 are in
    // scope, and 3 again once the child ends.
    guard->FNamespaceScopes.push_back(namespaceCount);
    guard->FNamespacesInScope += static_cast<std::size_t>(namespaceCount);
    if (guard->FNamespacesInScope > kMaxNamespacesInScope)
        return guard->Refuse(context, "more than " + std::to_string(kMaxNamespacesInScope) +
                                          " namespace declarations in scope");
    guard->FOriginal->startElementNs(context, localName, prefix, uri, namespaceCount, namespaces,
                                     attributeCount, defaultedCount, attributes);
}

void ParseGuard::EndElement(void* context, const xmlChar* localName, const xmlChar* prefix,
                            const xmlChar* uri) {
    ParseGuard* guard = Active();
    if (guard->Refused())
        return guard->Halt(context);
    if (!guard->FNamespaceScopes.empty()) {
        guard->FNamespacesInScope -= static_cast<std::size_t>(guard->FNamespaceScopes.back());
        guard->FNamespaceScopes.pop_back();
    }
    guard->FOriginal->endElementNs(context, localName, prefix, uri);
}

void ParseGuard::ElementDeclaration(void* context, const xmlChar* name, int type,
                                    xmlElementContentPtr content) {
    if (ParseGuard* guard = Active(); guard->CountDeclaration(context))
        guard->FOriginal->elementDecl(context, name, type, content);
}

void ParseGuard::NotationDeclaration(void* context, const xmlChar* name, const xmlChar* publicId,
                                     const xmlChar* systemId) {
    if (ParseGuard* guard = Active(); guard->CountDeclaration(context))
        guard->FOriginal->notationDecl(context, name, publicId, systemId);
}

void ParseGuard::AttributeDeclaration(void* context, const xmlChar* element, const xmlChar* name,
                                      int type, int def, const xmlChar* defaultValue,
                                      xmlEnumerationPtr tree) {
    ParseGuard* guard = Active();
    // The original handler takes over the enumeration; on this path it is not called, so the tree
    // must be freed here or it would leak. If the parse was refused earlier, Refuse keeps that
    // first reason.
    if (guard->Refused() || ++guard->FAttributeDeclarations > kMaxAttributeDeclarations) {
        xmlFreeEnumeration(tree);
        return guard->Refuse(context, "more than " + std::to_string(kMaxAttributeDeclarations) +
                                          " attribute declarations in the document type");
    }
    guard->FOriginal->attributeDecl(context, element, name, type, def, defaultValue, tree);
}

void ParseGuard::EntityDeclaration(void* context, const xmlChar* name, int type,
                                   const xmlChar* publicId, const xmlChar* systemId,
                                   xmlChar* content) {
    ParseGuard* guard = Active();
    // Counting comes before the scan below, so at most 1,024 entity texts are scanned in one
    // parse.
    if (!guard->CountDeclaration(context))
        return;
    // An entity's text is parsed as content where it is used, start tags and all.
    if (content &&
        LineOfCrowdedStartTagInUtf8(reinterpret_cast<const char*>(content), kMaxAttributesPerTag))
        return guard->Refuse(context, "entity \"" +
                                          std::string(reinterpret_cast<const char*>(name)) +
                                          "\" holds a start tag with more than " +
                                          std::to_string(kMaxAttributesPerTag) + " attributes");
    guard->FOriginal->entityDecl(context, name, type, publicId, systemId, content);
}

xmlEntityPtr ParseGuard::GetEntity(void* context, const xmlChar* name) {
    ParseGuard* guard = Active();
    if (guard->Refused()) {
        guard->Halt(context);
        return nullptr;
    }
    xmlEntityPtr entity = guard->FOriginal->getEntity(context, name);
    const auto* ctxt = static_cast<xmlParserCtxtPtr>(context);
    // Only in content does libxml2 insert a predefined entity's whole text; in attribute values
    // and declarations it takes a single character.
    if (!entity || entity->etype != XML_INTERNAL_GENERAL_ENTITY || ctxt->inSubset != 0 ||
        ctxt->instate != XML_PARSER_CONTENT)
        return entity;
    xmlEntityPtr standIn = guard->FTextEntities.StandIn(guard->FContext->myDoc, entity);
    if (!standIn)
        return entity;
    // Every use is charged, not just the first. In a document of 50,000 bytes, a text of 1,000
    // bytes can be inserted 1,048 times; the 1,049th use brings the total to 1,049,000, beyond the
    // budget of 1,048,576.
    guard->FExpanded += TextEntities::TextLength(standIn);
    if (guard->FExpanded > guard->FExpansionBudget) {
        guard->Refuse(context, "entities expand the document beyond " +
                                   std::to_string(guard->FExpansionBudget) + " bytes");
        return nullptr;
    }
    return standIn;
}

} // namespace lumivane
