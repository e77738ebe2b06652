#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

// One HTTP request, built by the caller and handed to HttpClient. Headers keep their order.
struct HttpRequest {
    std::string Method = "GET";
    std::string Url;
    std::vector<std::pair<std::string, std::string>> Headers;
    // Raw upload body; none sends no body at all.
    std::optional<std::string> Body;
    // Whole-transfer limit; 0 means no limit.
    int TimeoutSeconds = 0;
    // A response body larger than this ends the transfer as failed; 0 means no limit.
    std::size_t MaxResponseBytes = 0;

    // Sets a header, replacing one of the same name (names compare without letter case).
    void SetHeader(std::string_view name, std::string_view value);
    // Empty when absent.
    std::string Header(std::string_view name) const;
};

}  // namespace Engine
