/*
 * Checks the client from construction to the bytes of a request. The first tests call Validate and
 * ReadTyped directly: Validate turns a status and body into content or an exception, and ReadTyped
 * turns valid content into a record, passing an earlier failure on. The region tests repeat date
 * and number handling under a foreign zone and decimal comma. The fixture tests send requests to a
 * test server and check paths, record state after saving, and when callbacks may run.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <locale>

#include "framework/Parse/Api/Converters/IsoDate.h"
#include "framework/Parse/Api/Extensions/HttpExtensions.h"
#include "framework/Parse/Api/Models/Internal/ParseDate.h"
#include "framework/Parse/Api/ParseClient.h"
#include "framework/Parse/Classes/Device.h"
#include "tests/framework/Parse/ClientFixture.h"
#include "tests/framework/Parse/TestRecords.h"

namespace {

using namespace std::chrono;
using Brakmor::Testing::AwaitTask;
using Brakmor::Testing::ClientFixture;
using Brakmor::Testing::Probe;
using KorVane::Parse::Classes::Device;
using Parse::Api::ArgumentNullError;
using Parse::Api::ParseClient;
using Parse::Api::Models::DateTime;

// One instant shared by the reading and writing tests. Its single-digit month, day, hour, minute
// and second reveal missing zero padding, and the 678 ms reveal a lost fraction.
const DateTime SAMPLE = sys_days{2024y / 1 / 2} + 3h + 4min + 5s + 678ms;

TEST(ParseClientConstructionTest, SettingsAndInstance) {
    ParseClient first("https://backend.invalid/parse", "app", "key");
    // The slash is added when missing and not doubled when present, as the second client shows.
    EXPECT_EQ(first.Connection(), "https://backend.invalid/parse/");
    EXPECT_EQ(first.Timeout(), 30);
    // Instance follows the client constructed last.
    EXPECT_EQ(ParseClient::Instance(), &first);
    {
        ParseClient second("https://backend.invalid/parse/", "app", "key");
        EXPECT_EQ(second.Connection(), "https://backend.invalid/parse/");
        EXPECT_EQ(ParseClient::Instance(), &second);
    }
    // Destroying the second client clears the instance rather than handing the role back to the
    // first, although that one is still alive and usable.
    EXPECT_EQ(ParseClient::Instance(), nullptr);  // never left pointing at a destroyed client
    EXPECT_EQ(first.Connection(), "https://backend.invalid/parse/");

    struct Case {
        const char *connection, *appId, *key, *param;
    };
    // Each row empties one argument, and the exception must name exactly that one.
    for (const Case& c :
         {Case{"", "a", "k", "connection"}, Case{"u", "", "k", "appId"}, Case{"u", "a", "", "restApiKey"}}) {
        try {
            ParseClient bad(c.connection, c.appId, c.key);
            ADD_FAILURE() << "no throw for " << c.param;
        } catch (const ArgumentNullError& e) {
            EXPECT_EQ(e.ParamName(), c.param);
        }
    }
}

TEST(ParseClientValidateTest, StatusTable) {
    // Success means 200, 201 or 202 here, not the whole 2xx range: 203 and 204 are among the
    // failures below.
    for (long status : {200L, 201L, 202L}) {
        const auto r = ParseClient::Validate({"{}", status});
        EXPECT_FALSE(r.Exception) << status;
        EXPECT_EQ(r.Content, "{}");
    }
    for (long status : {0L, 199L, 203L, 204L, 301L, 404L, 500L}) {
        const auto r = ParseClient::Validate({"", status});
        ASSERT_TRUE(r.Exception) << status;
        EXPECT_EQ(r.Exception->StatusCode, status);
        EXPECT_EQ(r.Exception->Code, 0);
        EXPECT_EQ(r.Exception->Error, "Parse API failed with unknown exception");
    }
}

TEST(ParseClientValidateTest, PeerErrorBodies) {
    struct Case {
        long status;
        const char* body;
        int code;
        const char* error;
    };
    const char* unknown = "Parse API failed with unknown exception";
    // The error record is matched without regard to letter case, and extra keys are ignored. A
    // readable record that lacks error leaves the text empty, as in the row with message. Text
    // that does not fit the record at all, such as HTML, null, an array or a code that is a
    // string, gives the default text and code 0.
    const Case cases[] = {
        {404, R"({"code":101,"error":"Object not found."})", 101, "Object not found."},
        {403, R"({"error":"unauthorized"})", 0, "unauthorized"},
        {400, R"({"CODE":111,"Error":"schema mismatch","extra":[1]})", 111, "schema mismatch"},
        {500, R"({"code":1,"message":"Internal server error."})", 1, ""},
        {404, "<!DOCTYPE html><html><body>Cannot GET /nope</body></html>", 0, unknown},
        {500, "null", 0, unknown},
        {502, R"(["not","a","record"])", 0, unknown},
        {400, R"({"code":"one"})", 0, unknown},
    };
    for (const auto& c : cases) {
        const auto r = ParseClient::Validate({c.body, c.status});
        ASSERT_TRUE(r.Exception) << c.body;
        EXPECT_EQ(r.Exception->Code, c.code) << c.body;
        EXPECT_EQ(r.Exception->Error, c.error) << c.body;
        EXPECT_EQ(r.Exception->StatusCode, c.status);
        // The body is kept unchanged even when it could not be read as an error.
        EXPECT_EQ(r.Content, c.body);
    }
}

TEST(ParseClientReadTest, TypedReads) {
    // Uses status 200 so that an exception in this test can come only from reading the record.
    auto read = [](const std::string& body) {
        return ParseClient::ReadTyped<Probe>(ParseClient::Validate({body, 200}));
    };

    // Keys match fields in any letter case, as CREATEDAT and TEXT show. The secret is accepted on
    // reading although it is left out of request bodies, and the unknown key does no harm. One
    // instant arrives in two shapes, as plain text for createdAt and as a Date object for when.
    auto r = read(
        R"({"objectId":"abc","CREATEDAT":"2024-01-02T03:04:05.678Z","when":{"__type":"Date","iso":"2024-01-02T03:04:05.678Z"},
                   "TEXT":"hi","count":3,"ratio":0.5,"data":{"__type":"Bytes","base64":"AAEC/w=="},"secret":"kept",
                   "owner":{"__type":"Pointer","className":"Device","objectId":"dev1"},"unknown":{"x":1}})");
    ASSERT_FALSE(r.Exception) << r.Exception->Error;
    EXPECT_EQ(r.Result->ObjectId, "abc");
    EXPECT_EQ(r.Result->CreatedAt, SAMPLE);
    EXPECT_EQ(r.Result->When, SAMPLE);
    EXPECT_EQ(r.Result->Text, "hi");
    EXPECT_EQ(r.Result->Count, 3);
    EXPECT_EQ(*r.Result->Data, (std::vector<std::uint8_t>{0, 1, 2, 255}));
    EXPECT_EQ(r.Result->Secret, "kept");
    ASSERT_TRUE(r.Result->Owner);
    EXPECT_EQ(r.Result->Owner->ObjectId, "dev1");
    EXPECT_NE(r.Content.find("unknown"), std::string::npos);  // the text stays beside the record

    const std::string prefix = "Parse API succeeded, but deserialization failed. ";
    struct Failure {
        const char* body;
        const char* messageStart;
    };
    // An empty messageStart means that just the common prefix is checked. The when field is not
    // optional, so null fails for it, whereas the optional date further down accepts null.
    for (const Failure& f :
         {Failure{"<html>", ""},
          Failure{R"({"when":{"__type":"Pointer","className":"X","objectId":"1"}})", "Failed to parse date from: "},
          Failure{R"({"when":"not a date"})", ""}, Failure{R"({"when":null})", ""}, Failure{R"({"when":17})", ""},
          Failure{R"({"data":"AAEC"})", ""},
          Failure{R"({"data":{"__type":"File","name":"x"}})", "Failed to parse bytes from: "},
          Failure{R"({"count":"three"})", ""}}) {
        const auto bad = read(f.body);
        ASSERT_TRUE(bad.Exception) << f.body;
        EXPECT_FALSE(bad.Result);
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // starts-with test.
        EXPECT_EQ(bad.Exception->Error.rfind(prefix + f.messageStart, 0), 0u) << bad.Exception->Error;
        EXPECT_EQ(bad.Exception->Code, 0);
        // The status stays 0 although the request itself had 200, so a reading failure does not
        // look like an HTTP error.
        EXPECT_EQ(bad.Exception->StatusCode, 0);
    }
    // An optional date may be null.
    EXPECT_FALSE(read(R"({"maybeWhen":null})").Exception);
    // A failed request is not read at all.
    const auto failed = ParseClient::ReadTyped<Probe>(ParseClient::Validate({"", 404}));
    // ReadTyped hands on the exception from Validate without the deserialization prefix.
    EXPECT_FALSE(failed.Result);
    EXPECT_EQ(failed.Exception->Error, "Parse API failed with unknown exception");
}

// Dates must not follow the device's zone or number format.
class ForeignRegionTest : public ::testing::Test {
protected:
    // Runs once before the tests of this suite and changes process-wide state, so the matching
    // tear-down must put zone and locale back for the suites that follow.
    static void SetUpTestSuite() {
        // Copied into a string because the pointer from getenv may not survive the setenv below.
        oldTz_ = std::getenv("TZ") ? std::getenv("TZ") : "";
        // This zone is five and a half hours ahead of UTC, so a slip into local time would turn
        // 03:04 into 08:34. The C time functions are sure to notice the change only after tzset.
        setenv("TZ", "Asia/Kolkata", 1);
        tzset();
        if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) {
            // Not installed here: build it into a folder of the test run.
            const auto dir = std::filesystem::temp_directory_path() / "brakmor-test-locale";
            std::filesystem::create_directories(dir);
            const std::string cmd =
                "localedef -i de_DE -f UTF-8 '" + (dir / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
            // localedef can exit with an error code for mere warnings and still have written the
            // locale, so an existing result counts as well.
            if (std::system(cmd.c_str()) == 0 || std::filesystem::exists(dir / "de_DE.UTF-8")) {
                // glibc looks for locales in this folder, so it has to be set before the second
                // setlocale.
                setenv("LOCPATH", dir.c_str(), 1);
                std::setlocale(LC_ALL, "de_DE.UTF-8");
            }
        }
        // Judges by the decimal point now in force, whichever of the steps above succeeded or
        // failed.
        commaLocale_ = std::localeconv()->decimal_point[0] == ',';
    }
    static void TearDownTestSuite() {
        std::setlocale(LC_ALL, "C");
        setenv("TZ", oldTz_.c_str(), 1);
        tzset();
    }
    static inline std::string oldTz_;
    static inline bool commaLocale_ = false;
};

TEST_F(ForeignRegionTest, DatesAreUtcWithFixedSeparators) {
    // With a decimal period the checks would pass without proving anything, so the test is skipped
    // instead.
    if (!commaLocale_) GTEST_SKIP() << "no comma-decimal locale could be made here";
    using Parse::Api::Converters::IsoDate;
    EXPECT_EQ(IsoDate::Format(SAMPLE), "2024-01-02T03:04:05.678Z");
    // The last millisecond of a year: any rounding up would carry into 2000.
    EXPECT_EQ(IsoDate::Format(sys_days{1999y / 12 / 31} + 23h + 59min + 59s + 999ms), "1999-12-31T23:59:59.999Z");
    // All five name the same instant. 05:04 at +02:00 is 03:04 UTC, and 22:34 on the first at
    // -04:30 is 03:04 on the second. Digits past the millisecond are cut, so .6789999 stays 678
    // ms, and a text without a zone counts as UTC despite the zone set for this suite.
    for (const char* text :
         {"2024-01-02T03:04:05.678Z", "2024-01-02T05:04:05.678+02:00", "2024-01-01T22:34:05.678-04:30",
          "2024-01-02T03:04:05.6789999Z", "2024-01-02T03:04:05.678"})
        EXPECT_EQ(IsoDate::Parse(text), SAMPLE) << text;
    // A day or hour that does not exist is rejected rather than carried over, and so is a decimal
    // comma. The result is then empty; nothing is thrown.
    for (const char* text :
         {"2024-02-30T00:00:00Z", "2024-01-02T24:00:00Z", "yesterday", "2024-01-02T03:04:05,678Z", ""})
        EXPECT_FALSE(IsoDate::Parse(text)) << text;

    // The same instant as text and as a Date object; numbers keep their period.
    const auto r = ParseClient::ReadTyped<Probe>(ParseClient::Validate(
        {R"({"createdAt":"2024-01-02T03:04:05.678Z","when":{"__type":"Date","iso":"2024-01-02T03:04:05.678Z"},"ratio":2.5})",
         200}));
    ASSERT_FALSE(r.Exception) << r.Exception->Error;
    EXPECT_EQ(r.Result->CreatedAt, r.Result->When);
    // A conversion that followed the locale would stop at the period and read 2, and would write
    // 0,25 further down.
    EXPECT_EQ(r.Result->Ratio, 2.5);
    Probe probe;
    probe.When = SAMPLE;
    probe.Ratio = 0.25;
    const auto body =
        Parse::Api::Extensions::HttpExtensions::Dump(Parse::Api::Extensions::HttpExtensions::BuildParseBody(probe));
    EXPECT_NE(body.find(R"("when":{"__type":"Date","iso":"2024-01-02T03:04:05.678Z"})"), std::string::npos) << body;
    EXPECT_NE(body.find(R"("ratio":0.25)"), std::string::npos) << body;
}

TEST_F(ClientFixture, RequestsOnTheWire) {
    Reply(200, R"({"objectId":"abc","deviceID":"d"})");
    const auto read = AwaitTask(client_->GetObjectAsync<Device>("abc"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->DeviceID, "d");
    // Shared by the GET, POST and DELETE checks. The order of the headers matters because the raw
    // text is compared whole.
    const std::string headers = "Host: " + Host() +
                                "\r\nAccept: */*\r\nX-Parse-Application-Id: app\r\nX-Parse-REST-API-Key: key\r\n"
                                "Content-Type: application/json\r\n";
    EXPECT_EQ(Last().Raw, "GET /parse/classes/Device/abc HTTP/1.1\r\n" + headers + "\r\n");

    Device device;
    device.DeviceID = "a1b2c3";
    device.DeviceName = "Test phone \xC3\xA9";
    Reply(201, R"({"objectId":"9isdsfZ2nr","createdAt":"2026-12-27T11:21:02.035Z"})");
    // The record is given no client, so a live one must exist: once the fixture's client is reset,
    // saving throws.
    AwaitTask(device.SaveAsync());
    // Unset texts and numbers are sent as "" and 0 rather than left out.
    const std::string body =
        "{\"deviceID\":\"a1b2c3\",\"deviceName\":\"Test phone "
        "\xC3\xA9\",\"deviceModel\":\"\",\"os\":\"\",\"appVersion\":\"\","
        "\"language\":\"\",\"level\":0,\"wallet\":0}";
    // Content-Length counts bytes, not characters: the accented letter adds two, which is also how
    // std::string measures it.
    EXPECT_EQ(Last().Raw, "POST /parse/classes/Device HTTP/1.1\r\n" + headers +
                              "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body);
    EXPECT_EQ(device.ObjectId, "9isdsfZ2nr");
    // The reply to a create holds only createdAt, and the record takes it for both times.
    EXPECT_EQ(device.CreatedAt, device.UpdatedAt);

    // A second save updates, and only UpdatedAt follows the server.
    const auto created = device.CreatedAt;
    Reply(200, R"({"updatedAt":"2026-12-27T11:21:02.411Z"})");
    // The id received from the create now turns the save into a PUT on that record's own path.
    AwaitTask(device.SaveAsync());
    EXPECT_EQ(Last().Method, "PUT");
    EXPECT_EQ(Last().Target, "/parse/classes/Device/9isdsfZ2nr");
    EXPECT_EQ(device.CreatedAt, created);
    // From 02.035 to 02.411 seconds is 376 ms.
    EXPECT_EQ(device.UpdatedAt - device.CreatedAt, 376ms);

    // Deleting sends no body and keeps the id.
    EXPECT_TRUE(AwaitTask(client_->DeleteObjectAsync(device)));
    EXPECT_EQ(Last().Raw, "DELETE /parse/classes/Device/9isdsfZ2nr HTTP/1.1\r\n" + headers + "\r\n");
    EXPECT_EQ(device.ObjectId, "9isdsfZ2nr");
}

