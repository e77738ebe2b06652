/*
 * Encodes values into a growing buffer, with every 4-byte type passing through WriteUInt32 so that
 * all share one byte order.
 */
#include "framework/Helpers/DataPersistence/BinaryWriter.h"

#include <bit>

namespace KorVane::Helpers::DataPersistence {

void BinaryWriter::WriteUInt32(std::uint32_t value) {
    // 298, or 0x12A, is appended as 2A 01 00 00.
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

void BinaryWriter::WriteInt32(std::int32_t value) { WriteUInt32(static_cast<std::uint32_t>(value)); }

// Stores the float's exact bits, without rounding.
void BinaryWriter::WriteFloat(float value) { WriteUInt32(std::bit_cast<std::uint32_t>(value)); }

void BinaryWriter::WriteByte(std::uint8_t value) { bytes_.push_back(static_cast<char>(value)); }

void BinaryWriter::WriteBool(bool value) { WriteByte(value ? 1 : 0); }

}  // namespace KorVane::Helpers::DataPersistence
