#pragma once

#include "feed/TextEntities.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

struct _xmlEntity;
struct _xmlEnumeration;
struct _xmlElementContent;
struct _xmlParserCtxt;
struct _xmlNode;
struct _xmlSAXHandler;
struct _xmlError;

namespace lumivane {

// Bounds what one parse may cost, whatever the document: every input must load or fail within
// seconds and a few hundred megabytes. Watches the parse from libxml2's callbacks:
// - nodes made (elements, texts, attributes, entity copies ...): at most one per few bytes of
//   the document, the density of the densest real feeds;
// - namespace declarations in scope, and the declarations of the document type (entities,
//   elements, attributes, notations), which libxml2 handles in quadratic time;
// - entity expansion: texts that entities declared in the document stand for are inserted
//   whole (TextEntities), within a total of ten times the document's size.
// A parse that crosses a bound ends as not well-formed; Refusal() then says why.
class ParseGuard {
public:
    static constexpr std::size_t kMaxNamespacesInScope = 256;
    static constexpr std::size_t kMaxAttributeDeclarations = 256;
    static constexpr std::size_t kMaxAttributesPerTag = 256;
    static constexpr std::size_t kMaxDeclarations = 1024;

    ParseGuard(_xmlParserCtxt* context, std::size_t documentBytes);
    ~ParseGuard();
    ParseGuard(const ParseGuard&) = delete;
    ParseGuard& operator=(const ParseGuard&) = delete;

    bool Refused() const { return !FRefusal.empty(); }
    const std::string& Refusal() const { return FRefusal; }
    // libxml2's first error ("line N: text"), which names the cause; later ones often follow
    // from it ("Extra content at the end of the document"). Empty when there was none.
    const std::string& FirstError() const { return FFirstError; }

private:
    struct Handlers;

    static ParseGuard* Active();
    static void NodeMade(_xmlNode* node);
    static void Error(void* context, _xmlError* error);
    static void Characters(void* context, const unsigned char* text, int length);
    static void StartElement(void* context, const unsigned char* localName,
                             const unsigned char* prefix, const unsigned char* uri,
                             int namespaceCount, const unsigned char** namespaces,
                             int attributeCount, int defaultedCount,
                             const unsigned char** attributes);
    static void EndElement(void* context, const unsigned char* localName,
                           const unsigned char* prefix, const unsigned char* uri);
    static _xmlEntity* GetEntity(void* context, const unsigned char* name);
    static void EntityDeclaration(void* context, const unsigned char* name, int type,
                                  const unsigned char* publicId, const unsigned char* systemId,
                                  unsigned char* content);
    static void ElementDeclaration(void* context, const unsigned char* name, int type,
                                   _xmlElementContent* content);
    static void NotationDeclaration(void* context, const unsigned char* name,
                                    const unsigned char* publicId, const unsigned char* systemId);
    static void AttributeDeclaration(void* context, const unsigned char* element,
                                     const unsigned char* name, int type, int def,
                                     const unsigned char* defaultValue, _xmlEnumeration* tree);

    void Halt(void* context);
    void Refuse(void* context, const std::string& why);
    bool CountNodes(std::size_t count);
    bool CountDeclaration(void* context);

    _xmlParserCtxt* FContext;
    std::unique_ptr<Handlers> FOriginal;
    ParseGuard* FOuter;
    std::size_t FNodeBudget;
    std::size_t FNodes = 0;
    std::size_t FExpansionBudget;
    std::size_t FExpanded = 0;
    TextEntities FTextEntities;
    std::vector<int> FNamespaceScopes;
    std::size_t FNamespacesInScope = 0;
    std::size_t FAttributeDeclarations = 0;
    std::size_t FDeclarations = 0;
    std::string FRefusal;
    std::string FFirstError;
};

// libxml2's error as "line N: text" on one line.
std::string ParseErrorText(const _xmlError* error);

} // namespace lumivane
