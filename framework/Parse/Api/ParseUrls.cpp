#include "framework/Parse/Api/ParseUrls.h"

#include "framework/Parse/Api/UriEncoding.h"

namespace Parse::Api {

namespace {
// A segment of only dots would still move the path up or stay in place after unescaped
// characters are encoded, so its dots are encoded too.
std::string Segment(std::string_view text) {
    if (text == "." || text == "..") return text.size() == 1 ? "%2E" : "%2E%2E";
    return UriEncoding::EscapeDataString(text);
}
}  // namespace

std::string ParseUrls::Format(std::string_view pattern, std::string_view arg0, std::string_view arg1) {
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern.substr(i, 3) == "{0}") {
            out += Segment(arg0);
            i += 2;
        } else if (pattern.substr(i, 3) == "{1}") {
            out += Segment(arg1);
            i += 2;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

}  // namespace Parse::Api
