// Hostile feeds against lumivane-feed, each as a child process measured from outside (wall and
// processor time, peak resident memory): shapes that once cost libxml2 quadratic time (crowded
// start tags, namespaces, declarations), floods of nodes, keywords or entity references, entity
// amplification, and limits libxml2 keeps itself (depth, length). Every one must load or fail
// within 5 seconds and 600 MB. Each is as large as the reader accepts (at most 16 MiB) or as
// large as makes it worst.
//
// Counters: seconds (wall), cpu_s, peak_MB, refused (1 when the load failed, as most must).

#include "feed_child_run.h"

#include <benchmark/benchmark.h>
#include <functional>
#include <string>

namespace lumivane::bench {
namespace {

constexpr std::size_t kBudget = 16 * 1000 * 1000; // just under the 16 MiB the reader takes

const std::string kHead = "<rss version=\"2.0\"><channel><title>T</title><link>L</link>"
                          "<description>D</description>";
const std::string kTail = "</channel></rss>";

std::string Repeat(const std::string& piece, std::size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

// `count` pieces made by `piece(i)`.
std::string Numbered(std::size_t count, const std::function<std::string(std::size_t)>& piece) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += piece(i);
    return text;
}

// As many copies of `piece` inside an item as fit the budget.
std::string Flood(const std::string& piece) {
    const std::string head = kHead + "<item><title>t</title>";
    const std::string tail = "</item>" + kTail;
    return head + Repeat(piece, (kBudget - head.size() - tail.size()) / piece.size()) + tail;
}

std::string CrowdedStartTag() {
    return kHead + "<item" +
           Numbered(200'000, [](auto i) { return " a" + std::to_string(i) + "=\"x\""; }) +
           "><title>t</title></item>" + kTail;
}

std::string CrowdedStartTagUtf16() {
    const std::string utf8 = CrowdedStartTag();
    std::string utf16 = "\xFF\xFE";
    for (const char c : utf8)
        utf16 += std::string{c, '\0'};
    return utf16;
}

std::string NamespaceDeclarationsOnOneTag() {
    return kHead + "<item" +
           Numbered(200'000,
                    [](auto i) {
                        return " xmlns:p" + std::to_string(i) + "=\"u" + std::to_string(i) + "\"";
                    }) +
           "><title>t</title></item>" + kTail;
}

// Declarations on the root, used by elements all through the document.
std::string NamespacesInScope() {
    std::string root = "<rss version=\"2.0\"";
    for (int level = 0; level < 200; ++level)
        root += " xmlns:p" + std::to_string(level) + "=\"u" + std::to_string(level) + "\"";
    root += "><channel><title>T</title><link>L</link><description>D</description><item>"
            "<title>t</title>";
    return root + Repeat("<p0:x/>", (kBudget - root.size()) / 7) + "</item>" + kTail;
}

std::string Declarations(const std::function<std::string(std::size_t)>& declaration) {
    return "<!DOCTYPE rss [" + Numbered(500'000, declaration) + "]>" + kHead +
           "<item><title>t</title></item>" + kTail;
}

std::string EntityWithCrowdedTag() {
    return "<!DOCTYPE rss [<!ENTITY t '<b" +
           Numbered(200'000, [](auto i) { return " a" + std::to_string(i) + "=\"\""; }) + "/>'>]>" +
           kHead + "<item><title>t</title><description>&t;</description></item>" + kTail;
}

std::string MixedEntityReferences() {
    const std::string head = "<!DOCTYPE rss [<!ENTITY v \"v\"><!ENTITY vw \"&v;w\">]>" + kHead +
                             "<item><title>t</title><description>";
    return head + Repeat("&vw;x", 1'900'000) + "</description></item>" + kTail;
}

// An entity of many elements, referenced as often as libxml2's own amplification rule allows.
std::string EntityCopiesOfElements() {
    return "<!DOCTYPE rss [<!ENTITY m \"" + Repeat("<a/>", 10'000) + "\">]>" + kHead +
           "<item><title>t</title><!--" + Repeat("x", 4'000'000) + "--><description>" +
           Repeat("&m;", 100'000) + "</description></item>" + kTail;
}

// A text entity used up to the expansion allowed: ten times the document.
std::string TextEntityAmplification() {
    const std::string item =
        "<item><title>t</title><description>" + Repeat("&a;", 1'000) + "</description></item>";
    return "<!DOCTYPE rss [<!ENTITY a \"" + Repeat("x", 9'000) + "\">]>" + kHead +
           Repeat(item, 5'000) + kTail;
}

std::string BillionLaughs() {
    std::string dtd = "<!DOCTYPE rss [<!ENTITY l0 \"lol\">";
    for (int level = 1; level < 10; ++level)
        dtd += "<!ENTITY l" + std::to_string(level) + " \"" +
               Repeat("&l" + std::to_string(level - 1) + ";", 10) + "\">";
    return dtd + "]>" + kHead + "<item><title>&l9;</title></item>" + kTail;
}

std::string Keywords() {
    return "<rss itunes=\"1\" xmlns:itunes=\"http://www.itunes.com/dtds/podcast-1.0.dtd\">"
           "<channel><title>T</title><link>L</link><description>D</description>" +
           Repeat("<item><title>t</title><itunes:keywords>a" + std::string(9'000, ' ') +
                      "b</itunes:keywords></item>",
                  1'750) +
           kTail;
}

std::string DeepNesting() {
    return kHead + "<item><title>t</title>" + Repeat("<a>", 2'000'000) + kTail;
}

std::string LongText() {
    return kHead + "<item><title>" + std::string(kBudget - 200, 'v') + "</title></item>" + kTail;
}

std::string LongAttributeValue() {
    return kHead + "<item a=\"" + std::string(kBudget - 200, 'v') + "\"><title>t</title></item>" +
           kTail;
}

std::string LongName() {
    const std::string name(60'000, 'n');
    return kHead + "<item><" + name + ">x</" + name + "><title>t</title></item>" + kTail;
}

void BM_Hostile(benchmark::State& state, std::function<std::string()> make) {
    const TemporaryFile file(make());
    for (auto _ : state) {
        const ChildRun run = RunChild({LUMIVANE_FEED_TOOL, file.Path()}, "/dev/null");
        if (run.status < 0) {
            state.SkipWithError("the reader was killed");
            return;
        }
        state.SetIterationTime(run.wallSeconds);
        state.counters["seconds"] = run.wallSeconds;
        state.counters["cpu_s"] = run.cpuSeconds;
        state.counters["peak_MB"] = run.peakMB;
        state.counters["refused"] = run.status == 0 ? 0 : 1;
    }
}

#define LUMIVANE_HOSTILE(name, ...)                                                                \
    BENCHMARK_CAPTURE(BM_Hostile, name, __VA_ARGS__)                                               \
        ->Iterations(1)                                                                            \
        ->UseManualTime()                                                                          \
        ->Unit(benchmark::kMillisecond)

LUMIVANE_HOSTILE(crowded_start_tag, CrowdedStartTag);
LUMIVANE_HOSTILE(crowded_start_tag_utf16, CrowdedStartTagUtf16);
LUMIVANE_HOSTILE(namespace_declarations, NamespaceDeclarationsOnOneTag);
LUMIVANE_HOSTILE(namespaces_in_scope, NamespacesInScope);
LUMIVANE_HOSTILE(attribute_declarations, [] {
    return Declarations(
        [](auto i) { return "<!ATTLIST e" + std::to_string(i) + " a CDATA \"x\">"; });
});
LUMIVANE_HOSTILE(entity_declarations, [] {
    return Declarations([](auto i) { return "<!ENTITY e" + std::to_string(i) + " \"v\">"; });
});
LUMIVANE_HOSTILE(element_declarations, [] {
    return Declarations([](auto i) { return "<!ELEMENT e" + std::to_string(i) + " ANY>"; });
});
LUMIVANE_HOSTILE(entity_with_crowded_tag, EntityWithCrowdedTag);
LUMIVANE_HOSTILE(empty_elements, [] { return Flood("<a/>"); });
LUMIVANE_HOSTILE(elements_with_text, [] { return Flood("<c>x</c>"); });
LUMIVANE_HOSTILE(text_between_elements, [] { return Flood("x<a/>"); });
LUMIVANE_HOSTILE(attributes, [] { return Flood("<a b=\"\" c=\"\" d=\"\"/>"); });
LUMIVANE_HOSTILE(tiny_items, [] {
    return kHead + Repeat("<item><title>x</title></item>", (kBudget - 100) / 29) + kTail;
});
LUMIVANE_HOSTILE(categories, [] { return Flood("<category>x</category>"); });
LUMIVANE_HOSTILE(keywords, Keywords);
LUMIVANE_HOSTILE(mixed_entity_references, MixedEntityReferences);
LUMIVANE_HOSTILE(entity_copies_of_elements, EntityCopiesOfElements);
LUMIVANE_HOSTILE(text_entity_amplification, TextEntityAmplification);
LUMIVANE_HOSTILE(billion_laughs, BillionLaughs);
LUMIVANE_HOSTILE(deep_nesting, DeepNesting);
LUMIVANE_HOSTILE(long_text, LongText);
LUMIVANE_HOSTILE(long_attribute_value, LongAttributeValue);
LUMIVANE_HOSTILE(long_name, LongName);

} // namespace
} // namespace lumivane::bench
