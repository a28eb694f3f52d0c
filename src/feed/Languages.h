/*
 * Turns one list of language codes into an enum and a parallel array of texts, so that the ordinal
 * of an enumerator is the index of its code. The list is a macro that takes another macro, X, and
 * applies it to every pair of identifier and text; the enum and the array each define their own X,
 * expand the list and undefine it again. Going from enumerator to text is therefore a plain index,
 * and going back is a search whose index is cast to the enum. Both stay in step as long as codes
 * are changed in the list alone.
 */
#pragma once

#include <array>
#include <string_view>

namespace lumivane {

// The language codes a channel can declare, in their fixed order: stored
// and compared ordinals depend on it, so never sort or insert in between.
#define LUMIVANE_LANGUAGE_CODES(X)                                                                 \
    X(AF, "af")                                                                                    \
    X(SQ, "sq")                                                                                    \
    X(EU, "eu")                                                                                    \
    X(BE, "be")                                                                                    \
    X(BG, "bg")                                                                                    \
    X(CA, "ca")                                                                                    \
    X(ZH_CN, "zh-cn")                                                                              \
    X(ZH_TW, "zh-tw")                                                                              \
    X(HR, "hr")                                                                                    \
    X(CS, "cs")                                                                                    \
    X(DA, "da")                                                                                    \
    X(NL, "nl")                                                                                    \
    X(NL_BE, "nl-be")                                                                              \
    X(NL_NL, "nl-nl")                                                                              \
    X(EN, "en")                                                                                    \
    X(EN_AU, "en-au")                                                                              \
    X(EN_BZ, "en-bz")                                                                              \
    X(EN_CA, "en-ca")                                                                              \
    X(EN_IE, "en-ie")                                                                              \
    X(EN_JM, "en-jm")                                                                              \
    X(EN_NZ, "en-nz")                                                                              \
    X(EN_PH, "en-ph")                                                                              \
    X(EN_ZA, "en-za")                                                                              \
    X(EN_TT, "en-tt")                                                                              \
    X(EN_GB, "en-gb")                                                                              \
    X(EN_US, "en-us")                                                                              \
    X(EN_ZW, "en-zw")                                                                              \
    X(ET, "et")                                                                                    \
    X(FO, "fo")                                                                                    \
    X(FI, "fi")                                                                                    \
    X(FR, "fr")                                                                                    \
    X(FR_BE, "fr-be")                                                                              \
    X(FR_CA, "fr-ca")                                                                              \
    X(FR_FR, "fr-fr")                                                                              \
    X(FR_LU, "fr-lu")                                                                              \
    X(FR_MC, "fr-mc")                                                                              \
    X(FR_CH, "fr-ch")                                                                              \
    X(GL, "gl")                                                                                    \
    X(GD, "gd")                                                                                    \
    X(DE, "de")                                                                                    \
    X(DE_AT, "de-at")                                                                              \
    X(DE_DE, "de-de")                                                                              \
    X(DE_LI, "de-li")                                                                              \
    X(DE_LU, "de-lu")                                                                              \
    X(DE_CH, "de-ch")                                                                              \
    X(EL, "el")                                                                                    \
    X(HAW, "haw")                                                                                  \
    X(HU, "hu")                                                                                    \
    X(IS, "is")                                                                                    \
    X(IN, "in")                                                                                    \
    X(GA, "ga")                                                                                    \
    X(IT, "it")                                                                                    \
    X(IT_IT, "it-it")                                                                              \
    X(IT_CH, "it-ch")                                                                              \
    X(JA, "ja")                                                                                    \
    X(KO, "ko")                                                                                    \
    X(MK, "mk")                                                                                    \
    X(NO, "no")                                                                                    \
    X(PL, "pl")                                                                                    \
    X(PT, "pt")                                                                                    \
    X(PT_BR, "pt-br")                                                                              \
    X(PT_PT, "pt-pt")                                                                              \
    X(RO, "ro")                                                                                    \
    X(RO_MO, "ro-mo")                                                                              \
    X(RO_RP, "ro-rp")                                                                              \
    X(RU, "ru")                                                                                    \
    X(RU_MO, "ru-mo")                                                                              \
    X(RU_RU, "ru-ru")                                                                              \
    X(SR, "sr")                                                                                    \
    X(SK, "sk")                                                                                    \
    X(SL, "sl")                                                                                    \
    X(ES, "es")                                                                                    \
    X(ES_AR, "es-ar")                                                                              \
    X(ES_BO, "es-bo")                                                                              \
    X(ES_CL, "es-cl")                                                                              \
    X(ES_CO, "es-co")                                                                              \
    X(ES_CR, "es-cr")                                                                              \
    X(ES_DO, "es-do")                                                                              \
    X(ES_EC, "es-ec")                                                                              \
    X(ES_SV, "es-sv")                                                                              \
    X(ES_GT, "es-gt")                                                                              \
    X(ES_HN, "es-hn")                                                                              \
    X(ES_MX, "es-mx")                                                                              \
    X(ES_NI, "es-ni")                                                                              \
    X(ES_PA, "es-pa")                                                                              \
    X(ES_PY, "es-py")                                                                              \
    X(ES_PE, "es-pe")                                                                              \
    X(ES_PR, "es-pr")                                                                              \
    X(ES_ES, "es-es")                                                                              \
    X(ES_UY, "es-uy")                                                                              \
    X(ES_VE, "es-ve")                                                                              \
    X(SV, "sv")                                                                                    \
    X(SV_FI, "sv-fi")                                                                              \
    X(SV_SE, "sv-se")                                                                              \
    X(TR, "tr")                                                                                    \
    X(UK, "uk")

// No enumerator has an explicit value, so they count up from 0 in list order: langAF is 0, langSQ
// 1, langEN 14 and langUK 95. langX follows with 96, which is also the number of listed codes.
// Removing an entry renumbers everything behind it. A code appended after UK takes 96 itself and
// moves langX to 97, so a langX stored earlier as 96 would then read as the new language. A cast
// from a number does not check its range, so a stored value has to be tested against 0 to 96
// first.
enum class TLanguages {
// Makes one enumerator from an entry: ## joins "lang" and the first argument, so X(ZH_CN, "zh-cn")
// becomes langZH_CN and the text is dropped. The first argument must be valid inside an
// identifier, hence an underscore where the code has a hyphen. An operand of ## is not
// macro-expanded, so a macro named IN in some other header does not change langIN. Two entries
// with the same first argument fail to compile as a repeated enumerator, while two with the same
// text go unnoticed.
#define LUMIVANE_LANGUAGE_ENUMERATOR(name, code) lang##name,
    // Expands to langAF, langSQ and so on up to langUK, each with a comma behind it; the last
    // comma is what separates langUK from langX. langX has to remain the final enumerator, because
    // the array below takes its size from it. The helper macro only needs to exist at this point,
    // since X is replaced when the list is expanded and not when it is defined. The list macro
    // itself stays defined, so a file that includes this header can expand it with a helper of its
    // own.
    LUMIVANE_LANGUAGE_CODES(LUMIVANE_LANGUAGE_ENUMERATOR)
#undef LUMIVANE_LANGUAGE_ENUMERATOR
        langX // any code not listed
};

// Holds each text at the ordinal of its enumerator: index 0 is "af", index 14 "en", index 95 "uk".
// The size is 96, the value of langX, so langX is one past the end and must be handled before
// indexing. The shared list makes the number of texts match the size; too few would leave empty
// views at the end without an error, too many would not compile. Comparing views is exact and the
// texts are lower case, so "EN-US" does not match "en-us". The views refer to string literals,
// which last for the whole program.
inline constexpr std::array<std::string_view, static_cast<std::size_t>(TLanguages::langX)>
    kLanguageCodes = {
#define LUMIVANE_LANGUAGE_CODE(name, code) code,
        LUMIVANE_LANGUAGE_CODES(LUMIVANE_LANGUAGE_CODE)
#undef LUMIVANE_LANGUAGE_CODE
};

} // namespace lumivane
