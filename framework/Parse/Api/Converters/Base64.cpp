/*
 * Turns byte arrays into padded Base64 text and back, three bytes against four characters at a
 * time. Both directions pack a group into one 24-bit number and take it apart by shifts. Encoding
 * accepts every input, and an empty array gives empty text, while decoding stops with none at the
 * first length or character that does not fit.
 */
#include "framework/Parse/Api/Converters/Base64.h"

namespace Parse::Api::Converters {

namespace {
constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
int Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}
}  // namespace

std::string Base64::Encode(const Models::Bytes& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // The last group may hold one or two bytes, and the missing ones count as zero bits: the
        // single byte 0x4D gives v = 0x4D0000 and the text "TQ==".
        const size_t n = bytes.size() - i < 3 ? bytes.size() - i : 3;
        std::uint32_t v = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (n > 1) v |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        if (n > 2) v |= bytes[i + 2];
        out += ALPHABET[(v >> 18) & 63];
        out += ALPHABET[(v >> 12) & 63];
        out += n > 1 ? ALPHABET[(v >> 6) & 63] : '=';
        out += n > 2 ? ALPHABET[v & 63] : '=';
    }
    return out;
}

std::optional<Models::Bytes> Base64::Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    Models::Bytes out;
    out.reserve(text.size() / 4 * 3);
    for (size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + static_cast<size_t>(k)];
            // Padding counts only in the last two places of the final group. Elsewhere '=' goes on
            // to Value, which gives -1 and so refuses the text.
            if (c == '=' && last && k >= 2) {
                v[k] = 0;
                ++pad;
                continue;
            }
            if (pad > 0) return std::nullopt;  // data after padding
            v[k] = Value(c);
            if (v[k] < 0) return std::nullopt;
        }
        const std::uint32_t word = static_cast<std::uint32_t>(v[0] << 18 | v[1] << 12 | v[2] << 6 | v[3]);
        out.push_back(static_cast<std::uint8_t>(word >> 16));
        // Each '=' takes one byte off the end: "TQ==" has pad 2 and yields one byte.
        if (pad < 2) out.push_back(static_cast<std::uint8_t>(word >> 8));
        if (pad < 1) out.push_back(static_cast<std::uint8_t>(word));
    }
    return out;
}

}  // namespace Parse::Api::Converters
