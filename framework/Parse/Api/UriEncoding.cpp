/*
 * Percent-encodes text byte by byte, so that it can stand as one path segment or query value.
 */
#include "framework/Parse/Api/UriEncoding.h"

namespace Parse::Api {

std::string UriEncoding::EscapeDataString(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        // Where char is signed, bytes above 127 would be negative and c >> 4 would index outside
        // hex; 0xC3 becomes "%C3".
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += ch;
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace Parse::Api
