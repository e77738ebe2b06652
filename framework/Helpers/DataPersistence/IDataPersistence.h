#pragma once
#include "framework/Helpers/DataPersistence/BinaryReader.h"
#include "framework/Helpers/DataPersistence/BinaryWriter.h"

namespace KorVane::Helpers::DataPersistence {

// An object stored in a save file. FromStream starts just after the version word; readers
// skip fields newer than DataHandler::FileVersion. Writers always write every field.
class IDataPersistence {
public:
    virtual ~IDataPersistence() = default;
    virtual void FromStream(BinaryReader& stream) = 0;
    virtual void ToStream(BinaryWriter& stream) const = 0;
};

}  // namespace KorVane::Helpers::DataPersistence
