/*
 * Maps a locale name to the language name used in the device record. Current picks the first
 * locale variable that has text, and FromLocale cuts off the language code, lowers it and looks it
 * up in a fixed table. Chinese is handled apart, because its name also depends on what follows the
 * code.
 */
#include "framework/Parse/Helpers/DeviceLanguage.h"

#include <cctype>
#include <cstdlib>
#include <utility>

namespace KorVane::Parse::Helpers {

namespace {
// ISO 639 codes (with the old and regional variants phones report) to the list's names.
constexpr std::pair<std::string_view, std::string_view> LANGUAGES[] = {
    {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},        {"be", "Belarusian"},
    {"bg", "Bulgarian"},     {"ca", "Catalan"},       {"cs", "Czech"},         {"da", "Danish"},
    {"nl", "Dutch"},         {"en", "English"},       {"et", "Estonian"},      {"fo", "Faroese"},
    {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},        {"el", "Greek"},
    {"he", "Hebrew"},        {"iw", "Hebrew"},        {"is", "Icelandic"},     {"id", "Indonesian"},
    {"in", "Indonesian"},    {"it", "Italian"},       {"ja", "Japanese"},      {"ko", "Korean"},
    {"lv", "Latvian"},       {"lt", "Lithuanian"},    {"no", "Norwegian"},     {"nb", "Norwegian"},
    {"nn", "Norwegian"},     {"pl", "Polish"},        {"pt", "Portuguese"},    {"ro", "Romanian"},
    {"ru", "Russian"},       {"sh", "SerboCroatian"}, {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"},
    {"bs", "SerboCroatian"}, {"sk", "Slovak"},        {"sl", "Slovenian"},     {"es", "Spanish"},
    {"sv", "Swedish"},       {"th", "Thai"},          {"tr", "Turkish"},       {"uk", "Ukrainian"},
    {"vi", "Vietnamese"},    {"hi", "Hindi"},         {"hu", "Hungarian"},
};

std::string Lower(std::string_view text) {
    std::string out(text);
    // std::tolower is undefined for negative values other than EOF, and a plain char above 127 can
    // be negative.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Traditional characters in Taiwan, Hong Kong and Macau, or where the script is named.
bool TraditionalChinese(const std::string& rest) {
    // Matched anywhere in the lowered remainder, so both "_tw.utf-8" and "-hant-sg" count as
    // traditional.
    for (const char* mark : {"tw", "hk", "mo", "hant"})
        if (rest.find(mark) != std::string::npos) return true;
    return false;
}
}  // namespace

std::string DeviceLanguage::FromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier], or with "-" as in BCP 47 tags.
    const size_t end = locale.find_first_of("_-.@");
    // "de_DE.UTF-8" gives "de" here and "_de.utf-8" as the rest. Without a separator, end is npos
    // and substr takes the whole text.
    const std::string language = Lower(locale.substr(0, end));
    const std::string rest = end == std::string_view::npos ? std::string() : Lower(locale.substr(end));
    // A bare "zh" names neither script nor region and stays "Chinese", while "zh_CN" ends up as
    // simplified.
    if (language == "zh") {
        if (rest.empty()) return "Chinese";
        return TraditionalChinese(rest) ? "ChineseTraditional" : "ChineseSimplified";
    }
    for (const auto& [code, name] : LANGUAGES)
        if (code == language) return std::string(name);
    return "Unknown";  // also "C" and "POSIX", which name no language
}

std::string DeviceLanguage::Current() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty variable counts as unset. The first one with text decides, even when it yields
        // "Unknown".
        if (value && *value) return FromLocale(value);
    }
    return "Unknown";
}

}  // namespace KorVane::Parse::Helpers
