#pragma once
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Brakmor::Testing {

// A small HTTP/1.1 server on 127.0.0.1 for tests: records every request byte for byte and
// answers each one from a handler on its own thread, one connection per request.
class LoopbackServer {
public:
    struct Request {
        std::string Raw;  // request line, headers and body exactly as received
        std::string Method;
        std::string Target;
        std::string Body;
    };
    // The whole response text, or none to keep the connection silent until the server stops.
    using Handler = std::function<std::optional<std::string>(const Request&)>;

    explicit LoopbackServer(Handler handler);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return port_; }
    std::string BaseUrl(const std::string& path = "/") const;
    std::vector<Request> Requests() const;
    size_t RequestCount() const;

    // A response with the given status, body and content type, closing the connection.
    static std::string Response(int status, const std::string& body,
                                const std::string& contentType = "application/json");
    // Forwards the request to 127.0.0.1:port and hands back the reply (a recording proxy).
    static std::string Forward(const Request& request, int port);

private:
    void Serve();
    void HandleConnection(int fd);

    Handler handler_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
    std::vector<int> silent_;
    std::thread thread_;
};

}  // namespace Brakmor::Testing