TEST_F(ClientFixture, PathSegmentsAreEncoded) {
    AwaitTask(client_->GetObjectAsync<Device>("../users/x?where={}"));
    // Encoding the slash keeps the whole id in one segment, so it cannot step up to another class,
    // and the encoded question mark cannot start a query.
    EXPECT_EQ(Last().Target, "/parse/classes/Device/..%2Fusers%2Fx%3Fwhere%3D%7B%7D");
    // Waits for the answer, so no request is left in flight when the test ends.
    bool answered = false;
    client_->CloudFunction("hello/../../classes/Device", std::nullopt, [&](auto) { answered = true; });
    Brakmor::Testing::PumpUntil([&] { return answered; });
    EXPECT_EQ(server_->RequestCount(), 2);
    EXPECT_EQ(Last().Target, "/parse/functions/hello%2F..%2F..%2Fclasses%2FDevice");
}

TEST_F(ClientFixture, DotSegmentsStayInPlace) {
    struct Case {
        const char* id;
        const char* target;
    };
    // A segment that is just one or two dots would be resolved as a step in the path, so its dots
    // are encoded. Three dots, or dots among other characters, have no such meaning and stay as
    // they are.
    for (const Case& c : {Case{"..", "/parse/classes/Device/%2E%2E"}, Case{".", "/parse/classes/Device/%2E"},
                          Case{"...", "/parse/classes/Device/..."}, Case{"a.b", "/parse/classes/Device/a.b"}}) {
        AwaitTask(client_->GetObjectAsync<Device>(c.id));
        EXPECT_EQ(Last().Target, c.target) << c.id;
    }
}

