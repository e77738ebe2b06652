/*
 * Saves and loads persisted objects as files in the application's data folder. Each file begins
 * with the bundle version code, followed by whatever the object's ToStream writes; loading puts
 * that code in FileVersion before FromStream runs, so objects can read older layouts. Standard
 * exceptions end here as a log entry and a false result. Failures to save are also shown on
 * screen, once until a save succeeds.
 */
#include "framework/Helpers/DataPersistence/DataHandler.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "framework/Debugging/DebugText.h"
#include "framework/Helpers/Utils.h"

namespace KorVane::Helpers::DataPersistence {

namespace fs = std::filesystem;

namespace {
// The component's "name (Kind)" text, for messages.
std::string CallerText(const IDataPersistence& obj) {
    // The cast finds out at run time whether the object is also a component; others have no name
    // to give.
    if (const auto* c = dynamic_cast<const Engine::Component*>(&obj)) return c->Name() + " (" + c->GetType().name + ")";
    return "persisted object";
}

void LogFailure(const std::string& what, const std::string& fileName, const IDataPersistence& obj) {
    Engine::Log::Error(what + " in file " + fileName + ", caller: " + CallerText(obj));
}

std::string ReadWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path + " for reading");
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) throw std::runtime_error("cannot read " + path);
    return bytes;
}

// Takes an error code and not an exception, as it runs inside the catch block of LoadFromFile. A
// later bad copy overwrites the earlier one.
void KeepBadCopy(const std::string& path) {
    std::error_code ec;
    fs::copy_file(path, path + ".bad", fs::copy_options::overwrite_existing, ec);
    if (ec) Engine::Log::Error("cannot keep a copy of the damaged " + path + ": " + ec.message());
}
}  // namespace

std::string DataHandler::PathOf(const std::string& fileName) {
    return (fs::path(Engine::Application::PersistentDataPath()) / fileName).string();
}

bool DataHandler::SaveToFile(const std::string& fileName, const IDataPersistence& objToSave) {
    try {
        const std::string path = PathOf(fileName);
        fs::create_directories(fs::path(path).parent_path());
        // The whole content is built in memory first, so an exception from ToStream leaves the
        // file on disk untouched.
        BinaryWriter writer;
        writer.WriteInt32(Utils::GetAndroidBundleVersionCode());
        objToSave.ToStream(writer);
        // A false result is turned into an exception so that all failures share the one path
        // below.
        if (!Engine::AtomicFile::Write(path, writer.Bytes()))
            throw std::runtime_error("the file could not be replaced");
        ++tally_.succeeded;
        // A successful save arms the on-screen message again for the next failure.
        cannotSaveShown_ = false;
        return true;
    } catch (const std::exception& e) {
        LogFailure(std::string("save failed: ") + e.what(), fileName, objToSave);
        ++tally_.failed;
        ReportCannotSave(fileName + " could not be written");
        return false;
    }
}

// Tests the folder by really creating a file in it, since a folder can exist and still refuse
// writes. Both failures are logged and passed to ReportCannotSave.
bool DataHandler::CheckFolderWritable() {
    const fs::path folder = Engine::Application::PersistentDataPath();
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The second call sets ec anew, so a path that exists but is no folder may give no error text;
    // the message adds it only when there is one.
    if (ec || !fs::is_directory(folder, ec)) {
        const std::string reason = "the data folder " + folder.string() + " is not a folder that can be made" +
                                   (ec ? ": " + ec.message() : std::string());
        Engine::Log::Error(reason);
        ReportCannotSave(reason);
        return false;
    }
    // The process id keeps two running processes from using the same probe file.
    const fs::path probe = folder / (".write-check." + std::to_string(::getpid()));
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        const std::string reason = "the data folder " + folder.string() + " cannot be written: " + std::strerror(errno);
        Engine::Log::Error(reason);
        ReportCannotSave(reason);
        return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

void DataHandler::ReportCannotSave(const std::string& reason) {
    // Repeated failures, such as saves to a full disk, would otherwise show the same message again
    // and again.
    if (cannotSaveShown_) return;
    cannotSaveShown_ = true;
    // The log already has the details.
    Debugging::DebugText::LogError("Progress cannot be saved: " + reason, 21, false);
}

// False means either that no file exists, which is not logged, or that loading failed. After a
// failure the object may hold part of the data, as FromStream fills it directly.
bool DataHandler::LoadFromFile(const std::string& fileName, IDataPersistence& objToLoad) {
    std::string path;
    try {
        path = PathOf(fileName);
        if (!fs::exists(path)) return false;
        const std::string bytes = ReadWhole(path);
        BinaryReader reader(bytes);
        // This must be the first read, matching the first write in SaveToFile; FileVersion is
        // shared and keeps its value until the next load.
        FileVersion = reader.ReadInt32();
        objToLoad.FromStream(reader);
        return true;
    } catch (const std::exception& e) {
        LogFailure(std::string("load failed: ") + e.what(), fileName, objToLoad);
        // The path is still empty if PathOf itself threw, and then there is nothing to copy.
        if (!path.empty()) KeepBadCopy(path);
        return false;
    }
}

// True only when a file was there and has been removed; a file that does not exist gives false
// without a log entry.
bool DataHandler::DeleteFile(const std::string& fileName) {
    try {
        const std::string path = PathOf(fileName);
        if (!fs::exists(path)) return false;
        fs::remove(path);
        return true;
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string(e.what()) + " in file " + fileName);
        return false;
    }
}

}  // namespace KorVane::Helpers::DataPersistence
