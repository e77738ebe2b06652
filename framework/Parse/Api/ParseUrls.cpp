#include "framework/Parse/Api/ParseUrls.h"

#include "framework/Parse/Api/UriEncoding.h"

namespace Parse::Api {

std::string ParseUrls::Format(std::string_view pattern, std::string_view arg0, std::string_view arg1) {
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern.substr(i, 3) == "{0}") {
            out += UriEncoding::EscapeDataString(arg0);
            i += 2;
        } else if (pattern.substr(i, 3) == "{1}") {
            out += UriEncoding::EscapeDataString(arg1);
            i += 2;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

}  // namespace Parse::Api