TEST_F(ClientFixture, FailuresStayValues) {
    // A create that fails leaves the record new, and the next save tries a create again.
    Device device;
    // The failed save does not throw here; the empty id is what shows that nothing was created,
    // and it also makes the next save a POST.
    Reply(500, R"({"code":1,"message":"Internal server error."})");
    AwaitTask(device.SaveAsync());
    EXPECT_TRUE(device.ObjectId.empty());
    Reply(201, R"({"objectId":"x1","createdAt":"2026-12-27T11:21:02.035Z"})");
    AwaitTask(device.SaveAsync());
    EXPECT_EQ(Last().Method, "POST");
    EXPECT_EQ(device.ObjectId, "x1");

    // Wrong arguments fail the task before anything is sent.
    const size_t sent = server_->RequestCount();
    EXPECT_THROW(AwaitTask(client_->GetObjectAsync<Device>("")), ArgumentNullError);
    EXPECT_THROW(AwaitTask(client_->GetObjectAsync<Parse::Api::Models::ParseUser>("u")), std::invalid_argument);
    Device fresh;
    // The client refuses to delete a record without an id, while the record's own DeleteAsync
    // below quietly finishes in the same state.
    EXPECT_THROW(AwaitTask(client_->DeleteObjectAsync(fresh)), std::invalid_argument);
    // Nothing is awaited here, so the exception has to leave the call itself.
    EXPECT_THROW(client_->DeleteObject(std::make_shared<Parse::Api::Models::ParseUser>()), std::invalid_argument);
    // An unchanged count proves that each refusal came before sending.
    EXPECT_EQ(server_->RequestCount(), sent);

    // Without a client the record's own operations fail and send nothing.
    client_.reset();
    EXPECT_THROW(AwaitTask(fresh.SaveAsync()), std::logic_error);
    AwaitTask(fresh.DeleteAsync());  // no id: nothing to do
    EXPECT_EQ(server_->RequestCount(), sent);
}

