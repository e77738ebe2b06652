#pragma once
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace KorVane::Helpers::DataPersistence {

// A file that ends early or holds values no reader can use.
class DamagedFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the little-endian values BinaryWriter writes from a byte view that must outlive it.
// Every read past the end throws DamagedFileError.
class BinaryReader {
public:
    explicit BinaryReader(std::string_view bytes) : bytes_(bytes) {}

    std::int32_t ReadInt32();
    std::uint32_t ReadUInt32();
    float ReadFloat();
    std::uint8_t ReadByte();
    // Any non-zero byte is true.
    bool ReadBool();

    // A stored count of records each at least `minBytesPerItem` long: negative counts and
    // counts the rest of the file cannot hold throw DamagedFileError.
    std::int32_t ReadCount(std::size_t minBytesPerItem);

    std::size_t Position() const { return position_; }
    std::size_t Remaining() const { return bytes_.size() - position_; }

private:
    void Need(std::size_t count) const;

    std::string_view bytes_;
    std::size_t position_ = 0;
};

}  // namespace KorVane::Helpers::DataPersistence
