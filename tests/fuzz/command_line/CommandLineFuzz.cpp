// The command line on arbitrary arguments (the input split at NUL bytes): refused with a
// message, or options within their documented ranges.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back().push_back(static_cast<char>(data[i]));
    }
    Brakmor::CommandLine options;
    std::string error;
    if (!Brakmor::CommandLine::Parse(args, options, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    const bool levelOk = !options.level || (*options.level >= 1 && *options.level <= Brakmor::CommandLine::MAX_LEVEL);
    const bool framesOk = !options.frames || *options.frames >= 0;
    const bool deltaOk = !options.fixedDelta || (std::isfinite(*options.fixedDelta) && *options.fixedDelta > 0);
    // Every option that takes a value was given a real one, never "" or another option.
    bool valuesOk = true;
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        const std::string& a = args[i];
        const bool takesValue = a == "--data-dir" || a == "--scene" || a == "--level" || a == "--frames" ||
                                a == "--fixed-dt" || a == "--screenshot" || a == "--input";
        if (takesValue) {
            const std::string& v = args[++i];
            if (v.empty() || v.rfind("--", 0) == 0) valuesOk = false;
        }
    }
    if (!levelOk || !framesOk || !deltaOk || !valuesOk) std::abort();
    return 0;
}
