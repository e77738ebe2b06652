/*
 * Runs the client against a live Parse server on the loopback address and judges it by the
 * server's own answers: saving, reading and deleting records, refused requests, a query with
 * awkward text, and user sessions. The fixture looks for the server before each test and builds a
 * client for it, or skips the test when there is none. Coroutine calls are driven to their end by
 * AwaitTask, callback calls by PumpUntil on a local optional that the callback fills. Refusals are
 * expected as data in a result's Exception, so a test can check status, code and text.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/World.h"
#include "framework/Parse/Api/ParseClient.h"
#include "framework/Parse/Classes/Device.h"
#include "framework/Parse/Classes/Log.h"
#include "tests/framework/Parse/PeerEnvironment.h"
#include "tests/framework/Parse/TestRecords.h"

namespace {

using namespace std::chrono;
using Brakmor::Testing::AwaitTask;
using Brakmor::Testing::PeerEnvironment;
using Brakmor::Testing::Player;
using Brakmor::Testing::Probe;
using Brakmor::Testing::PumpUntil;
using KorVane::Parse::Classes::Device;
using KorVane::Parse::Classes::Log;
using Parse::Api::JsonNode;
using Parse::Api::ParseClient;

// The microseconds make a text that records left on the server by earlier tests don't match. They
// count from the steady clock's arbitrary epoch, so they are a tag and not a time of day.
std::string Unique(const std::string& base) {
    return base + std::to_string(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

class ParsePeerTest : public ::testing::Test {
protected:
    void SetUp() override {
        env_ = PeerEnvironment::Find();
        // Skipping in SetUp keeps the test body from running, but TearDown still runs, then with a
        // null client_.
        if (!env_) GTEST_SKIP() << "no peer: run tools/parse-peer/start.sh first";
        client_ = std::make_unique<ParseClient>(env_->Url, env_->AppId, env_->RestKey);
    }
    void TearDown() override {
        // The client is destroyed before the world is reset. After a skip the pointer is null and
        // this does nothing.
        client_.reset();
        Engine::World::Reset();
    }
    // Sends a request built by hand, for routes and bodies the typed calls would not produce. What
    // the server refuses comes back in the result's Exception, while an error thrown by the task
    // itself is rethrown by AwaitTask.
    ParseClient::ParseResult<> Raw(const std::string& method, const std::string& resource,
                                   std::optional<JsonNode> body = {}) {
        auto request = client_->CreateRequest(method, resource);
        Parse::Api::Extensions::HttpExtensions::AddBody(request, body);
        return AwaitTask(client_->ExecuteAndValidateAsync(std::move(request)));
    }
    // Creates a class of the tests' own when the server lacks it, so the suite runs against
    // any Parse server: with the master key when it is known, else by a server that lets
    // clients add classes. False when neither works.
    bool EnsureClass(const std::string& name) {
        if (!env_->MasterKey.empty()) {
            auto request = client_->CreateRequest("POST", "schemas/" + name);
            Parse::Api::Extensions::HttpExtensions::AddBody(request, JsonNode{{"className", name}});
            request.SetHeader("X-Parse-Master-Key", env_->MasterKey);
            const auto created = AwaitTask(client_->ExecuteAndValidateAsync(std::move(request)));
            return !created.Exception || created.Exception->Code == 103;  // 103: it exists already
        }
        // limit=0 asks for no records, so only whether the server accepts the class counts.
        return !Raw("GET", "classes/" + name + "?limit=0").Exception;
    }

    std::optional<PeerEnvironment> env_;
    std::unique_ptr<ParseClient> client_;
};

TEST_F(ParsePeerTest, DeviceRecordLifecycle) {
    Device device;
    device.DeviceID = "a1b2c3";
    device.DeviceName = "Test phone";
    device.AppVersion = Device::FormatAppVersion(42, "1.3.0");
    device.Level = 3;
    device.Wallet = 1250;
    AwaitTask(device.SaveAsync());
    ASSERT_FALSE(device.ObjectId.empty());
    // A record just created has not been changed since, so both times are the same.
    EXPECT_EQ(device.CreatedAt, device.UpdatedAt);

    auto read = AwaitTask(client_->GetObjectAsync<Device>(device.ObjectId));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->DeviceName, "Test phone");
    EXPECT_EQ(read->AppVersion, "42 (1.3.0)");
    EXPECT_EQ(read->Wallet, 1250);
    EXPECT_EQ(read->CreatedAt, device.CreatedAt);

    device.Level = 4;
    // The first save gave the device its ObjectId, so this one changes the same record; the read
    // below finds level 4 under the old id.
    AwaitTask(device.SaveAsync());
    // Not strictly greater, because two quick saves may carry the same timestamp.
    EXPECT_GE(device.UpdatedAt, device.CreatedAt);
    EXPECT_EQ(AwaitTask(client_->GetObjectAsync<Device>(device.ObjectId))->Level, 4);

    // The server's own answers to bad requests.
    auto mismatch = Raw("PUT", "classes/Device/" + device.ObjectId, JsonNode{{"level", "three"}});
    // level was saved as the number 3, which fixes the column's type; a text is then refused with
    // 111, Parse's code for a wrong field type.
    ASSERT_TRUE(mismatch.Exception);
    EXPECT_EQ(mismatch.Exception->StatusCode, 400);
    EXPECT_EQ(mismatch.Exception->Code, 111);

    EXPECT_TRUE(AwaitTask(client_->DeleteObjectAsync(device)));
    // The two reads report a missing record differently: GetObjectResultAsync keeps the server's
    // status, code and text, while GetObjectAsync below just gives an empty value.
    auto gone = AwaitTask(client_->GetObjectResultAsync<Device>(device.ObjectId));
    ASSERT_TRUE(gone.Exception);
    EXPECT_EQ(gone.Exception->StatusCode, 404);
    EXPECT_EQ(gone.Exception->Code, 101);
    EXPECT_EQ(gone.Exception->Error, "Object not found.");
    EXPECT_FALSE(AwaitTask(client_->GetObjectAsync<Device>(device.ObjectId)));
}

TEST_F(ParsePeerTest, RejectionsAreRecords) {
    if (!EnsureClass("Probe")) GTEST_SKIP() << "cannot add the class Probe: set BRAKMOR_PARSE_MASTER_KEY";
    // Constructing a second client makes it the one Instance() returns. Raw is not affected, as it
    // goes through client_.
    ParseClient wrongKey(env_->Url, env_->AppId, "not-the-key");
    auto request = wrongKey.CreateRequest("GET", "classes/Device");
    Parse::Api::Extensions::HttpExtensions::AddBody(request, std::nullopt);
    auto denied = AwaitTask(wrongKey.ExecuteAndValidateAsync(std::move(request)));
    ASSERT_TRUE(denied.Exception);
    EXPECT_EQ(denied.Exception->StatusCode, 403);
    // This refusal has a text but no numeric code, so Code stays 0.
    EXPECT_EQ(denied.Exception->Code, 0);
    EXPECT_EQ(denied.Exception->Error, "unauthorized");

    EXPECT_EQ(ParseClient::Instance(), &wrongKey);  // the first client keeps working for its holder
    auto html = Raw("GET", "no/such/route");
    ASSERT_TRUE(html.Exception);
    EXPECT_EQ(html.Exception->StatusCode, 404);
    // The answer to an unknown route is no Parse error record, so the client puts in its own text
    // and keeps the HTTP status.
    EXPECT_EQ(html.Exception->Error, "Parse API failed with unknown exception");

    // A Relation shape sent as a plain value: the server fails with "message" instead of "error".
    auto internal = Raw("POST", "classes/Probe", JsonNode{{"rel", {{"__type", "Relation"}, {"className", "Device"}}}});
    ASSERT_TRUE(internal.Exception);
    EXPECT_EQ(internal.Exception->StatusCode, 500);
    EXPECT_EQ(internal.Exception->Code, 1);
    // Here the code could be read but there was no "error", so the text is empty and not the
    // fallback used for unreadable replies. Content still holds the raw reply, where the server's
    // "message" can be found.
    EXPECT_EQ(internal.Exception->Error, "");
    EXPECT_NE(internal.Content.find("\"message\""), std::string::npos) << internal.Content;

    auto unknownClass = Raw("POST", "classes/NotPreCreated", JsonNode::object());
    ASSERT_TRUE(unknownClass.Exception);
    EXPECT_EQ(unknownClass.Exception->StatusCode, 400);
    // Parse's code for a forbidden operation, here a client adding a class by writing to it.
    EXPECT_EQ(unknownClass.Exception->Code, 119);
}

TEST_F(ParsePeerTest, ShapesRoundTripAndHostileWhereFindsTheRecord) {
    if (!EnsureClass("Probe")) GTEST_SKIP() << "cannot add the class Probe: set BRAKMOR_PARSE_MASTER_KEY";
    // &, +, # and = change the meaning of a URL query if they are not escaped, the quotes need
    // escaping in JSON, and the two bytes are one accented letter in UTF-8. The search below finds
    // the record only if every layer escapes them correctly.
    const std::string hostile = Unique("a&b+c#d=e \xC3\xA9 / \"q\" ");
    auto owner = std::make_shared<Device>();
    // The owner is saved first because a Parse pointer names its target by object id, and an
    // unsaved device has none.
    AwaitTask(owner->SaveAsync());
    ASSERT_FALSE(owner->ObjectId.empty());

    Probe probe;
    probe.Text = hostile;
    // 0.25, and 52.5 below, are exact in binary, so they can be compared with EXPECT_EQ after the
    // round trip.
    probe.Ratio = 0.25;
    // 2024-01-02 03:04:05.678 UTC; the odd milliseconds show whether the fraction of a second
    // survives.
    probe.When = sys_days{2024y / 1 / 2} + 3h + 4min + 5s + 678ms;
    probe.Data = Parse::Api::Models::Bytes{0, 1, 2, 255};
    probe.Owner = owner;
    probe.Place = Parse::Api::Models::ParseGeoPoint(52.5, 13.25);
    AwaitTask(probe.SaveAsync());
    ASSERT_FALSE(probe.ObjectId.empty());

    auto found = AwaitTask(client_->GetObjectsAsync<Probe>(JsonNode{{"text", hostile}}, {}, {}, 100, 0, true));
    ASSERT_FALSE(found.Exception) << found.Exception->Error;
    ASSERT_EQ(found.TotalCount, 1);
    const Probe& back = (*found.Results)[0];
    EXPECT_EQ(back.ObjectId, probe.ObjectId);
    EXPECT_EQ(back.Text, hostile);
    EXPECT_EQ(back.When, probe.When);
    EXPECT_EQ(back.Data, probe.Data);
    EXPECT_EQ(back.Ratio, 0.25);
    ASSERT_TRUE(back.Owner);
    // Only the id is compared, since that is what a pointer carries of its target.
    EXPECT_EQ(back.Owner->ObjectId, owner->ObjectId);
    ASSERT_TRUE(back.Place);
    EXPECT_EQ(back.Place->Latitude, 52.5);
}

TEST_F(ParsePeerTest, UsersLogInWithAwkwardCredentials) {
    auto user = std::make_shared<Player>();
    user->Username = Unique("al ice&co");
    user->Password = "p&ss w+rd#1";
    user->Nickname = "Al";
    std::optional<Parse::Api::Models::UserResult<Player>> signedUp;
    // The callback writes to a local by reference; while that optional is empty, no answer has
    // come.
    client_->SignUp<Player>(user, [&](auto r) { signedUp = std::move(r); });
    ASSERT_TRUE(PumpUntil([&] { return signedUp.has_value(); }));
    ASSERT_FALSE(signedUp->Exception) << signedUp->Exception->Error;
    ASSERT_TRUE(signedUp->SessionToken);

    // A fresh object with only the credentials, so the nickname checked below can only come from
    // the server.
    auto again = std::make_shared<Player>();
    again->Username = user->Username;
    again->Password = user->Password;
    std::optional<Parse::Api::Models::UserResult<Player>> login;
    client_->LogIn<Player>(again, [&](auto r) { login = std::move(r); });
    ASSERT_TRUE(PumpUntil([&] { return login.has_value(); }));
    ASSERT_FALSE(login->Exception) << login->Exception->Error;
    EXPECT_EQ(login->User->ObjectId, user->ObjectId);
    EXPECT_EQ(login->User->Nickname, "Al");
    ASSERT_TRUE(login->SessionToken);

    // A user read back has no password; updating it must not send one.
    auto readBack = login->User;
    readBack->Nickname = "Alice";
    std::optional<ParseClient::ParseResult<Player>> updated;
    client_->UpdateUser<Player>(readBack, *login->SessionToken, [&](auto r) { updated = std::move(r); });
    ASSERT_TRUE(PumpUntil([&] { return updated.has_value(); }));
    EXPECT_FALSE(updated->Exception) << updated->Exception->Error;

    again->Password = "wrong";
    // Without this reset the wait below would end at once on the earlier, successful result.
    login.reset();
    client_->LogIn<Player>(again, [&](auto r) { login = std::move(r); });
    ASSERT_TRUE(PumpUntil([&] { return login.has_value(); }));
    ASSERT_TRUE(login->Exception);
    // Parse answers a wrong password with 101 too, the code it uses for a missing object.
    EXPECT_EQ(login->Exception->Code, 101);
    EXPECT_FALSE(login->User);
}

}  // namespace
