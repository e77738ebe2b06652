/*
 * Checks how replies become typed records when they are deep, wide, oversized or malformed, and on
 * which thread that happens. The first tests need no client: they pass a body and a status through
 * Validate and then ReadTyped, and expect trouble as an Exception in the result. The ClientFixture
 * tests send canned replies through a whole request to see when reading leaves the main thread.
 * The last test drives ReplyWorker alone, with its results, its errors and an owner destroyed
 * while work is pending.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "framework/Parse/Api/Converters/ReplyJson.h"
#include "framework/Parse/Api/Models/Fields.h"
#include "framework/Parse/Api/ParseClient.h"
#include "framework/Parse/Helpers/ReplyWorker.h"
#include "tests/framework/Parse/ClientFixture.h"
#include "tests/framework/Parse/TestRecords.h"

namespace {

using Brakmor::Testing::AwaitTask;
using Brakmor::Testing::ClientFixture;
using Brakmor::Testing::Probe;
using Brakmor::Testing::PumpUntil;
using KorVane::Parse::Helpers::ReplyWorker;
using Parse::Api::ParseClient;
using Parse::Api::Converters::ReplyJson;

// Begins the error when the status was a success but the body could not be read; the reason
// follows, so tests compare only the start. UNKNOWN is the whole error when a failing reply holds
// no readable error record.
const std::string READ_FAILED = "Parse API succeeded, but deserialization failed. ";
const std::string UNKNOWN = "Parse API failed with unknown exception";

// Nested("[", "]", 2) gives "[[1]]". It builds the text in loops, so even tens of thousands of
// levels take no stack here.
std::string Nested(const std::string& open, const std::string& close, size_t levels, const std::string& inner = "1") {
    std::string s;
    s.reserve(levels * (open.size() + close.size()) + inner.size());
    for (size_t i = 0; i < levels; ++i) s += open;
    s += inner;
    for (size_t i = 0; i < levels; ++i) s += close;
    return s;
}

// A record that notes the thread its member was read on.
struct ThreadProbe {
    // Fields() is static and the type has no record base, so this also shows that a plain struct
    // can be read.
    int Value = 0;
    std::thread::id ReadOn;
    static const std::vector<Parse::Api::Models::FieldInfo<ThreadProbe>>& Fields() {
        static const auto fields = [] {
            // The usual field is made first and then its Read replaced, so that the thread is
            // noted at the very moment the value is taken from the reply.
            auto value = Parse::Api::Models::Field(&ThreadProbe::Value, "Value", "value");
            value.Read = [](ThreadProbe& o, const Parse::Api::ReplyNode& node) {
                o.Value = node.get<int>();
                o.ReadOn = std::this_thread::get_id();
            };
            return std::vector{value};
        }();
        return fields;
    }
};

TEST(ReplyReadingTest, DeepNestingIsRefusedWithoutOverflowing) {
    // About 120 KB of nesting, in the places where a reader once turned the whole value into text.
    const size_t deep = 60'000;
    // Each array level takes 2 bytes and each {"a":} level 6, so 60'000 arrays and 20'000 objects
    // both come to 120'000 bytes. The first two nest the whole reply; the others hide the nesting
    // inside a member whose reader has to deal with it.
    const std::string replies[] = {
        Nested("[", "]", deep),
        Nested(R"({"a":)", "}", deep / 3),
        R"({"count":)" + Nested("[", "]", deep) + "}",
        R"({"when":)" + Nested("[", "]", deep) + "}",
        R"({"data":)" + Nested(R"({"b":)", "}", deep / 3) + "}",
        R"({"owner":{"objectId":)" + Nested("[", "]", deep) + "}}",
    };
    for (const auto& body : replies) {
        const auto read = ParseClient::ReadTyped<Probe>(ParseClient::Validate({body, 200}));
        ASSERT_TRUE(read.Exception) << body.substr(0, 40);
        // rfind from position 0 matches only at the start, so it serves as a starts-with test.
        EXPECT_EQ(read.Exception->Error.rfind(READ_FAILED, 0), 0u);
        // The error must not quote the body, which is some 200 times longer than this bound.
        EXPECT_LT(read.Exception->Error.size(), 600u);
        EXPECT_FALSE(read.Result);

        // The same body under a failing status takes the other path: no error record can be read
        // from it, so the fallback text is used and the status kept.
        const auto failed = ParseClient::Validate({body, 500});
        ASSERT_TRUE(failed.Exception);
        EXPECT_EQ(failed.Exception->Error, UNKNOWN);
        EXPECT_EQ(failed.Exception->StatusCode, 500);
    }
    // Nesting within the limit is read as usual.
    const auto within = ParseClient::ReadTyped<Probe>(
        ParseClient::Validate({R"({"text":"ok","extra":)" + Nested("[", "]", ReplyJson::MAX_DEPTH - 1) + "}", 200}));
    // The outer object is one level itself, so MAX_DEPTH - 1 arrays inside it reach MAX_DEPTH
    // exactly. "extra" is no property of Probe and is passed over.
    ASSERT_FALSE(within.Exception) << within.Exception->Error;
    EXPECT_EQ(within.Result->Text, "ok");
}

TEST(ReplyReadingTest, ErrorsQuoteAShortExcerpt) {
    const std::string longText(100'000, 'q');
    // One 1 and 50'000 times ",1" make an array text of 100'001 bytes, about as long as longText.
    std::string ones = "1";
    for (int i = 0; i < 50'000; ++i) ones += ",1";
    struct Case {
        std::string body;
        // What must follow READ_FAILED: the reason and the first characters of the offending
        // value. Empty where only the prefix is checked.
        std::string messageStart;
    };
    const Case cases[] = {
        {R"({"count":[)" + ones + "]}", "Unexpected array where integer was expected: [1"},
        {R"({"text":{"a":")" + longText + R"("}})", "Unexpected object where string was expected: {\"a\":\"qq"},
        {R"({"when":{"__type":"Pointer","pad":")" + longText + R"("}})", "Failed to parse date from: {\"__type\""},
        {R"({"data":{"__type":"File","pad":")" + longText + R"("}})", "Failed to parse bytes from: {\"__type\""},
        {R"({"when":")" + longText + R"("})", "Could not convert string to DateTime: \"qq"},
        {"[" + longText, ""},  // not JSON: the parser's own message, cut short as well
    };
    for (const auto& c : cases) {
        const auto read = ParseClient::ReadTyped<Probe>(ParseClient::Validate({c.body, 200}));
        ASSERT_TRUE(read.Exception) << c.messageStart;
        const std::string& error = read.Exception->Error;
        EXPECT_EQ(error.rfind(READ_FAILED + c.messageStart, 0), 0u) << error.substr(0, 200);
        // Reason and excerpt together stay under 400 bytes, although each body holds 100'000 or
        // more.
        EXPECT_LT(error.size(), READ_FAILED.size() + 400) << c.messageStart;
    }
    // A short value is quoted whole, with no sign of a cut.
    EXPECT_EQ(ReplyJson::Excerpt(Parse::Api::ReplyNode::parse(R"({"a":[1,2],"b":"c"})")), R"({"a":[1,2],"b":"c"})");
}

TEST(ReplyReadingTest, RepliesOverTheSizeCapAreNotRead) {
    // The text alone fills the cap; the 11 bytes of JSON around it put the reply over.
    const std::string huge = R"({"text":")" + std::string(ReplyJson::MAX_REPLY_BYTES, 'x') + R"("})";
    const auto read = ParseClient::ReadTyped<Probe>(ParseClient::Validate({huge, 200}));
    ASSERT_TRUE(read.Exception);
    // The refusal is about the reply's size, not its content, which is well-formed JSON.
    EXPECT_EQ(read.Exception->Error.rfind(READ_FAILED + "Reply of ", 0), 0u) << read.Exception->Error;
    EXPECT_EQ(ParseClient::Validate({huge, 400}).Exception->Error, UNKNOWN);
}

TEST(ReplyReadingTest, WideRepliesReadEveryKey) {
    std::string body = R"({"text":"wide","tally":{)";
    // Gives "k0":0,"k1":1 and so on; each value repeats its key's number, so a mixed-up pair would
    // show.
    for (int i = 0; i < 50'000; ++i) body += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    body += "}}";
    const auto read = ParseClient::ReadTyped<Probe>(ParseClient::Validate({body, 200}));
    ASSERT_FALSE(read.Exception) << read.Exception->Error;
    // The count shows that no key was dropped or merged, the last key that reading got to the end.
    ASSERT_EQ(read.Result->Tally.size(), 50'000u);
    EXPECT_EQ(read.Result->Tally.at("k49999"), 49'999);
}

TEST_F(ClientFixture, LargeRepliesAreReadOffTheMainThread) {
    const auto main = std::this_thread::get_id();
    // Makes a new request for each call; the Reply before it sets what that request is answered
    // with.
    auto send = [&] { return client_->ExecuteAndValidateAsync<ThreadProbe>(client_->CreateRequest("GET", "x")); };

    Reply(200, R"({"value":1})");
    auto small = AwaitTask(send());
    ASSERT_FALSE(small.Exception);
    EXPECT_EQ(small.Result->ReadOn, main);

    // The padding alone is INLINE_REPLY_BYTES long, so with the JSON around it the reply is over
    // the size still read on the calling thread.
    const std::string pad(ParseClient::INLINE_REPLY_BYTES, 'p');
    Reply(200, R"({"value":2,"pad":")" + pad + R"("})");
    auto large = AwaitTask(send());
    ASSERT_FALSE(large.Exception) << large.Exception->Error;
    EXPECT_EQ(large.Result->Value, 2);
    EXPECT_NE(large.Result->ReadOn, main);
    // The 20 bytes are the JSON around the padding: 18 before it and 2 after. Content keeps the
    // full reply even when it was read elsewhere.
    EXPECT_EQ(large.Content.size(), pad.size() + 20);

    // The callback form takes the same way, and its callback runs on the main thread.
    Reply(404, R"({"code":101,"error":"Object not found.","pad":")" + pad + R"("})");
    std::optional<ParseClient::ParseResult<ThreadProbe>> got;
    std::thread::id calledOn;
    client_->ExecuteAndValidate<ThreadProbe>(client_->CreateRequest("GET", "x"), [&](auto r) {
        calledOn = std::this_thread::get_id();
        got = std::move(r);
    });
    ASSERT_TRUE(PumpUntil([&] { return got.has_value(); }));
    EXPECT_EQ(calledOn, main);
    ASSERT_TRUE(got->Exception);
    // The error record is read from a large reply just as from a small one.
    EXPECT_EQ(got->Exception->Code, 101);
    EXPECT_EQ(got->Exception->StatusCode, 404);
}

TEST_F(ClientFixture, OversizedRepliesEndAsFailures) {
    Reply(200, R"({"text":")" + std::string(ReplyJson::MAX_REPLY_BYTES, 'x') + R"("})");
    auto read = AwaitTask(client_->ExecuteAndValidateAsync<Probe>(client_->CreateRequest("GET", "x")));
    ASSERT_TRUE(read.Exception);
    // Validate kept the status of such a body in the test above; here the request itself fails, so
    // there is no status, no content and no word about the size.
    EXPECT_EQ(read.Exception->StatusCode, 0);
    EXPECT_EQ(read.Exception->Error, UNKNOWN);
    EXPECT_TRUE(read.Content.empty());
}

TEST(ReplyWorkerTest, ResultsAndErrorsArriveAtAFramesStart) {
    auto& worker = ReplyWorker::Current();
    std::optional<int> value;
    std::string error;
    // The lambda captures nothing and takes all it needs as parameters: a coroutine keeps its
    // parameters in its own frame, but reaches captures through the lambda object, which may be
    // gone when it resumes.
    auto run = [](ReplyWorker& w, std::function<int()> work, std::optional<int>& out,
                  std::string& err) -> Engine::Task<> {
        try {
            out = co_await w.Run(std::move(work));
        } catch (const std::exception& e) {
            err = e.what();
        }
    };
    Engine::Launch(run(worker, [] { return 42; }, value, error));
    // The exception is thrown inside the work and surfaces at the co_await in run. The return type
    // is spelled out because a body that only throws would be deduced as void.
    Engine::Launch(run(worker, []() -> int { throw std::runtime_error("bad reply"); }, value, error));
    EXPECT_FALSE(value);  // never within the call that handed the work over
    ASSERT_TRUE(PumpUntil([&] { return value && !error.empty(); }));
    EXPECT_EQ(*value, 42);
    EXPECT_EQ(error, "bad reply");
    EXPECT_EQ(worker.Pending(), 0);

    // A routine whose owner is gone is not continued.
    auto& owner = Engine::World::Current().CreateObject("owner");
    // The owner is destroyed before a frame has run, so the work's result finds nobody to go to.
    bool continued = false;
    auto wait = [](ReplyWorker& w, bool& flag) -> Engine::Task<> {
        co_await w.Run(std::function<int()>([] { return 1; }));
        flag = true;
    };
    Engine::Launch(wait(worker, continued), owner);
    Engine::World::Current().Destroy(owner);
    // Waits until the work has been counted off; without this the flag would be false merely
    // because nothing had arrived yet.
    PumpUntil([&] { return worker.Pending() == 0; });
    EXPECT_FALSE(continued);
}

}  // namespace
