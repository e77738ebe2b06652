/*
 * Accepts loopback connections on one background thread, reads a full request from each, records
 * it and sends back what the handler returns. The constructor binds and listens before starting
 * the thread, so the port is known and connections can queue as soon as it returns. Connections
 * are served strictly one after another, so a slow handler delays those behind it. The request
 * list is shared with the test thread under a mutex, while the stop flag is atomic and is noticed
 * through short poll timeouts.
 */
#include "tests/engine/net/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <optional>
#include <stdexcept>

namespace Brakmor::Testing {

namespace {
// Loops because send may take only part of the data. MSG_NOSIGNAL turns a peer that has already
// hung up, such as a client stopping at its size limit, into an error return instead of a SIGPIPE
// that would end the test process.
void SendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

std::string Lower(std::string s) {
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, which bytes above 127 can be where char is signed.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

const char* Reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 201: return "Created";
        case 202: return "Accepted";
        case 400: return "Bad Request";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}
}  // namespace

LoopbackServer::LoopbackServer(Handler handler) : handler_(std::move(handler)) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, so servers can run side by side; getsockname below
    // finds out which one it chose.
    addr.sin_port = 0;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 16) != 0)
        throw std::runtime_error("loopback server: bind failed");
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Serve(); });
}

LoopbackServer::~LoopbackServer() {
    stopping_ = true;
    // The join must come before the descriptors are closed: the thread still uses the listening
    // socket and appends to `silent_`, which has no lock of its own.
    thread_.join();
    ::close(listenFd_);
    for (int fd : silent_) ::close(fd);
}

std::string LoopbackServer::BaseUrl(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<LoopbackServer::Request> LoopbackServer::Requests() const {
    // Returns a copy made under the lock, so the caller can read it while the server thread goes
    // on appending.
    std::lock_guard lock(mutex_);
    return requests_;
}

size_t LoopbackServer::RequestCount() const {
    std::lock_guard lock(mutex_);
    return requests_.size();
}

std::string LoopbackServer::Response(int status, const std::string& body, const std::string& contentType) {
    std::string r = "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) + "\r\n";
    if (!contentType.empty()) r += "Content-Type: " + contentType + "\r\n";
    // Content-Length counts the bytes of the body, and Connection: close matches the server
    // closing after each reply.
    r += "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    return r;
}

std::string LoopbackServer::Forward(const Request& request, int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return Response(502, "");
    }
    // One exchange per connection, so the reply ends where the peer closes.
    std::string raw = request.Raw;
    const size_t lineEnd = raw.find("\r\n");
    // Inserted right after the request line, where the headers begin; without it a peer that keeps
    // connections open would leave the recv loop below waiting.
    raw.insert(lineEnd + 2, "Connection: close\r\n");
    SendAll(fd, raw);
    std::string reply;
    char buf[8192];
    ssize_t n;
    while ((n = ::recv(fd, buf, sizeof buf, 0)) > 0) reply.append(buf, static_cast<size_t>(n));
    ::close(fd);
    return reply;
}

void LoopbackServer::Serve() {
    while (!stopping_) {
        pollfd p{listenFd_, POLLIN, 0};
        // Waits at most 20 ms at a time so that an idle thread sees the stop flag soon and the
        // destructor's join does not hang.
        if (::poll(&p, 1, 20) <= 0) continue;
        const int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd >= 0) HandleConnection(fd);
    }
}

void LoopbackServer::HandleConnection(int fd) {
    std::string data;
    char buf[8192];
    size_t headerEnd = std::string::npos;
    size_t contentLength = 0;
    // Header and body may arrive in any number of pieces, so data piles up until the blank line
    // and the announced body length are both in. For a header end at offset 60 and a length of 10,
    // that is 60 + 4 + 10 = 74 bytes.
    while (!stopping_) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        data.append(buf, static_cast<size_t>(n));
        if (headerEnd == std::string::npos) {
            headerEnd = data.find("\r\n\r\n");
            if (headerEnd != std::string::npos) {
                const std::string head = Lower(data.substr(0, headerEnd));
                const size_t cl = head.find("\r\ncontent-length:");
                // 17 is the length of the searched text, line break included. stoul skips the
                // space before the number, and a request without this header keeps a length of 0.
                if (cl != std::string::npos) contentLength = std::stoul(head.substr(cl + 17));
            }
        }
        if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + contentLength) break;
    }
    // The peer closed, or the server is stopping, before a full header came; nothing is recorded
    // and the handler is not called.
    if (headerEnd == std::string::npos) {
        ::close(fd);
        return;
    }
    Request request;
    request.Raw = data;
    const size_t sp1 = data.find(' ');
    const size_t sp2 = data.find(' ', sp1 + 1);
    request.Method = data.substr(0, sp1);
    request.Target = data.substr(sp1 + 1, sp2 - sp1 - 1);
    request.Body = data.substr(headerEnd + 4);
    {
        // Recorded before the handler runs, so a client that has its answer also finds its request
        // in the list. The lock is released before the handler is called, so a handler may read
        // the list itself.
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
    }
    const std::optional<std::string> response = handler_(request);
    if (!response) {
        silent_.push_back(fd);  // closed when the server stops
        return;
    }
    SendAll(fd, *response);
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
}

}  // namespace Brakmor::Testing
