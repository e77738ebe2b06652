/*
 * Finds headers by a linear scan that ignores letter case and stops at the first match.
 */
#include "engine/net/HttpRequest.h"

#include <algorithm>
#include <cctype>

namespace Engine {

namespace {
bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts matter because tolower is undefined for negative char values.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

void HttpRequest::SetHeader(std::string_view name, std::string_view value) {
    for (auto& [n, v] : Headers)
        if (SameName(n, name)) {
            // Only the value changes; the header keeps its position and the name its first
            // spelling.
            v = value;
            return;
        }
    Headers.emplace_back(name, value);
}

std::string HttpRequest::Header(std::string_view name) const {
    for (const auto& [n, v] : Headers)
        if (SameName(n, name)) return v;
    return {};
}

}  // namespace Engine
