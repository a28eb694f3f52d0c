#pragma once

#include "feed/Languages.h"
#include "feed/XmlDom.h"

#include <string>
#include <string_view>

namespace lumivane {

class TSimpleFeed;

// The language of a code, compared exactly (case and blanks count);
// langX for any code not listed.
TLanguages StrToLanguage(std::string_view code);

// Sets the skip flag of every child whose text is an hour "0" to "23" (or a
// day name "Monday" to "Sunday"); other texts set nothing. A child holding
// more than a single text raises the single-text error.
void ReadSkipHours(XmlNode skipHours, TSimpleFeed& simpleFeed);
void ReadSkipDays(XmlNode skipDays, TSimpleFeed& simpleFeed);

// The text itself when `Plain`, else its Base64 decoding. The decoder skips
// characters outside the alphabet and does without padding.
std::string DecodeContent(bool Plain, std::string_view text);

} // namespace lumivane
