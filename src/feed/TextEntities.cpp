/*
 * Flattens an internal entity into one run of plain text and wraps it in an xmlEntity for use in
 * place of the declared one. StandIn enters Expand at depth 0; Expand copies the entity's content,
 * puts characters or other entities' expanded text where references stood, and gives null when it
 * meets something else or runs out of room. Results, null ones included, are stored in FTexts by
 * entity pointer, and FKept sums the text lengths for later calls.
 */
#include "feed/TextEntities.h"

#include <algorithm>
#include <libxml/entities.h>
#include <string_view>

namespace lumivane {

namespace {

constexpr int kMaxNesting = 10;

std::string_view View(const xmlChar* text) {
    return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

// The character a predefined entity stands for, or 0.
char PredefinedCharacter(std::string_view name) {
    static constexpr std::pair<std::string_view, char> kPredefined[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [entity, character] : kPredefined)
        if (entity == name)
            return character;
    return 0;
}

} // namespace

// The entity's content points into text, so a Text must keep its address and text must not change
// once the entity is filled in.
struct TextEntities::Text {
    xmlEntity entity{};
    std::string text;
};

TextEntities::TextEntities(std::size_t budget) : FBudget(budget) {}
TextEntities::~TextEntities() = default;

xmlEntityPtr TextEntities::StandIn(xmlDocPtr document, xmlEntityPtr entity) {
    const Text* text = Expand(document, entity, 0);
    return text ? const_cast<xmlEntityPtr>(&text->entity) : nullptr;
}

std::size_t TextEntities::TextLength(const _xmlEntity* standIn) {
    return static_cast<std::size_t>(standIn->length);
}

// A text too long for what is left of the budget is not built at all; what was found out about
// an entity, text or not, is kept.
const TextEntities::Text* TextEntities::Expand(xmlDocPtr document, xmlEntityPtr entity, int depth) {
    if (const auto found = FTexts.find(entity); found != FTexts.end())
        return found->second.get();
    // An entity enters FTexts only after its expansion, so the lookup above cannot catch a cycle
    // such as a -> b -> a. It ends here at depth 11, and the callers up the chain then turn null
    // as well.
    if (depth > kMaxNesting)
        return nullptr;
    auto made = std::make_unique<Text>();
    std::string& text = made->text;
    // Both values are unsigned, so FKept is capped at FBudget first: a budget of 100 with 30 kept
    // leaves 70, with 100 or more kept it leaves 0.
    const std::size_t room = FBudget - std::min(FBudget, FKept);
    bool textOnly = true;
    for (std::string_view rest = View(entity->content); textOnly && !rest.empty();) {
        const std::size_t special = rest.find_first_of("<&");
        if (special == std::string_view::npos) {
            textOnly = text.size() + rest.size() <= room;
            if (textOnly)
                text += rest;
            break;
        }
        textOnly = rest[special] == '&' && text.size() + special <= room;
        if (!textOnly)
            break;
        // For "x &lt; y", "x " is copied here, the name becomes "lt" and rest " y"; '<' is added
        // and the next round appends " y", giving "x < y".
        text += rest.substr(0, special);
        rest.remove_prefix(special + 1);
        const std::size_t semicolon = rest.find(';');
        if (semicolon == std::string_view::npos || rest.starts_with('#')) {
            textOnly = false;
            break;
        }
        const std::string name(rest.substr(0, semicolon));
        rest.remove_prefix(semicolon + 1);
        if (const char character = PredefinedCharacter(name)) {
            text += character;
            continue;
        }
        xmlEntityPtr inner = xmlGetDocEntity(document, BAD_CAST name.c_str());
        const Text* innerText = inner && inner->etype == XML_INTERNAL_GENERAL_ENTITY
                                    ? Expand(document, inner, depth + 1)
                                    : nullptr;
        textOnly = innerText && text.size() + innerText->text.size() <= room;
        if (textOnly)
            text += innerText->text;
    }
    if (!textOnly) {
        made.reset();
    } else {
        FKept += text.size();
        made->entity.type = XML_ENTITY_DECL;
        made->entity.etype = XML_INTERNAL_PREDEFINED_ENTITY;
        made->entity.name = entity->name;
        made->entity.content = BAD_CAST text.data();
        made->entity.length = static_cast<int>(text.size());
    }
    return (FTexts[entity] = std::move(made)).get();
}

} // namespace lumivane
