#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

struct _xmlDoc;
struct _xmlEntity;

namespace lumivane {

// Stand-ins for the internal entities of one document that stand for text only: each holds the
// entity's whole text (entities in it expanded) and poses as a predefined entity, so that
// libxml2 hands the text to the character callback in one piece, as it does for "&amp;". Left
// to itself, libxml2 appends a copy of the entity's text node to the text before it, measuring
// that whole text each time: quadratic in the references within one text.
class TextEntities {
public:
    // The texts kept together stay within `budget` bytes.
    explicit TextEntities(std::size_t budget);
    ~TextEntities();
    TextEntities(const TextEntities&) = delete;
    TextEntities& operator=(const TextEntities&) = delete;

    // The stand-in for `entity`, or null when it is not text only: markup, character
    // references, external or undefined entities in it, nesting beyond reason, or a text too
    // long for the budget (such an entity is left to libxml2 and its own limits). The stand-in
    // lives as long as this object.
    _xmlEntity* StandIn(_xmlDoc* document, _xmlEntity* entity);
    // The length of a stand-in's text.
    static std::size_t TextLength(const _xmlEntity* standIn);

private:
    struct Text;

    const Text* Expand(_xmlDoc* document, _xmlEntity* entity, int depth);

    std::size_t FBudget;
    std::size_t FKept = 0;
    std::unordered_map<_xmlEntity*, std::unique_ptr<Text>> FTexts;
};

} // namespace lumivane
