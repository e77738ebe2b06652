#pragma once
#include <chrono>
#include <cstdint>
#include <string>

namespace Engine {

// One ICMP echo to an IPv4 address, sent at construction and collected by polling on the main
// thread, so it never blocks a frame. Unprivileged ICMP sockets are used where the system
// allows them (phones do), raw ones otherwise; when neither opens, or the address is not a
// dotted IPv4 address, the error is logged and the ping never completes.
class Ping {
public:
    explicit Ping(const std::string& address);
    ~Ping();
    Ping(const Ping&) = delete;
    Ping& operator=(const Ping&) = delete;

    const std::string& Address() const { return address_; }
    // The echo request went out.
    bool Sent() const { return sent_; }
    // Reads the replies waiting; true once ours has arrived.
    bool IsDone();
    // The round trip in whole milliseconds, measured to the reply's arrival; -1 until done.
    int Time() const { return time_; }

private:
    bool OpenSocket();
    bool ReadReply();

    std::string address_;
    int socket_ = -1;
    bool raw_ = false;  // raw sockets deliver the IP header and every host's ICMP traffic
    bool sent_ = false;
    std::uint16_t id_ = 0;
    std::uint16_t sequence_ = 1;
    std::chrono::system_clock::time_point sentAt_;
    int time_ = -1;
};

}  // namespace Engine
