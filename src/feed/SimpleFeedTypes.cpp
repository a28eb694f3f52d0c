/*
 * Holds the parts of the feed model that do more than store a value. Required texts stay as they
 * were set and are swapped for a notice on reading, numbers are forced into range on writing, and
 * a missing GUID is made up on first read and then kept.
 */
#include "feed/SimpleFeedTypes.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>

namespace lumivane {

namespace {

// Holds anything besides blanks and control characters.
bool HasVisibleText(const std::string& text) {
    // The cast matters for UTF-8: where char is signed, bytes from 0x80 up would be negative and
    // count as blank.
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) > ' '; });
}

std::string TextOrNotice(const std::string& text, const char* notice) {
    return HasVisibleText(text) ? text : notice;
}

// A random (version 4) identifier in its usual text form with braces.
std::string NewGuidText() {
    // One engine per thread, seeded once, so no locking is needed.
    thread_local std::mt19937_64 engine{std::random_device{}()};
    // Clears bits 12 to 15 and puts the version digit 4 there.
    const std::uint64_t high = (engine() & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
    // Forces the top two bits to 10, so the fourth group starts with 8, 9, A or B.
    const std::uint64_t low = (engine() & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    // 32 digits, 4 hyphens, 2 braces and the terminator take 39 bytes.
    char text[40];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%04X-%012llX}",
                  static_cast<unsigned>(high >> 32), static_cast<unsigned>((high >> 16) & 0xFFFF),
                  static_cast<unsigned>(high & 0xFFFF), static_cast<unsigned>(low >> 48),
                  static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
    return text;
}

} // namespace

std::string TRSSChannelReq::Title() const {
    return TextOrNotice(FTitle, "Title Required");
}
std::string TRSSChannelReq::Link() const {
    return TextOrNotice(FLink, "Link Required");
}
std::string TRSSChannelReq::Desc() const {
    return TextOrNotice(FDesc, "Description Required");
}

std::string TRSSImageReq::URL() const {
    return TextOrNotice(FURL, "URL Required");
}
std::string TRSSImageReq::Title() const {
    return TextOrNotice(FTitle, "Title Required");
}
std::string TRSSImageReq::Link() const {
    return TextOrNotice(FLink, "Link Required");
}

void TRSSCloud::SetPort(int value) {
    FPort = value < 2 ? 1 : value;
}

void TRSSImageOpt::SetWidth(int value) {
    FWidth = std::clamp(value, 0, 144);
}
void TRSSImageOpt::SetHeight(int value) {
    FHeight = std::clamp(value, 0, 400);
}

void TRSSChannelOpt::SetTTL(int value) {
    FTTL = value <= 0 ? 0 : value;
}

const std::string& TRSSItemGUID::GUID() const {
    if (!FHasGUID) {
        // Stored, so later reads return the same text.
        FGUID = NewGuidText();
        FHasGUID = true;
    }
    return FGUID;
}

} // namespace lumivane
