// The minimal JSON reader and writer against nlohmann-json on the same 1 MB document; after
// the runs it prints their time ratios (minimal / nlohmann, below 1 means faster).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "framework/Parse/Helpers/Json.h"

namespace {

using KorVane::Parse::Helpers::MiniJSON::Json;

// Records like the backend's: texts with escapes and non-ASCII, integers, decimals, flags,
// nulls, nested lists and objects.
const std::string& Document() {
    // Built on the first call and shared afterwards; main asks for its size before the runs, so no
    // timed loop pays for building it.
    static const std::string doc = [] {
        std::string s = "{\"results\":[";
        unsigned seed = 12345;
        // Unsigned arithmetic wraps by definition, so the sequence is fixed; the first call gives
        // 3554416254.
        auto next = [&] { return seed = seed * 1103515245u + 12345u; };
        // The size is tested before a record is added, so the text ends a little above a million
        // bytes and the last record is whole.
        for (int i = 0; s.size() < 1'000'000; ++i) {
            if (i) s += ',';
            s += "{\"objectId\":\"id" + std::to_string(next() % 100000000) + "\",\"deviceName\":\"Phone \\\"" +
                 std::to_string(i) + "\\\" caf\\u00e9 \xC3\xA9\",\"level\":" + std::to_string(next() % 500) +
                 ",\"wallet\":" + std::to_string(next() % 1000000) + ",\"ratio\":" + std::to_string(next() % 1000) +
                 "." + std::to_string(next() % 1000) + ",\"flag\":" + (next() % 2 ? "true" : "false") +
                 ",\"none\":null,\"tags\":[\"a\",\"b/c\",1,2.5e3],\"nested\":{\"x\":[{\"y\":" + std::to_string(i) +
                 "}]}}";
        }
        s += "],\"count\":1}";
        return s;
    }();
    return doc;
}

void BM_MiniJsonRead(benchmark::State& state) {
    // The parsed value is a temporary, so freeing it is part of the measured time.
    for (auto _ : state) benchmark::DoNotOptimize(Json::Deserialize(Document()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Document().size()));
}
void BM_NlohmannRead(benchmark::State& state) {
    // The ordered variant keeps object keys in the order they were inserted.
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::ordered_json::parse(Document()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Document().size()));
}
void BM_MiniJsonWrite(benchmark::State& state) {
    // Parsed once outside the loop, so only writing is timed.
    const auto value = Json::Deserialize(Document());
    for (auto _ : state) benchmark::DoNotOptimize(Json::Serialize(value));
}
void BM_NlohmannWrite(benchmark::State& state) {
    const auto value = nlohmann::ordered_json::parse(Document());
    // Same escaping rule as the minimal writer: everything outside ASCII as \u.
    for (auto _ : state) benchmark::DoNotOptimize(value.dump(-1, ' ', true));
}
BENCHMARK(BM_MiniJsonRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NlohmannRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MiniJsonWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NlohmannWrite)->Unit(benchmark::kMillisecond);

// Prints the usual console table and also remembers one time per benchmark, from which the ratios
// are worked out once all runs are over.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // Aggregate rows such as means are skipped; with repetitions, the last one's time stays.
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Iteration) times_[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        // Prints nothing unless both sides ran, as when a filter leaves one out. The counts are
        // checked first because indexing the map would insert a missing name. Both times are in
        // milliseconds, so 6 against 4 prints 1.50.
        auto ratio = [&](const char* mine, const char* theirs) {
            if (times_.count(mine) && times_.count(theirs) && times_[theirs] > 0)
                std::printf("%s / %s = %.2f\n", mine, theirs, times_[mine] / times_[theirs]);
        };
        ratio("BM_MiniJsonRead", "BM_NlohmannRead");
        ratio("BM_MiniJsonWrite", "BM_NlohmannWrite");
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    // Must precede the run: it takes the library's own flags, such as the filter, out of the
    // arguments.
    benchmark::Initialize(&argc, argv);
    std::printf("document: %zu bytes\n", Document().size());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
