#pragma once
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include <signal.h>

namespace Brakmor::Testing {

// The loopback server that tools/parse-peer/start.sh runs: from the environment it prints,
// else from the copy it leaves in its folder while its server runs.
struct PeerEnvironment {
    std::string Url;
    std::string AppId;
    std::string RestKey;
    int Port = 0;
    // Only for creating the tests' own classes; empty when unknown (then the server must let
    // clients add classes).
    std::string MasterKey;

    static std::optional<PeerEnvironment> Find() {
        PeerEnvironment env{
            Get("BRAKMOR_PARSE_URL"), Get("BRAKMOR_PARSE_APP_ID"), Get("BRAKMOR_PARSE_REST_KEY"), 0, {}};
        const PeerEnvironment local = FromFile();
        if (env.Url.empty()) env = local;
        env.MasterKey = Get("BRAKMOR_PARSE_MASTER_KEY");
        // The script's own peer keeps its master key in its folder.
        if (env.MasterKey.empty() && !local.Url.empty() && env.Url == local.Url) env.MasterKey = local.MasterKey;
        if (env.Url.empty() || env.AppId.empty() || env.RestKey.empty()) return std::nullopt;
        // Only a loopback peer is ever used.
        const std::string prefix = "http://127.0.0.1:";
        if (env.Url.rfind(prefix, 0) != 0) return std::nullopt;
        env.Port = std::atoi(env.Url.c_str() + prefix.size());
        return env;
    }
    // The peer's path ("/parse/") below host and port.
    std::string Path() const { return Url.substr(Url.find('/', 7)); }

private:
    static std::string Get(const char* name) {
        const char* value = std::getenv(name);
        return value ? value : "";
    }
    // Lines of the form: export NAME='value'
    static std::string Dir() {
        return Get("BRAKMOR_PARSE_PEER_DIR").empty() ? "/tmp/brakmor-parse-peer" : Get("BRAKMOR_PARSE_PEER_DIR");
    }
    static PeerEnvironment FromFile() {
        const std::string dir = Dir();
        PeerEnvironment env;
        // A folder left by a run that died is no peer.
        std::ifstream pidFile(dir + "/server.pid");
        long pid = 0;
        if (!(pidFile >> pid) || pid <= 0 || ::kill(static_cast<pid_t>(pid), 0) != 0) return env;
        std::ifstream in(dir + "/env");
        std::string line;
        while (std::getline(in, line)) {
            const size_t eq = line.find('=');
            if (line.rfind("export ", 0) != 0 || eq == std::string::npos || line.size() < eq + 3) continue;
            const std::string name = line.substr(7, eq - 7);
            const std::string value = line.substr(eq + 2, line.size() - eq - 3);
            if (name == "BRAKMOR_PARSE_URL") env.Url = value;
            if (name == "BRAKMOR_PARSE_APP_ID") env.AppId = value;
            if (name == "BRAKMOR_PARSE_REST_KEY") env.RestKey = value;
        }
        std::ifstream master(dir + "/master-key");
        std::getline(master, env.MasterKey);
        return env;
    }
};

}  // namespace Brakmor::Testing
