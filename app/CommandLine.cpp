/*
 * Turns the argument list into a CommandLine, checking each value as it is read. Parse walks the
 * arguments once from left to right; its local helper takes the following argument as the option's
 * value, and numeric options then pass through Number and a range check. The first problem stops
 * the walk with a message in error, so out may already hold the options before it. A repeated
 * option overwrites the earlier value.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cctype>
#include <cmath>

namespace Brakmor {

namespace {
template <class T>
bool Number(const std::string& text, T& out) {
    // from_chars skips no leading spaces and stops at the first character it cannot use, so
    // comparing p with end rejects leftovers: "12x" parses as 12 but leaves p at the x.
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

// "--scene --headless" is a forgotten value, not a scene; negative numbers are values.
bool LooksLikeOption(const std::string& text) {
    // A lone "-" counts as a value, as do "-5" and "-.5". The cast matters because isdigit is
    // undefined for negative char values.
    return text.size() > 1 && text[0] == '-' && !(std::isdigit(static_cast<unsigned char>(text[1])) || text[1] == '.');
}
}  // namespace

const char* CommandLine::Usage() {
    return "usage: brakmor [options]\n"
           "  --headless            run without window or audio\n"
           "  --data-dir DIR        folder for save files and preferences\n"
           "  --scene NAME          first scene to load (default Main)\n"
           "  --level N             start level N (1 to 100000) straight after start-up (no terms step,\n"
           "                        no start event)\n"
           "  --frames N            run N frames, then quit as the application would\n"
           "  --fixed-dt SECONDS    step every frame by this simulated delta\n"
           "  --screenshot FILE.png write the last frame as a PNG\n"
           "  --input FILE          replay recorded touches\n"
           "  --report FILE.json    write the level's state when the run ends (see README)\n"
           "  --help                show this text\n";
}

bool CommandLine::Parse(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = a + " needs a value";
                return false;
            }
            if (LooksLikeOption(args[i + 1])) {
                error = a + " needs a value, not the option " + args[i + 1];
                return false;
            }
            // Moving i onto the value here lets the loop's own increment go on to the next option.
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--help" || a == "-h") {
            out.help = true;
        } else if (a == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (a == "--scene") {
            if (!value(out.scene)) return false;
        } else if (a == "--screenshot") {
            if (!value(out.screenshot)) return false;
        } else if (a == "--input") {
            if (!value(out.input)) return false;
        } else if (a == "--report") {
            if (!value(out.report)) return false;
        } else if (a == "--level") {
            int n = 0;
            if (!value(v)) return false;
            if (!Number(v, n) || n < 1 || n > MAX_LEVEL)
                return error = "--level takes a level number from 1 to " + std::to_string(MAX_LEVEL), false;
            out.level = n;
        } else if (a == "--frames") {
            long n = 0;
            if (!value(v)) return false;
            // Zero passes and makes the run end before its first frame.
            if (!Number(v, n) || n < 0) return error = "--frames takes a count", false;
            out.frames = n;
        } else if (a == "--fixed-dt") {
            float s = 0;
            if (!value(v)) return false;
            // from_chars accepts "nan" and "inf"; NaN would slip through both comparisons, so
            // isfinite has to reject it.
            if (!Number(v, s) || !std::isfinite(s) || s <= 0 || s > 1)
                return error = "--fixed-dt takes seconds in (0, 1]", false;
            out.fixedDelta = s;
        } else {
            error = "unknown option " + a;
            return false;
        }
    }
    return true;
}

}  // namespace Brakmor
