/*
 * Writes time points as ISO 8601 text in UTC and reads such text back, with both directions built
 * on the calendar types of std::chrono. Parsing moves a small cursor once from left to right, and
 * the first piece that fails ends it with none. Date, time of day and zone offset are checked
 * separately and joined only in the final return.
 */
#include "framework/Parse/Api/Converters/IsoDate.h"

#include <cstdio>

namespace Parse::Api::Converters {

using namespace std::chrono;

std::string IsoDate::Format(Models::DateTime date) {
    // floor rounds towards the past, so a time before 1970 still splits into a day and a
    // non-negative time of day: 1 ms before the epoch becomes 1969-12-31 and 23:59:59.999.
    const auto day = floor<days>(date);
    const year_month_day ymd{day};
    const hh_mm_ss<milliseconds> time{date - day};
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d.%03dZ", static_cast<int>(ymd.year()),
                  static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()), static_cast<int>(time.subseconds().count()));
    return buf;
}

namespace {
class Cursor {
public:
    explicit Cursor(std::string_view s) : s_(s) {}
    // Reads exactly count digits. After a failure the digits before the bad character stay
    // consumed, so the caller has to give up and cannot try another form from the same place.
    bool Digits(int count, int& value) {
        value = 0;
        for (int i = 0; i < count; ++i) {
            if (pos_ >= s_.size() || s_[pos_] < '0' || s_[pos_] > '9') return false;
            value = value * 10 + (s_[pos_++] - '0');
        }
        return true;
    }
    bool Take(char c) {
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    bool AtEnd() const { return pos_ == s_.size(); }
    bool NextIsDigit() const { return pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9'; }

private:
    std::string_view s_;
    size_t pos_ = 0;
};
}  // namespace

std::optional<Models::DateTime> IsoDate::Parse(std::string_view text) {
    Cursor c(text);
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    if (!c.Digits(4, y) || !c.Take('-') || !c.Digits(2, mo) || !c.Take('-') || !c.Digits(2, d)) return std::nullopt;
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // Refuses days the calendar lacks, such as 2023-02-29, which the conversion to sys_days would
    // turn into 1 March.
    if (!ymd.ok()) return std::nullopt;
    milliseconds fraction{0};
    minutes offset{0};
    if (!c.AtEnd()) {
        if (!(c.Take('T') || c.Take('t') || c.Take(' '))) return std::nullopt;
        if (!c.Digits(2, h) || !c.Take(':') || !c.Digits(2, mi)) return std::nullopt;
        if (c.Take(':')) {
            if (!c.Digits(2, sec)) return std::nullopt;
            if (c.Take('.')) {
                if (!c.NextIsDigit()) return std::nullopt;
                // Each digit weighs a tenth of the one before it: ".5" gives 500 ms and ".1239"
                // gives 123, because scale is 0 from the fourth digit on.
                int scale = 100, ms = 0;
                while (c.NextIsDigit()) {
                    int digit = 0;
                    c.Digits(1, digit);
                    ms += digit * scale;
                    scale /= 10;
                }
                fraction = milliseconds{ms};
            }
        }
        if (h > 23 || mi > 59 || sec > 59) return std::nullopt;
        if (!c.AtEnd()) {
            if (c.Take('Z') || c.Take('z')) {
            } else {
                const bool plus = c.Take('+');
                if (!plus && !c.Take('-')) return std::nullopt;
                int oh = 0, om = 0;
                if (!c.Digits(2, oh)) return std::nullopt;
                // The minutes may follow a colon or stand directly after the hours; with "+05"
                // alone om stays 0.
                if (c.Take(':')) {
                    if (!c.Digits(2, om)) return std::nullopt;
                } else if (c.NextIsDigit() && !c.Digits(2, om)) {
                    return std::nullopt;
                }
                if (oh > 23 || om > 59) return std::nullopt;
                offset = minutes{(plus ? 1 : -1) * (oh * 60 + om)};
            }
            if (!c.AtEnd()) return std::nullopt;
        }
    }
    // Subtracting the offset leads to UTC: 12:00+02:00 has an offset of 120 minutes and becomes
    // 10:00.
    return sys_days{ymd} + hours{h} + minutes{mi} + seconds{sec} + fraction - offset;
}

}  // namespace Parse::Api::Converters
