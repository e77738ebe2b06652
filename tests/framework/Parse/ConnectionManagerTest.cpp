/*
 * Checks which requests the connection manager sends to register a device, refresh its record and
 * write log lines, and what it keeps in the preferences. A proxy on loopback records each request
 * and passes it to a running peer, or delays it, drops it or loses its answer, as the fixture's
 * flags say. A test creates the manager, fires the game's start event, pumps the world until the
 * awaited state is reached and then compares the recorded requests. NewRun imitates a restart,
 * after which only the new requests are looked at.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <filesystem>
#include <thread>

#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/World.h"
#include "engine/net/HttpClient.h"
#include "framework/Parse/Classes/Log.h"
#include "framework/Parse/Helpers/DeviceLanguage.h"
#include "framework/Parse/ParseConnectionManager.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/framework/Parse/PeerEnvironment.h"
#include "tests/framework/Parse/TestRecords.h"

namespace {

using Brakmor::Testing::AwaitTask;
using Brakmor::Testing::LoopbackServer;
using Brakmor::Testing::PeerEnvironment;
using Brakmor::Testing::PumpUntil;
using KorVane::Parse::IParseGameContext;
using KorVane::Parse::ParseConnectionManager;
using KorVane::Parse::Classes::Log;
using KorVane::Parse::Classes::LogType;
using Request = LoopbackServer::Request;

// The fixed values let a test compare a request body word for word. Tests change the fields
// between runs to see the new values arrive.
struct FakeGame : IParseGameContext {
    Engine::Event<> start;
    int level = 3;
    int wallet = 1250;
    std::string deviceId = "a1b2c3";
    Engine::Event<>& OnGameStart() override { return start; }
    int LevelNumber() const override { return level; }
    int ScoreWalletBalance() const override { return wallet; }
    std::string DeviceUniqueIdentifier() const override { return deviceId; }
    std::string DeviceName() const override { return "Test phone"; }
    std::string DeviceModel() const override { return "Model X"; }
    std::string OperatingSystem() const override { return "Android OS 14 / API-34"; }
};

// Runs the manager against the peer through a recording proxy on loopback.
class ConnectionManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        env_ = PeerEnvironment::Find();
        // The skip leaves SetUp at once, but TearDown still runs, which is why that checks env_
        // first.
        if (!env_) GTEST_SKIP() << "no peer: run tools/parse-peer/start.sh first";
        // Process id and clock together keep the folders of parallel processes and successive
        // tests apart.
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("brakmor-parse-cm-" + std::to_string(::getpid()) + "-" +
                    std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(dataDir_);
        Engine::Application::SetPersistentDataPath(dataDir_.string());
        // Reads the preferences from the new, empty folder, so no device id from an earlier test
        // remains in memory.
        Engine::Preferences::Reload();
        // The handler runs beside the test's thread, which goes on pumping while a request is held
        // here. Hence the atomic flags and the mutex around the lost id.
        proxy_ = std::make_unique<LoopbackServer>([this](const Request& r) -> std::optional<std::string> {
            // Only the creation of a device matches: requests for an existing record end in its
            // id.
            const bool deviceCreate = r.Method == "POST" && r.Target.ends_with("classes/Device");
            if (deviceCreate)
                while (holdDeviceCreate_) std::this_thread::sleep_for(std::chrono::milliseconds(2));
            // Comes before the forwarding, so an offline request never reaches the peer. With
            // loseCreateAnswer_ the peer has already stored the record when the answer is dropped.
            if (offline_) return std::string();  // connection closed without an answer
            auto reply = LoopbackServer::Forward(r, env_->Port);
            if (deviceCreate && loseCreateAnswer_) {
                // Stored, but the answer is lost.
                const std::string key = R"("objectId":")";
                const size_t at = reply.find(key);
                std::lock_guard lock(lostMutex_);
                // The id runs from the end of the key to the next quote. With the key, 12
                // characters long, found at 100 and that quote at 122, its length is 122 - 100 -
                // 12 = 10.
                if (at != std::string::npos)
                    lostId_ = reply.substr(at + key.size(), reply.find('"', at + key.size()) - at - key.size());
                return std::string();
            }
            return reply;
        });
        // Both are set before a test first asks for the manager. NewRun does not repeat them, so
        // they have to survive a world reset.
        ParseConnectionManager::SetSettings({proxy_->BaseUrl(env_->Path()), env_->AppId, env_->RestKey});
        ParseConnectionManager::SetGameContext(&game_);
    }
    void TearDown() override {
        if (!env_) return;
        // Requests finish while the proxy still answers, and the world is reset before the game
        // context goes. The proxy is stopped while the members its handler uses still exist.
        Settle();
        Engine::World::Reset();
        ParseConnectionManager::SetGameContext(nullptr);
        proxy_.reset();
        std::filesystem::remove_all(dataDir_);
    }

    // Lets every request in flight finish and a few frames pass.
    void Settle() {
        PumpUntil([] { return Engine::World::Current().System<Engine::HttpClient>().InFlight() == 0; });
        // Code waiting for an answer may need a few frames to go on and may then send another
        // request, so the wait is repeated afterwards.
        for (int i = 0; i < 5; ++i) Engine::World::Current().Step(1.0f / 60.0f);
        PumpUntil([] { return Engine::World::Current().System<Engine::HttpClient>().InFlight() == 0; });
    }
    // A new run of the application: new world, preferences read back from the file.
    ParseConnectionManager& NewRun() {
        Settle();
        Engine::World::Reset();
        Engine::Preferences::Reload();
        // Taken after the old run has settled and before the new manager exists, so late requests
        // of the old run are left out and the first ones of the new run are included.
        first_ = proxy_->RequestCount();
        return ParseConnectionManager::Instance();
    }
    static bool Registered(const ParseConnectionManager& m) { return m.Device() && !m.Device()->ObjectId.empty(); }
    ParseConnectionManager& StartRegistered() {
        // The manager is created before the start event fires; otherwise there would be nothing
        // yet to react to it.
        auto& m = ParseConnectionManager::Instance();
        game_.start.Invoke();
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_TRUE(PumpUntil([&] { return Registered(m); }));
        Settle();
        return m;
    }
    // Requests of this run.
    std::vector<Request> Sent() const {
        auto all = proxy_->Requests();
        // Leaves out the requests of earlier runs: with first_ at 3, Sent()[0] is the fourth
        // request the proxy recorded.
        return {all.begin() + static_cast<long>(first_), all.end()};
    }
    static std::string StoredId() {
        return Engine::Preferences::GetString(ParseConnectionManager::PARSE_DEVICE_ID_KEY, "");
    }
    static std::string PendingCreate() {
        return Engine::Preferences::GetString(ParseConnectionManager::PARSE_DEVICE_CREATE_PENDING_KEY, "");
    }
    int DeviceCreates() const {
        int n = 0;
        // Each comparison adds 0 or 1. The target must match exactly, so lookups with a query and
        // requests for one record do not count.
        for (const auto& r : Sent()) n += r.Method == "POST" && r.Target == DeviceTarget();
        return n;
    }
    static std::string PointerTo(const std::string& id) {
        return R"("device":{"__type":"Pointer","className":"Device","objectId":")" + id + "\"}";
    }
    std::string DeviceTarget(const std::string& id = {}) const {
        return env_->Path() + "classes/Device" + (id.empty() ? "" : "/" + id);
    }

    std::optional<PeerEnvironment> env_;
    std::filesystem::path dataDir_;
    std::unique_ptr<LoopbackServer> proxy_;
    // While set, a device creation waits inside the proxy, before any other flag is looked at.
    std::atomic<bool> holdDeviceCreate_{false};
    // While set, connections are closed without an answer and nothing reaches the peer.
    std::atomic<bool> offline_{false};
    // While set, a device creation is stored by the peer but its answer is thrown away.
    std::atomic<bool> loseCreateAnswer_{false};
    std::mutex lostMutex_;
    std::string lostId_;  // the id of the record whose create answer was lost
    std::string LostId() {
        std::lock_guard lock(lostMutex_);
        return lostId_;
    }
    FakeGame game_;
    // How many requests the proxy had recorded when the current run began.
    size_t first_ = 0;
};

TEST_F(ConnectionManagerTest, FirstRunRegistersOnceAndLogsPointToTheDevice) {
    auto& m = StartRegistered();
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Method, "POST");
    EXPECT_EQ(sent[0].Target, DeviceTarget());
    // The whole body is compared, so the order of its fields counts too. The app version is
    // written as code and version: code 12 and version 1.4 give "12 (1.4)". The x in the raw
    // string delimiters is needed because the text itself contains a closing parenthesis followed
    // by a quote.
    EXPECT_EQ(sent[0].Body, R"({"deviceID":"a1b2c3","deviceName":"Test phone","deviceModel":"Model X",)"
                            R"("os":"Android OS 14 / API-34","appVersion":")" +
                                std::to_string(Engine::Application::VersionCode()) + " (" +
                                Engine::Application::Version() + R"x()","language":")x" +
                                KorVane::Parse::Helpers::DeviceLanguage::Current() + R"(","level":3,"wallet":1250})");
    const std::string id = m.Device()->ObjectId;
    EXPECT_EQ(StoredId(), id);
    EXPECT_NE(m.ParseClient(), nullptr);
    EXPECT_EQ(::Parse::Api::ParseClient::Instance(), m.ParseClient());

    auto log = AwaitTask(Log::CreateNewServerLog(LogType::Warning, "Interstitial failed to load: No fill"));
    EXPECT_FALSE(log->ObjectId.empty());
    sent = Sent();
    // The creation and the log line, nothing else: the known device id is reused for the pointer.
    ASSERT_EQ(sent.size(), 2u);  // no further device traffic
    EXPECT_EQ(sent[1].Target, env_->Path() + "classes/Log");
    EXPECT_EQ(sent[1].Body,
              R"({"type":"Warning","message":"Interstitial failed to load: No fill",)" + PointerTo(id) + "}");
}

TEST_F(ConnectionManagerTest, LaterRunsReadAndRefreshTheRecord) {
    const std::string id = StartRegistered().Device()->ObjectId;

    game_.level = 7;
    auto& second = NewRun();
    game_.start.Invoke();
    // Waits for two requests as well, since the device may count as registered from the GET before
    // the refreshing PUT has gone out.
    ASSERT_TRUE(PumpUntil([&] { return Registered(second) && Sent().size() == 2; }));
    auto sent = Sent();
    EXPECT_EQ(sent[0].Method, "GET");
    EXPECT_EQ(sent[0].Target, DeviceTarget(id));
    EXPECT_EQ(sent[1].Method, "PUT");
    EXPECT_EQ(sent[1].Target, DeviceTarget(id));
    EXPECT_NE(sent[1].Body.find(R"("level":7,"wallet":1250)"), std::string::npos);

    auto& third = NewRun();
    // Has to be switched off before the start event, which triggers the refresh.
    third.UpdateDeviceInfoOnStart = false;
    game_.start.Invoke();
    ASSERT_TRUE(PumpUntil([&] { return Registered(third); }));
    Settle();
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].Method, "GET");
    // This run sent only a GET, so the 7 is what the second run's PUT had stored on the server.
    EXPECT_EQ(third.Device()->Level, 7);
    EXPECT_EQ(StoredId(), id);
}

TEST_F(ConnectionManagerTest, PausingRefreshesResumingDoesNot) {
    auto& m = StartRegistered();
    game_.wallet = 1300;
    Engine::World::Current().SetPaused(true);
    Settle();
    Engine::World::Current().SetPaused(false);
    Settle();
    auto sent = Sent();
    // The creation and one PUT from pausing; resuming added nothing.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].Method, "PUT");
    EXPECT_NE(sent[1].Body.find(R"("wallet":1300)"), std::string::npos);

    m.UpdateDeviceInfoOnPause = false;
    Engine::World::Current().SetPaused(true);
    Settle();
    // With the option off, another pause leaves the count at 2.
    EXPECT_EQ(Sent().size(), 2u);
}

TEST_F(ConnectionManagerTest, OfflineStartRetriesWithTheNextLogLine) {
    offline_ = true;
    auto& m = ParseConnectionManager::Instance();
    game_.start.Invoke();
    // Counts the attempt, not a success: the proxy records the request and then closes the
    // connection.
    ASSERT_TRUE(PumpUntil([&] { return proxy_->RequestCount() == 1; }));
    Settle();
    EXPECT_FALSE(Registered(m));
    EXPECT_EQ(StoredId(), "");

    AwaitTask(Log::CreateNewServerLog(LogType::Error, "offline line"));
    auto sent = Sent();
    // The unanswered create may have been stored, so it is looked up before another is sent;
    // the lookup gets no answer either, and the log itself goes out.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1].Method, "GET");
    // rfind with position 0 tests for a prefix. The question mark shows that this is a query over
    // devices and not the read of a known id.
    EXPECT_EQ(sent[1].Target.rfind(DeviceTarget() + "?", 0), 0u) << sent[1].Target;
    EXPECT_EQ(sent[2].Target, env_->Path() + "classes/Log");

    offline_ = false;
    // The log line first brings the registration to an end. The log request is therefore the last
    // one sent and can already point to the device.
    auto log = AwaitTask(Log::CreateNewServerLog(LogType::Error, "back online"));
    ASSERT_TRUE(Registered(m));
    EXPECT_EQ(StoredId(), m.Device()->ObjectId);
    EXPECT_FALSE(log->ObjectId.empty());
    EXPECT_NE(Sent().back().Body.find(PointerTo(m.Device()->ObjectId)), std::string::npos);
}

TEST_F(ConnectionManagerTest, UnconfirmedCreateIsLookedUpInsteadOfRepeated) {
    // A device id of its own for each execution, because the peer may still hold records of
    // earlier ones and the lookup goes by this id.
    game_.deviceId = "lost" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
    // The server stores the record, but its answer never arrives.
    loseCreateAnswer_ = true;
    // Holds the creation so that the pending mark can be examined before the outcome is known.
    holdDeviceCreate_ = true;
    Engine::LogCapture log;
    auto& m = ParseConnectionManager::Instance();
    game_.start.Invoke();
    ASSERT_TRUE(PumpUntil([&] { return proxy_->RequestCount() == 1; }));
    // Reading the file again proves that the mark was written out and is not just in memory.
    Engine::Preferences::Reload();
    EXPECT_EQ(PendingCreate(), game_.deviceId);  // on disk while the create is in flight
    holdDeviceCreate_ = false;
    Settle();
    EXPECT_FALSE(Registered(m));
    EXPECT_EQ(StoredId(), "");
    // One line in the log, with neither key nor body.
    int lines = 0;
    for (const auto& line : log.Lines()) {
        if (line.text.find("device registration failed") == std::string::npos) continue;
        ++lines;
        EXPECT_NE(line.text.find("no answer"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(env_->RestKey), std::string::npos);
        EXPECT_EQ(line.text.find(game_.deviceId), std::string::npos);
    }
    EXPECT_EQ(lines, 1);
    const std::string storedOnServer = LostId();
    ASSERT_FALSE(storedOnServer.empty());

    // The next run finds that record instead of creating another.
    loseCreateAnswer_ = false;
    auto& next = NewRun();
    // The mark has survived the restart; it tells the new run to search before it creates.
    EXPECT_EQ(PendingCreate(), game_.deviceId);
    // Without the refresh, the lookup is the only request this run should send.
    next.UpdateDeviceInfoOnStart = false;
    game_.start.Invoke();
    ASSERT_TRUE(PumpUntil([&] { return Registered(next); }));
    Settle();
    EXPECT_EQ(DeviceCreates(), 0);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].Method, "GET");
    EXPECT_EQ(next.Device()->ObjectId, storedOnServer);
    EXPECT_EQ(StoredId(), storedOnServer);
    // Once the record is found its id is stored and the mark is cleared, so later runs do not
    // search again.
    EXPECT_EQ(PendingCreate(), "");
}

TEST_F(ConnectionManagerTest, ItsRecordsGoThroughItsOwnClient) {
    auto& m = StartRegistered();
    // A client made later elsewhere (a tool, another server) does not take the manager's traffic.
    ::Parse::Api::ParseClient elsewhere("http://127.0.0.1:9/parse/", "other-app", "other-key");
    auto log = AwaitTask(Log::CreateNewServerLog(LogType::Warning, "still ours"));
    EXPECT_FALSE(log->ObjectId.empty());
    // The proxy saw the log line, so it went out through the manager's client and not through the
    // newer one. The pause update below is checked in the same way.
    EXPECT_EQ(Sent().back().Target, env_->Path() + "classes/Log");
    Engine::World::Current().SetPaused(true);
    Settle();
    EXPECT_EQ(Sent().back().Method, "PUT");
    EXPECT_EQ(Sent().back().Target, DeviceTarget(m.Device()->ObjectId));
}

TEST_F(ConnectionManagerTest, RecordDeletedOnTheServerIsCreatedAgain) {
    auto& m = StartRegistered();
    const std::string oldId = m.Device()->ObjectId;
    // Deletes the record on the server only; the preferences still hold its id. NewRun sets its
    // mark after this request, so it does not appear in Sent.
    ASSERT_TRUE(AwaitTask(m.ParseClient()->DeleteObjectAsync(*m.Device())));

    auto& next = NewRun();
    game_.start.Invoke();
    ASSERT_TRUE(PumpUntil([&] { return Registered(next); }));
    Settle();
    auto sent = Sent();
    // The stored id is tried first, and the creation follows because the record is gone.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].Target, DeviceTarget(oldId));
    EXPECT_EQ(sent[1].Method, "POST");
    EXPECT_NE(next.Device()->ObjectId, oldId);
    EXPECT_EQ(StoredId(), next.Device()->ObjectId);
}

TEST_F(ConnectionManagerTest, StoredIdThatIsNoObjectIdIsDiscarded) {
    // Holds characters that would change the path or query of a request if they were put into its
    // target.
    Engine::Preferences::SetString(ParseConnectionManager::PARSE_DEVICE_ID_KEY, "x?where={}&../../users");
    auto& m = StartRegistered();
    auto sent = Sent();
    // The creation is the only request, so the stored text was never used for a read. The new id
    // then replaces it.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Method, "POST");
    EXPECT_EQ(StoredId(), m.Device()->ObjectId);
}

TEST_F(ConnectionManagerTest, BurstAndPauseWaitForTheOneRegistration) {
    holdDeviceCreate_ = true;
    auto& m = ParseConnectionManager::Instance();
    game_.start.Invoke();
    int done = 0;
    // The text is passed by value, so the coroutine owns it while it is suspended. The counter is
    // a reference and has to outlive the three tasks, which the wait for done == 3 ensures.
    auto line = [](std::string text, int& counter) -> Engine::Task<> {
        co_await Log::CreateNewServerLog(LogType::Warning, std::move(text));
        ++counter;
    };
    for (int i = 0; i < 3; ++i) Engine::Launch(line("burst " + std::to_string(i), done));
    ASSERT_TRUE(PumpUntil([&] { return proxy_->RequestCount() == 1; }));
    Engine::World::Current().SetPaused(true);  // the pause update waits for the slot as well
    // The condition is never true, so each call pumps for its full 2 ms. Ten of them give a
    // wrongly sent second request some 20 ms to appear.
    for (int i = 0; i < 10; ++i) PumpUntil([] { return false; }, std::chrono::milliseconds(2));
    EXPECT_EQ(proxy_->RequestCount(), 1u);
    holdDeviceCreate_ = false;
    ASSERT_TRUE(PumpUntil([&] { return done == 3; }));
    Settle();

    const std::string id = m.Device()->ObjectId;
    ASSERT_FALSE(id.empty());
    int deviceCreates = 0, logs = 0, updates = 0;
    for (const auto& r : Sent()) {
        if (r.Method == "POST" && r.Target == DeviceTarget()) ++deviceCreates;
        if (r.Method == "PUT" && r.Target == DeviceTarget(id)) ++updates;
        if (r.Target.ends_with("classes/Log")) {
            ++logs;
            // The id exists only after the registration, so a log line that carries it cannot have
            // been sent earlier.
            EXPECT_NE(r.Body.find(PointerTo(id)), std::string::npos) << r.Body;
        }
    }
    // Three log lines and a pause, all begun while the creation was held, share one registration
    // and each go out once: 1 creation, 3 logs and 1 update.
    EXPECT_EQ(deviceCreates, 1);
    EXPECT_EQ(logs, 3);
    EXPECT_EQ(updates, 1);
}

}  // namespace
