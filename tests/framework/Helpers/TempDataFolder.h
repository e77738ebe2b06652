/*
 * Declares a scoped owner of a temporary data folder: constructing it redirects the application's
 * data path, and destroying it deletes the folder with its files.
 */
#pragma once
#include <string>

namespace KorVane::Tests {

// A fresh persistent data folder for one test, removed afterwards.
class TempDataFolder {
public:
    TempDataFolder();
    ~TempDataFolder();
    // Copying is forbidden because two owners would delete the same folder.
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }
    std::string Read(const std::string& name) const;
    void Write(const std::string& name, const std::string& bytes) const;
    bool Exists(const std::string& name) const;

private:
    std::string path_;
};

}  // namespace KorVane::Tests
