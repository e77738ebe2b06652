#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Task.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace Engine {

// HTTP over libcurl's multi interface. Transfers run inside curl without threads of ours;
// the World calls BeginFrame once a frame, which advances them and delivers finished ones,
// so callbacks and awaiting tasks always continue on the main thread.
//
// Certificate and host checks stay on, redirects are not followed, only http and https are
// allowed, and nothing about a transfer (URL, headers, body) is ever logged.
class HttpClient : public EngineSystem {
public:
    using Callback = std::function<void(HttpResponse)>;

    HttpClient();
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    int Order() const override { return -50; }
    void BeginFrame() override { Poll(0); }

    // Starts the transfer now; the callback runs from a later Poll. A request that cannot
    // even be started (bad URL scheme, curl refusing an option) completes with status 0.
    void Send(HttpRequest request, Callback callback);
    // Awaitable form of Send.
    Task<HttpResponse> SendAsync(HttpRequest request);

    // Advances transfers, first waiting up to waitMs for activity when any are in flight,
    // and delivers the finished ones. Returns the number delivered.
    int Poll(int waitMs);
    int InFlight() const { return static_cast<int>(transfers_.size()); }

private:
    struct Transfer;
    void* multi_ = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers_;
    std::vector<std::pair<Callback, HttpResponse>> failedAtStart_;
};

}  // namespace Engine
