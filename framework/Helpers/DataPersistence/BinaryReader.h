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
    // Stored list lengths from this up to -1 read as an empty list (readers have always made
    // room for the length + 10 entries); anything lower is damage.
    static constexpr std::int32_t LOWEST_EMPTY_COUNT = -10;

    explicit BinaryReader(std::string_view bytes) : bytes_(bytes) {}

    std::int32_t ReadInt32();
    std::uint32_t ReadUInt32();
    float ReadFloat();
    std::uint8_t ReadByte();
    // 0 or 1; any other byte is damage (a bool is never written otherwise).
    bool ReadBool();

    // A stored list length, not checked against the file: the records are read one by one,
    // so a list cut short keeps the records before the cut.
    std::size_t ReadCount();
    // The most records of `bytesPerItem` the rest can hold: what a reader may reserve.
    std::size_t MaxItemsLeft(std::size_t bytesPerItem) const { return bytesPerItem ? Remaining() / bytesPerItem : 0; }

    std::size_t Position() const { return position_; }
    std::size_t Remaining() const { return bytes_.size() - position_; }

private:
    void Need(std::size_t count) const;

    std::string_view bytes_;
    std::size_t position_ = 0;
};

}  // namespace KorVane::Helpers::DataPersistence
