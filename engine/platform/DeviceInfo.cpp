/*
 * Reads the machine's identity, host name, hardware model and kernel version from Linux files and
 * system calls. A source that cannot be read yields an empty string or a fixed fallback text, so
 * callers get a value without handling errors. The identifier is hashed from the machine id, or
 * from the host name when no id is found, plus the user id.
 */
#include "engine/platform/DeviceInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

namespace Engine {

namespace {
// A missing or unreadable file leaves the line empty, which callers take as the signal to try
// another source.
std::string FirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) line.pop_back();
    return line;
}

// The caller passes the starting hash, so one text can give different digests. Unsigned
// multiplication wraps at 64 bits, as FNV-1a needs.
std::uint64_t Fnv1a(const std::string& text, std::uint64_t hash) {
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    return hash;
}
}  // namespace

std::string DeviceInfo::UniqueIdentifier() {
    std::string source = FirstLine("/etc/machine-id");
    if (source.empty()) source = FirstLine("/var/lib/dbus/machine-id");
    if (source.empty()) source = Name();
    // Text such as "<id>:1000" is hashed, so two users of one machine differ. Changing the
    // separator, suffix or seeds changes every identifier.
    source += ":" + std::to_string(getuid());
    // Two differently seeded halves give a 128-bit hex id like a device identifier.
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx",
                  static_cast<unsigned long long>(Fnv1a(source, 14695981039346656037ULL)),
                  static_cast<unsigned long long>(Fnv1a(source + "#brakmor", 1469598103934665603ULL)));
    return text;
}

std::string DeviceInfo::Name() {
    char host[256] = {};
    // The last byte is withheld from the call and stays zero, so a truncated name is still
    // terminated.
    if (gethostname(host, sizeof host - 1) != 0 || !*host) return "unknown";
    return host;
}

std::string DeviceInfo::Model() {
    const std::string vendor = FirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
    const std::string product = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    if (vendor.empty() && product.empty()) return "Linux PC";
    return vendor.empty() ? product : (product.empty() ? vendor : vendor + " " + product);
}

std::string DeviceInfo::OperatingSystem() {
    utsname u{};
    if (uname(&u) != 0) return "Linux";
    return std::string(u.sysname) + " " + u.release;
}

}  // namespace Engine