TEST_F(ClientFixture, CallbackFormsReportThroughTheCallback) {
    Reply(404, R"({"code":101,"error":"Object not found."})");
    std::optional<ParseClient::ParseResult<Device>> got;
    client_->GetObject<Device>("gone", false, [&](auto r) { got = std::move(r); });
    // The callback fires while pumping, so got, captured by reference, must outlive this wait.
    ASSERT_TRUE(Brakmor::Testing::PumpUntil([&] { return got.has_value(); }));
    ASSERT_TRUE(got->Exception);
    EXPECT_EQ(got->Exception->Code, 101);
    EXPECT_EQ(got->Exception->StatusCode, 404);
    EXPECT_FALSE(got->Result);

    // A routine on a caller that is gone never calls back.
    auto& host = Engine::World::Current().CreateObject("host");
    auto* caller = host.AddComponent<Engine::Component>();
    // The caller component ties the client's routines to the life of its host object.
    ParseClient hosted(server_->BaseUrl("/parse"), "app", "key", caller);
    bool called = false;
    hosted.ExecuteAndValidate(hosted.CreateRequest("GET", "classes/Device/x"),
                              [&](ParseClient::ParseResult<>) { called = true; });
    // Destroyed before any further pumping, so the answer has no caller left to return to.
    Engine::World::Current().Destroy(host);
    // The first request was the failed read above. Waiting for the second shows that this one did
    // go out, so a missing callback is not merely a missing request.
    Brakmor::Testing::PumpUntil([&] { return server_->RequestCount() == 2; });
    // The condition is never true, so each round pumps until its 5 ms limit. Ten rounds give a
    // wrongly kept callback about 50 ms to appear, since its absence cannot be waited for
    // directly.
    for (int i = 0; i < 10; ++i) Brakmor::Testing::PumpUntil([] { return false; }, std::chrono::milliseconds(5));
    EXPECT_FALSE(called);
}

}  // namespace
