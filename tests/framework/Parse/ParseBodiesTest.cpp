/*
 * Checks the JSON bodies and query strings built from typed records, first as plain text and then
 * as requests received by a test server. The early tests call the builders directly and need no
 * client. The fixture test sets a reply, starts a call, pumps until the callback has run and then
 * inspects the last request, so its steps depend on their order and on the running request count.
 */
#include <gtest/gtest.h>

#include "framework/Parse/Api/Extensions/HttpExtensions.h"
#include "framework/Parse/Api/Models/Constraint.h"
#include "framework/Parse/Api/ParseClient.h"
#include "framework/Parse/Classes/Device.h"
#include "framework/Parse/Classes/Log.h"
#include "tests/framework/Parse/ClientFixture.h"
#include "tests/framework/Parse/TestRecords.h"

namespace {

using namespace std::chrono;
using Brakmor::Testing::Bare;
using Brakmor::Testing::ClientFixture;
using Brakmor::Testing::Player;
using Brakmor::Testing::Probe;
using Brakmor::Testing::PumpUntil;
using KorVane::Parse::Classes::Device;
using KorVane::Parse::Classes::Log;
using Parse::Api::JsonNode;
using Parse::Api::ParseClient;
using Parse::Api::Extensions::HttpExtensions;
using Parse::Api::Models::Constraint;

// Goes through the same two steps, build and dump, so the expected strings below also fix the
// order of the keys.
std::string Body(const Parse::Api::Models::ParseObject& obj) {
    return HttpExtensions::Dump(HttpExtensions::BuildParseBody(obj));
}

TEST(ParseBodyTest, DeviceRecord) {
    Device device;
    device.DeviceID = "a1b2c3";
    device.DeviceName = "Test phone";
    device.DeviceModel = "Model X";
    device.OS = "Android OS 14 / API-34";
    device.AppVersion = Device::FormatAppVersion(42, "1.3.0");
    device.Language = "English";
    device.Level = 3;
    device.Wallet = 1250;
    // The id is set on purpose: it must not show up in the body.
    device.ObjectId = "kept-out";
    EXPECT_EQ(Body(device),
              R"({"deviceID":"a1b2c3","deviceName":"Test phone","deviceModel":"Model X","os":"Android OS 14 / API-34",)"
              R"x("appVersion":"42 (1.3.0)","language":"English","level":3,"wallet":1250})x");
}

TEST(ParseBodyTest, ShapesByDeclaredType) {
    // Most fields stay at their defaults at first, which shows what an unset value of each type
    // looks like: null for an absent pointer or optional, an empty object for the tally, and a
    // Bytes wrapper whose base64 is null.
    Probe probe;
    probe.ObjectId = "p1";
    probe.Text = "t";
    probe.When = sys_days{2024y / 1 / 2} + 3h + 4min + 5s + 678ms;
    probe.Friends.push_back(std::make_shared<Device>());
    // Secret is filled, as is Friends above, so that their absence from the body cannot be put
    // down to empty values.
    probe.Secret = "never sent";
    EXPECT_EQ(
        Body(probe),
        R"({"text":"t","Count":0,"ratio":0.0,"flag":false,"when":{"__type":"Date","iso":"2024-01-02T03:04:05.678Z"},)"
        R"("maybeWhen":null,"data":{"__type":"Bytes","base64":null},"owner":null,"maybeFriends":null,)"
        R"("place":null,"tally":{}})");

    auto owner = std::make_shared<Device>();
    probe.Owner = owner;
    // Three bytes make four base64 characters: 0, 1, 2 become AAEC. The lone 255 becomes /w and is
    // padded with == to a full group.
    probe.Data = Parse::Api::Models::Bytes{0, 1, 2, 255};
    // An engaged but empty relation is left out of the body, whereas the unset one above was
    // written as null.
    probe.MaybeFriends.emplace();
    probe.Place = Parse::Api::Models::ParseGeoPoint(52.5, 13.25);
    // This tree is a snapshot taken while the owner has no id. Setting the id afterwards does not
    // alter it, which is why the next owner check builds a new body.
    const JsonNode body = HttpExtensions::BuildParseBody(probe);
    // A pointer to a record without an id is still written, with objectId null, rather than
    // dropped or refused.
    EXPECT_EQ(body["owner"].dump(), R"({"__type":"Pointer","className":"Device","objectId":null})");
    owner->ObjectId = "dev1";
    EXPECT_EQ(HttpExtensions::BuildParseBody(probe)["owner"].dump(),
              R"({"__type":"Pointer","className":"Device","objectId":"dev1"})");
    EXPECT_EQ(body["data"].dump(), R"({"__type":"Bytes","base64":"AAEC/w=="})");
    EXPECT_FALSE(body.contains("maybeFriends"));
    EXPECT_EQ(body["place"].dump(), R"({"__type":"GeoPoint","latitude":52.5,"longitude":13.25})");
    for (const char* key : {"objectId", "createdAt", "updatedAt", "secret", "friends"})
        EXPECT_FALSE(body.contains(key));

    EXPECT_EQ(Body(Bare{}), "{}");
}

TEST(ParseBodyTest, LogPointsToDevice) {
    Log log;
    log.Type = Log::LogTypeName(KorVane::Parse::Classes::LogType::Warning);
    log.Message = "Interstitial failed to load: No fill";
    EXPECT_EQ(Body(log), R"({"type":"Warning","message":"Interstitial failed to load: No fill","device":null})");
    // The whole device shrinks to class name and id; its other fields do not travel inside the
    // log.
    log.Device = std::make_shared<Device>();
    log.Device->ObjectId = "9isdsfZ2nr";
    EXPECT_EQ(Body(log), R"({"type":"Warning","message":"Interstitial failed to load: No fill",)"
                         R"("device":{"__type":"Pointer","className":"Device","objectId":"9isdsfZ2nr"}})");
}

TEST(ParseQueryTest, IncludeAndQueryText) {
    EXPECT_EQ(ParseClient::GetIncludeReferencesParam<Log>(), "include=device");
    // A class without pointer fields gives an empty string, not a bare include=. For Probe the
    // result names owner alone, so its relation fields do not count as references.
    EXPECT_EQ(ParseClient::GetIncludeReferencesParam<Device>(), "");
    EXPECT_EQ(ParseClient::GetIncludeReferencesParam<Probe>(), "include=owner");

    // With no filter and no order both parameters are missing altogether, while limit, skip and
    // count are still written.
    EXPECT_EQ(ParseClient::BuildQuery({}, {}, {}, 100, 0), "?limit=100&skip=0&count=1");
    // The value holds characters that would otherwise split or end the query: & becomes %26, +
    // becomes %2B, # becomes %23 and = becomes %3D. A quote is escaped for JSON first and
    // percent-encoded second, giving %5C%22. A space is %20, not a plus sign.
    const JsonNode hostile = {{"text", "a&b+c#d=e \xC3\xA9 / \"q\""}};
    EXPECT_EQ(ParseClient::BuildQuery(hostile, {}, std::string("-level,wallet"), 5, 10),
              "?limit=5&skip=10&count=1&where=%7B%22text%22%3A%22a%26b%2Bc%23d%3De%20%C3%A9%20%2F%20%5C%22q%5C%22%22%7D"
              "&order=-level%2Cwallet");

    // Operators without a value are left out, so one set field gives one key. Several set fields
    // are combined in one object.
    Constraint gt;
    gt.GreaterThan = 5;
    EXPECT_EQ(gt.ToJson().dump(), R"({"$gt":5})");
    Constraint many;
    many.In = std::vector<JsonNode>{1, "two"};
    many.Exists = true;
    many.Regex = "^a";
    EXPECT_EQ(many.ToJson().dump(), R"({"$in":[1,"two"],"$exists":true,"$regex":"^a"})");

    // The null entry disappears because of the Ignore setting, leaving {"level":{"$gt":5}} before
    // encoding.
    const JsonNode withNull = {{"level", gt.ToJson()}, {"name", nullptr}};
    Parse::Api::Converters::JsonWriterSettings skipNulls{Parse::Api::Converters::NullValueHandling::Ignore};
    EXPECT_EQ(ParseClient::BuildQuery(withNull, skipNulls, {}, 1, 0),
              "?limit=1&skip=0&count=1&where=%7B%22level%22%3A%7B%22%24gt%22%3A5%7D%7D");
}

TEST_F(ClientFixture, QueriesUsersAndFunctions) {
    // Query defaults; an error still yields a record.
    Reply(400, R"({"code":102,"error":"Invalid parameter for query"})");
    // The server's error comes back inside the result, with Results empty, so awaiting the task
    // does not throw.
    auto query = Brakmor::Testing::AwaitTask(client_->GetObjectsAsync<Device>());
    EXPECT_EQ(Last().Target, "/parse/classes/Device?limit=100&skip=0&count=1");
    ASSERT_TRUE(query.Exception);
    EXPECT_EQ(query.Exception->Code, 102);
    EXPECT_FALSE(query.Results);
    Reply(
        200,
        R"({"results":[{"objectId":"l1","type":"Log","device":{"__type":"Pointer","className":"Device","objectId":"d"}}],"count":7})");
    // The final true is what adds include=device; the query before it used the defaults and had no
    // such parameter.
    auto logs = Brakmor::Testing::AwaitTask(client_->GetObjectsAsync<Log>({}, {}, {}, 100, 0, true));
    EXPECT_EQ(Last().Target, "/parse/classes/Log?limit=100&skip=0&count=1&include=device");
    ASSERT_FALSE(logs.Exception);
    EXPECT_EQ(logs.TotalCount, 7);
    // A pointer in the reply becomes a device object that carries its id.
    EXPECT_EQ((*logs.Results)[0].Device->ObjectId, "d");
    // User classes are refused by the general query with an exception from the call itself, not
    // through a callback.
    EXPECT_THROW(client_->GetObjects<Player>(), std::invalid_argument);

    // Log-in keeps the credentials out of the URL.
    auto user = std::make_shared<Player>();
    user->Username = "al ice&co";
    user->Password = "p&ss w+rd#1";
    Reply(200, R"({"objectId":"u1","username":"al ice&co","nickname":"Al","sessionToken":"r:tok"})");
    // Stays empty until the callback runs, so has_value doubles as the sign that the answer has
    // arrived.
    std::optional<Parse::Api::Models::UserResult<Player>> login;
    client_->LogIn<Player>(user, [&](auto r) { login = std::move(r); });
    ASSERT_TRUE(PumpUntil([&] { return login.has_value(); }));
    EXPECT_EQ(Last().Method, "POST");
    EXPECT_EQ(Last().Target, "/parse/login");
    EXPECT_EQ(Last().Body, R"({"username":"al ice&co","password":"p&ss w+rd#1"})");
    ASSERT_TRUE(login->User);
    EXPECT_EQ(login->User->Nickname, "Al");
    // The token sits beside the user in the result, and the later update has to be handed it
    // explicitly.
    EXPECT_EQ(login->SessionToken, "r:tok");

    // An update leaves out a password that is none, and carries the session.
    auto known = std::make_shared<Player>();
    known->ObjectId = "u1";
    known->Username = "al";
    known->Nickname = "Al";
    bool updated = false;
    client_->UpdateUser<Player>(known, "r:tok", [&](auto) { updated = true; });
    ASSERT_TRUE(PumpUntil([&] { return updated; }));
    EXPECT_EQ(Last().Method, "PUT");
    EXPECT_EQ(Last().Target, "/parse/users/u1");
    // The missing email is written as null, unlike the password. The id goes into the path and is
    // absent from the body.
    EXPECT_EQ(Last().Body, R"({"nickname":"Al","username":"al","email":null})");
    EXPECT_NE(Last().Raw.find("\r\nX-Parse-Session-Token: r:tok\r\n"), std::string::npos);
    // An empty session token is refused at once, as is signing up a blank user below.
    EXPECT_THROW(client_->UpdateUser<Player>(known, ""), std::invalid_argument);
    EXPECT_THROW(client_->SignUp<Player>(std::make_shared<Player>()), std::invalid_argument);

    // Relations, functions and events.
    auto from = std::make_shared<Device>();
    from->ObjectId = "d1";
    auto other = std::make_shared<Player>();
    other->ObjectId = "u9";
    client_->AddToRelation<Device>(from, "fans", {other});
    // No callback is passed, so the request count is the only sign of arrival. Two queries, the
    // log-in and the update make four, and this is the fifth; the refused calls in between
    // therefore sent nothing.
    ASSERT_TRUE(PumpUntil([&] { return server_->RequestCount() == 5; }));
    EXPECT_EQ(Last().Target, "/parse/classes/Device/d1");
    EXPECT_EQ(
        Last().Body,
        R"({"fans":{"__op":"AddRelation","objects":[{"__type":"Pointer","className":"_User","objectId":"u9"}]}})");

    struct FunctionCase {
        const char* reply;
        std::optional<std::string> result;
        bool fails;
    };
    // A function's result is delivered as text: the number 42 becomes "42". An object does not fit
    // a string result, and an empty reply cannot be read, so both end in an exception despite
    // status 200.
    for (const FunctionCase& c :
         {FunctionCase{R"({"result":"hi"})", "hi", false}, FunctionCase{R"({"result":42})", "42", false},
          FunctionCase{R"({"result":{"a":1}})", std::nullopt, true}, FunctionCase{"", std::nullopt, true}}) {
        Reply(200, c.reply);
        std::optional<ParseClient::ParseResult<std::string>> got;
        // Calling without parameters still sends an empty object as the body.
        client_->CloudFunction("hello", {}, [&](auto r) { got = std::move(r); });
        ASSERT_TRUE(PumpUntil([&] { return got.has_value(); }));
        EXPECT_EQ(Last().Body, "{}");
        EXPECT_EQ(got->Result, c.result) << c.reply;
        EXPECT_EQ(got->Exception.has_value(), c.fails) << c.reply;
    }

    bool opened = false;
    client_->MarkAppOpened({}, [&](auto r) { opened = !r.Exception; });
    ASSERT_TRUE(PumpUntil([&] { return opened; }));
    EXPECT_EQ(Last().Target, "/parse/events/AppOpened");
    EXPECT_EQ(Last().Body, "{}");
}

}  // namespace
