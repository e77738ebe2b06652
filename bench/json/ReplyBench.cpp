// Reading backend replies the way the client does: a typical query reply, and a wide reply of
// 50,000 keys (about 730 KB) that once stalled a frame. Figures are per reply; the last one is
// the longest frame while such a reply arrives and is read (the budget: a couple of ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Task.h"
#include "engine/core/World.h"
#include "framework/Parse/Api/ParseClient.h"
#include "framework/Parse/Classes/Device.h"
#include "tests/engine/net/LoopbackServer.h"

namespace {

using KorVane::Parse::Classes::Device;
using Parse::Api::ParseClient;

// {"objectId":..,"deviceID":..,"k0":0,"k1":1,...}
const std::string& WideReply() {
    static const std::string text = [] {
        std::string s = R"({"objectId":"9isdsfZ2nr","deviceID":"a1b2c3")";
        for (int i = 0; i < 50'000; ++i) s += ",\"k" + std::to_string(i) + "\":" + std::to_string(i);
        return s + "}";
    }();
    return text;
}

// A query answer of 100 device records, as the server writes them.
const std::string& QueryReply() {
    static const std::string text = [] {
        std::string s = R"({"results":[)";
        for (int i = 0; i < 100; ++i) {
            if (i) s += ',';
            s +=
                R"({"objectId":"id)" + std::to_string(1000000 + i) +
                R"(","createdAt":"2026-12-27T11:21:02.035Z","updatedAt":"2026-12-27T11:21:02.411Z","deviceID":"a1b2c3",)"
                R"("deviceName":"Test phone","deviceModel":"Model X","os":"Android OS 14 / API-34",)"
                R"x("appVersion":"42 (1.3.0)","language":"English","level":)x" +
                std::to_string(i) + R"(,"wallet":1250})";
        }
        return s + R"(],"count":100})";
    }();
    return text;
}

// nlohmann's two document types: insertion-ordered objects, and std::map objects.
template <class Node>
void Parse(benchmark::State& state, const std::string& text) {
    for (auto _ : state) benchmark::DoNotOptimize(Node::parse(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
void BM_OrderedWide(benchmark::State& state) { Parse<nlohmann::ordered_json>(state, WideReply()); }
void BM_PlainWide(benchmark::State& state) { Parse<nlohmann::json>(state, WideReply()); }
void BM_OrderedQuery(benchmark::State& state) { Parse<nlohmann::ordered_json>(state, QueryReply()); }
void BM_PlainQuery(benchmark::State& state) { Parse<nlohmann::json>(state, QueryReply()); }
BENCHMARK(BM_OrderedWide)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWide)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrderedQuery)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainQuery)->Unit(benchmark::kMicrosecond);

// The client's whole read of a success: text to record.
void BM_ReadTypedWide(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseClient::ReadTyped<Device>(ParseClient::Validate({WideReply(), 200})));
}
void BM_ReadTypedQuery(benchmark::State& state) {
    using Query = Parse::Api::Models::QueryResult<Device>;
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseClient::ReadTyped<Query>(ParseClient::Validate({QueryReply(), 200})));
}
BENCHMARK(BM_ReadTypedWide)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTypedQuery)->Unit(benchmark::kMicrosecond);

// The longest frame while a large reply is fetched from a loopback server and read: the
// client's whole way, from the HTTP poll to the awaiting task's continuation.
Engine::Task<> Fetch(ParseClient& client, bool& done) {
    auto result = co_await client.ExecuteAndValidateAsync<Device>(client.CreateRequest("GET", "classes/Device/x"));
    benchmark::DoNotOptimize(result);
    done = true;
}
void BM_LongestFrameWide(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Brakmor::Testing::LoopbackServer server(
        [](const auto&) { return Brakmor::Testing::LoopbackServer::Response(200, WideReply()); });
    ParseClient client(server.BaseUrl("/parse"), "app", "key");
    double frames = 0;
    for (auto _ : state) {
        bool done = false;
        auto start = Clock::now();
        Engine::Launch(Fetch(client, done));
        Engine::World::Current().Step(1.0f / 60.0f);
        auto longest = Clock::now() - start;
        frames += 1;
        while (!done) {
            frames += 1;
            std::this_thread::sleep_for(std::chrono::microseconds(500));  // the rest of a frame
            start = Clock::now();
            Engine::World::Current().Step(1.0f / 60.0f);
            longest = std::max(longest, Clock::now() - start);
        }
        state.SetIterationTime(std::chrono::duration<double>(longest).count());
    }
    state.counters["frames"] = frames / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LongestFrameWide)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
