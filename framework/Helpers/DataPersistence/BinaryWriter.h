#pragma once
#include <cstdint>
#include <string>

namespace KorVane::Helpers::DataPersistence {

// Appends little-endian values to a byte buffer: int32/uint32 and float as 4 bytes, byte and
// bool as 1 byte (bool: 0 or 1).
class BinaryWriter {
public:
    void WriteInt32(std::int32_t value);
    void WriteUInt32(std::uint32_t value);
    void WriteFloat(float value);
    void WriteByte(std::uint8_t value);
    void WriteBool(bool value);

    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
};

}  // namespace KorVane::Helpers::DataPersistence
