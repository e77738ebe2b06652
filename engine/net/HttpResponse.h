#pragma once
#include <string>

namespace Engine {

// What a finished transfer reports.
struct HttpResponse {
    // 0 when no response arrived (no network, refused, timed out before the status line).
    long StatusCode = 0;
    std::string Body;
    // Empty on a completed exchange; otherwise the transport's short reason (never headers).
    std::string TransferError;
};

}  // namespace Engine
