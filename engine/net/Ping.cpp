/*
 * Sends a single ICMP echo request over a non-blocking socket and works out the round trip from
 * the reply. The constructor does the sending and sets sent_ only when every step up to sendto has
 * succeeded; IsDone then drains the socket through ReadReply until time_ is set. time_ doubles as
 * the done flag: a negative value means still waiting, so a stored result must not be below zero.
 */
#include "engine/net/Ping.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

namespace Engine {

namespace {
constexpr std::uint8_t ECHO_REQUEST = 8;
constexpr std::uint8_t ECHO_REPLY = 0;
constexpr std::size_t HEADER_SIZE = 8;  // type, code, checksum, id, sequence
constexpr std::size_t PAYLOAD_SIZE = 8;

// Adds the data up as big-endian 16-bit words, folds the carries back in and inverts the result.
// With id 0x1234, sequence 1 and a zero payload the sum is 0x0800 + 0x1234 + 0x0001 = 0x1A35, sent
// as 0xE5CA.
std::uint16_t Checksum(const std::uint8_t* data, std::size_t size) {
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i + 1 < size; i += 2) sum += static_cast<std::uint32_t>(data[i] << 8 | data[i + 1]);
    if (size % 2) sum += static_cast<std::uint32_t>(data[size - 1] << 8);
    while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
    return static_cast<std::uint16_t>(~sum);
}

std::uint16_t ReadWord(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] << 8 | p[1]); }
}  // namespace

Ping::Ping(const std::string& address) : address_(address) {
    sockaddr_in target{};
    target.sin_family = AF_INET;
    if (inet_pton(AF_INET, address.c_str(), &target.sin_addr) != 1) {
        Log::Error("ping: '" + address + "' is not an IPv4 address");
        return;
    }
    if (!OpenSocket()) return;
    id_ = static_cast<std::uint16_t>(getpid());
    std::array<std::uint8_t, HEADER_SIZE + PAYLOAD_SIZE> packet{};
    packet[0] = ECHO_REQUEST;
    packet[4] = static_cast<std::uint8_t>(id_ >> 8);
    packet[5] = static_cast<std::uint8_t>(id_);
    packet[6] = static_cast<std::uint8_t>(sequence_ >> 8);
    packet[7] = static_cast<std::uint8_t>(sequence_);
    // The checksum covers its own field, so bytes 2 and 3 must still be zero here.
    const std::uint16_t sum = Checksum(packet.data(), packet.size());
    packet[2] = static_cast<std::uint8_t>(sum >> 8);
    packet[3] = static_cast<std::uint8_t>(sum);
    // Wall-clock time, because the kernel's receive stamp, from which it is subtracted, is
    // wall-clock time too.
    sentAt_ = std::chrono::system_clock::now();
    if (sendto(socket_, packet.data(), packet.size(), 0, reinterpret_cast<const sockaddr*>(&target), sizeof target) <
        0) {
        Log::Error("ping: sending to " + address + " failed: " + std::strerror(errno));
        return;
    }
    sent_ = true;
}

Ping::~Ping() {
    if (socket_ >= 0) close(socket_);
}

bool Ping::OpenSocket() {
    socket_ = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
    if (socket_ < 0) {
        socket_ = socket(AF_INET, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_ICMP);
        // raw_ makes ReadReply skip an IP header and check the id.
        raw_ = socket_ >= 0;
    }
    if (socket_ < 0) {
        Log::Error(std::string("ping: no ICMP socket may be opened here: ") + std::strerror(errno));
        return false;
    }
    // The kernel stamps each reply as it arrives, so polling late does not lengthen the time.
    const int on = 1;
    setsockopt(socket_, SOL_SOCKET, SO_TIMESTAMP, &on, sizeof on);
    return true;
}

bool Ping::IsDone() {
    while (time_ < 0 && sent_ && ReadReply()) {}
    return time_ >= 0;
}

// One waiting datagram; false when none is waiting.
bool Ping::ReadReply() {
    std::array<std::uint8_t, 512> buffer{};
    std::array<char, CMSG_SPACE(sizeof(timeval))> control{};
    iovec io{buffer.data(), buffer.size()};
    msghdr message{};
    message.msg_iov = &io;
    message.msg_iovlen = 1;
    message.msg_control = control.data();
    message.msg_controllen = control.size();
    const ssize_t got = recvmsg(socket_, &message, MSG_DONTWAIT);
    if (got <= 0) return false;

    std::size_t offset = 0;
    // The low four bits of the first byte give the IP header length in 32-bit words: 0x45 means 5
    // * 4 = 20 bytes.
    if (raw_) offset = static_cast<std::size_t>(buffer[0] & 0x0F) * 4;
    const std::size_t size = static_cast<std::size_t>(got);
    // Returning true for a short or foreign datagram makes IsDone go on to the next one instead of
    // leaving it for another poll.
    if (size < offset + HEADER_SIZE) return true;
    const std::uint8_t* icmp = buffer.data() + offset;
    if (icmp[0] != ECHO_REPLY || ReadWord(icmp + 6) != sequence_) return true;
    // An unprivileged socket has its id chosen by the system and sees only its own replies.
    if (raw_ && ReadWord(icmp + 4) != id_) return true;

    // Stands as the arrival time when the message carries no timestamp.
    auto arrived = std::chrono::system_clock::now();
    for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c))
        if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_TIMESTAMP) {
            timeval stamp{};
            std::memcpy(&stamp, CMSG_DATA(c), sizeof stamp);
            arrived = std::chrono::system_clock::time_point(std::chrono::seconds(stamp.tv_sec) +
                                                            std::chrono::microseconds(stamp.tv_usec));
        }
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(arrived - sentAt_).count();
    // A clock set back during the wait would give a negative time, which IsDone would take for not
    // done.
    time_ = static_cast<int>(elapsed < 0 ? 0 : elapsed);
    return true;
}

}  // namespace Engine
