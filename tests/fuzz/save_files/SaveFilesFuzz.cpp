// Every persisted record's reader on arbitrary bytes, framed as DataHandler frames a file: the
// first byte picks the file, the rest is the file (version word, then payload). A damaged file
// must fail cleanly; whatever the object then holds must write back and reload to the very same
// bytes. "game.dat" also: nothing of the settings comes from a file that fails, and volumes stay
// within 0-1.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "framework/Gameplay/GameManager.h"
#include "framework/Helpers/DataPersistence/BinaryReader.h"
#include "framework/Helpers/DataPersistence/BinaryWriter.h"
#include "framework/Helpers/DataPersistence/DataHandler.h"
#include "framework/Wallet/WalletsManager.h"

namespace {

using namespace KorVane::Helpers::DataPersistence;

std::unique_ptr<IDataPersistence> Make(std::uint8_t kind) {
    switch (kind % 2) {
        case 0: return std::make_unique<KorVane::Gameplay::GameManager>();
        default: {
            auto wallets = std::make_unique<KorVane::Wallet::WalletsManager>();
            wallets->Wallets.resize(3);
            return wallets;
        }
    }
}

// DataHandler's framing in memory; false for a damaged file.
bool Load(std::string_view file, IDataPersistence& object) {
    try {
        BinaryReader reader(file);
        DataHandler::FileVersion = reader.ReadInt32();
        object.FromStream(reader);
        return true;
    } catch (const DamagedFileError&) {
        return false;
    }
}

std::string Save(const IDataPersistence& object) {
    BinaryWriter writer;
    writer.WriteInt32(100);
    object.ToStream(writer);
    return writer.Bytes();
}

void CheckGameSettings(const KorVane::Gameplay::GameManager& manager, bool loaded) {
    using KorVane::Gameplay::GameSettings;
    const GameSettings& s = manager.GameSettings();
    if (!(s.SoundVolume() >= 0 && s.SoundVolume() <= 1 && s.MusicVolume() >= 0 && s.MusicVolume() <= 1)) std::abort();
    const bool defaults = s.SoundVolume() == GameSettings::DEFAULT_SOUND_VOLUME &&
                          s.MusicVolume() == GameSettings::DEFAULT_MUSIC_VOLUME && s.VibrationOn() &&
                          !s.TermAndConditionsAccepted() && !s.AdsRemoved();
    if (!loaded && !defaults) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view file(reinterpret_cast<const char*>(data) + 1, size - 1);
    const auto object = Make(data[0]);
    const bool loaded = Load(file, *object);
    if (const auto* manager = dynamic_cast<const KorVane::Gameplay::GameManager*>(object.get()))
        CheckGameSettings(*manager, loaded);
    // Loaded or not, what it holds must save and read back exactly.
    const std::string saved = Save(*object);
    const auto again = Make(data[0]);
    if (!Load(saved, *again) || Save(*again) != saved) std::abort();
    return 0;
}
