/*
 * Decodes values one after another from a byte view. The multi-byte reads all go through
 * ReadUInt32, and Need checks the length before the position moves, so a failed read consumes
 * nothing.
 */
#include "framework/Helpers/DataPersistence/BinaryReader.h"

#include <bit>
#include <string>

namespace KorVane::Helpers::DataPersistence {

void BinaryReader::Need(std::size_t count) const {
    if (Remaining() < count)
        throw DamagedFileError("unexpected end of file at byte " + std::to_string(position_) + " (needed " +
                               std::to_string(count) + " more)");
}

std::uint32_t BinaryReader::ReadUInt32() {
    Need(4);
    std::uint32_t value = 0;
    // The lowest byte comes first, whatever the machine's own order: 2A 01 00 00 gives 0x12A, or
    // 298.
    for (int i = 0; i < 4; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[position_ + i])) << (8 * i);
    position_ += 4;
    return value;
}

std::int32_t BinaryReader::ReadInt32() { return static_cast<std::int32_t>(ReadUInt32()); }

float BinaryReader::ReadFloat() { return std::bit_cast<float>(ReadUInt32()); }

std::uint8_t BinaryReader::ReadByte() {
    Need(1);
    return static_cast<std::uint8_t>(bytes_[position_++]);
}

bool BinaryReader::ReadBool() {
    // Kept for the message, because ReadByte moves the position on.
    const std::size_t at = position_;
    const std::uint8_t byte = ReadByte();
    if (byte > 1) throw DamagedFileError("bool byte " + std::to_string(byte) + " at byte " + std::to_string(at));
    return byte == 1;
}

std::size_t BinaryReader::ReadCount() {
    const std::size_t at = position_;
    const std::int32_t count = ReadInt32();
    if (count < LOWEST_EMPTY_COUNT)
        throw DamagedFileError("negative count " + std::to_string(count) + " at byte " + std::to_string(at));
    // A stored -3 comes back as 0, while -11 has already thrown above.
    return count > 0 ? static_cast<std::size_t>(count) : 0;
}

}  // namespace KorVane::Helpers::DataPersistence
