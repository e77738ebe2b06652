// brakmor-synth: writes the game's sound effects and music as WAV files.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "tools/synth/SynthBuffer.h"
#include "tools/synth/SynthSoundBank.h"
#include "tools/synth/SynthWav.h"

namespace {

using Brakmor::Tools::SynthBuffer;
using Brakmor::Tools::SynthSound;
using Brakmor::Tools::SynthSoundBank;
using Brakmor::Tools::SynthWav;

void Usage() {
    std::fprintf(stderr,
                 "usage: brakmor-synth [--list] [--out DIR] [NAME...]\n"
                 "Writes DIR/NAME.wav for the named sounds, or for all of them (DIR defaults to .).\n");
}

// Writes beside the target and renames, so an interrupted run leaves no half-written file.
bool WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        // The inner scope closes the stream before the rename, which flushes buffered bytes and
        // releases the handle; Windows can refuse to rename a file that is still open. Truncation
        // discards any leftover temporary from an earlier run.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!file) {
            return false;
        }
    }
    std::error_code error;
    // Replaces an existing target. The error_code overload reports failure through the return
    // value instead of throwing.
    std::filesystem::rename(temporary, path, error);
    return !error;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path outDir = ".";
    bool listOnly = false;
    // Holds pointers to bank entries in command-line order. A name given twice is kept twice, so
    // it is also rendered and counted twice.
    std::vector<const SynthSound*> chosen;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--list") {
            listOnly = true;
        } else if (arg == "--out" && i + 1 < argc) {
            // Takes the next argument as it stands, even if it looks like an option, and a later
            // --out overrides an earlier one. A trailing --out with no value fails the i + 1 <
            // argc test and falls through to the sound lookup.
            outDir = argv[++i];
        } else if (arg == "--help" || arg == "-h") {
            Usage();
            return 0;
        } else if (const SynthSound* sound = SynthSoundBank::Find(arg)) {
            chosen.push_back(sound);
        } else {
            std::fprintf(stderr, "brakmor-synth: unknown sound or option '%s'\n", argv[i]);
            Usage();
            return 2;
        }
    }
    if (chosen.empty()) {
        // Iterates by reference because the addresses are used after this loop; a by-value loop
        // variable would leave dangling pointers.
        for (const SynthSound& sound : SynthSoundBank::Sounds()) {
            chosen.push_back(&sound);
        }
    }
    // Handled after the default selection, so --list alone prints every sound and --list with
    // names prints just those. Returning here also means that listing creates no directory.
    if (listOnly) {
        for (const SynthSound* sound : chosen) {
            std::printf("%s%s\n", std::string(sound->name).c_str(), sound->loop ? " (loop)" : "");
        }
        return 0;
    }

    std::error_code error;
    // A directory that already exists is not an error, although the call then returns false, so
    // error is tested rather than the result.
    std::filesystem::create_directories(outDir, error);
    if (error) {
        std::fprintf(stderr, "brakmor-synth: cannot create %s: %s\n", outDir.string().c_str(), error.message().c_str());
        return 1;
    }
    std::size_t totalBytes = 0;
    for (const SynthSound* sound : chosen) {
        const std::vector<std::uint8_t> bytes = SynthSoundBank::RenderWav(*sound);
        // Names come from the bank only, never from the command line, so they stay inside outDir.
        const std::filesystem::path path = outDir / (std::string(sound->name) + ".wav");
        // The first failure ends the run with status 1; files written before it stay in place.
        if (!WriteFile(path, bytes)) {
            std::fprintf(stderr, "brakmor-synth: cannot write %s\n", path.string().c_str());
            return 1;
        }
        // Recovers the length from the file size: mono 16-bit audio has 2 bytes per frame, so
        // 88244 bytes give (88244 - 44) / 2 = 44100 frames. The subtraction is unsigned and relies
        // on RenderWav returning at least a full header.
        const std::size_t frames = (bytes.size() - SynthWav::HeaderSize) / 2;
        std::printf("%-20s %6.3f s %8zu bytes%s\n", std::string(sound->name).c_str(), SynthBuffer::TimeOf(frames),
                    bytes.size(), sound->loop ? "  loop" : "");
        totalBytes += bytes.size();
    }
    std::printf("%zu files, %zu bytes\n", chosen.size(), totalBytes);
    return 0;
}
