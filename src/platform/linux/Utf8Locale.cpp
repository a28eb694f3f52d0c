#include "platform/Utf8Locale.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <string>

namespace lumivane {
namespace {

bool CharacterTypeIsUtf8() {
    const char* codeset = nl_langinfo(CODESET);
    return std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0;
}

// "de_DE.ISO-8859-1@euro" -> "de_DE.UTF-8"; "C" -> "C.UTF-8".
std::string Utf8Variant(std::string name) {
    name = name.substr(0, name.find_first_of(".@"));
    return name + ".UTF-8";
}

struct Category {
    int Id;
    const char* Variable;
};

constexpr Category kOtherCategories[] = {
    {LC_NUMERIC, "LC_NUMERIC"},
    {LC_TIME, "LC_TIME"},
    {LC_COLLATE, "LC_COLLATE"},
    {LC_MONETARY, "LC_MONETARY"},
    {LC_MESSAGES, "LC_MESSAGES"},
    {LC_PAPER, "LC_PAPER"},
    {LC_NAME, "LC_NAME"},
    {LC_ADDRESS, "LC_ADDRESS"},
    {LC_TELEPHONE, "LC_TELEPHONE"},
    {LC_MEASUREMENT, "LC_MEASUREMENT"},
    {LC_IDENTIFICATION, "LC_IDENTIFICATION"},
};

} // namespace

void PreferUtf8CharacterType() {
    // A locale the environment names but the system lacks leaves "C".
    std::setlocale(LC_ALL, "");
    if (CharacterTypeIsUtf8())
        return;
    std::string utf8 = Utf8Variant(std::setlocale(LC_CTYPE, nullptr));
    if (!std::setlocale(LC_CTYPE, utf8.c_str())) {
        utf8 = "C.UTF-8";
        if (!std::setlocale(LC_CTYPE, utf8.c_str()))
            return;
    }
    // Qt sets the locale from the environment again, where LC_ALL would override LC_CTYPE: what
    // it names moves to each other category, which Qt reads the same way, and LC_ALL goes.
    if (const char* all = std::getenv("LC_ALL"); all && *all) {
        const std::string every = all;
        for (const Category& category : kOtherCategories)
            setenv(category.Variable, every.c_str(), 1);
        unsetenv("LC_ALL");
    }
    setenv("LC_CTYPE", utf8.c_str(), 1);
}

} // namespace lumivane
