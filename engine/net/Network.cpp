/*
 * Judges reachability from the machine's own network interfaces, sending nothing, unless an
 * override is set, which wins.
 */
#include "engine/net/Network.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace Engine {

namespace {
std::optional<NetworkReachability>& Override() {
    static std::optional<NetworkReachability> value;
    return value;
}
}  // namespace

NetworkReachability Network::InternetReachability() {
    if (Override()) return *Override();
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool found = false;
    for (const ifaddrs* a = list; a && !found; a = a->ifa_next) {
        // An interface without an address has a null pointer here.
        if (!a->ifa_addr) continue;
        const int family = a->ifa_addr->sa_family;
        const bool up = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING);
        // One running, non-loopback interface with an IPv4 or IPv6 address is enough; this shows a
        // link, not that a remote host answers.
        found = up && !(a->ifa_flags & IFF_LOOPBACK) && (family == AF_INET || family == AF_INET6);
    }
    freeifaddrs(list);
    return found ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

// Passing nullopt returns to asking the interfaces.
void Network::SetReachabilityOverride(std::optional<NetworkReachability> value) { Override() = value; }

}  // namespace Engine
