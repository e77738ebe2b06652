#pragma once
#include <string>
#include <string_view>

namespace Parse::Api {

class UriEncoding {
public:
    // RFC 3986: every byte of the UTF-8 text other than A-Z a-z 0-9 - . _ ~ as %XX (upper-case hex).
    static std::string EscapeDataString(std::string_view text);
};

}  // namespace Parse::Api
