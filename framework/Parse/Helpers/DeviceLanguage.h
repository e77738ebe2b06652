#pragma once
#include <string>
#include <string_view>

namespace KorVane::Parse::Helpers {

// The system language as the device record names it: "English", "German", ...,
// "ChineseSimplified", or "Unknown" when the locale names no language of the list.
class DeviceLanguage {
public:
    // From a POSIX locale name such as "de_DE.UTF-8", "pt_BR", "zh_TW@x" or "C.UTF-8".
    static std::string FromLocale(std::string_view locale);
    // The locale of the messages (LC_ALL, else LC_MESSAGES, else LANG).
    static std::string Current();
};

}  // namespace KorVane::Parse::Helpers
