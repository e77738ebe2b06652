/*
 * Supplies the record types the Parse tests save and read, and the two AwaitTask helpers that let
 * a plain test function wait for a coroutine. A helper launches the task inside a small wrapper
 * that stores its outcome in locals, then pumps frames until the wrapper reports the end.
 */
#pragma once
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "framework/Parse/Api/Models/Internal/ParseRelation.h"
#include "framework/Parse/Api/Models/ParseGeoPoint.h"
#include "framework/Parse/Api/Models/ParseObject.h"
#include "framework/Parse/Api/Models/ParseUser.h"
#include "framework/Parse/Classes/Device.h"
#include "tests/engine/net/Pump.h"

namespace Brakmor::Testing {

namespace Models = ::Parse::Api::Models;

// A record with one property of every shape the body builder distinguishes (class "Probe").
class Probe : public Models::ParseObject {
public:
    std::string Text;
    int Count = 0;
    double Ratio = 0;
    bool Flag = false;
    Models::DateTime When{};
    // Unlike When, this can be absent, which is not the same as holding a default time;
    // MaybeFriends likewise tells no list from an empty one.
    std::optional<Models::DateTime> MaybeWhen;
    std::optional<Models::Bytes> Data;
    std::shared_ptr<KorVane::Parse::Classes::Device> Owner;
    std::vector<std::shared_ptr<KorVane::Parse::Classes::Device>> Friends;
    std::optional<std::vector<std::shared_ptr<KorVane::Parse::Classes::Device>>> MaybeFriends;
    std::optional<Models::ParseGeoPoint> Place;
    std::map<std::string, int> Tally;
    std::string Secret;  // marked: read, never sent

    std::string_view TypeName() const override { return "Probe"; }
    const std::vector<Models::FieldInfo<ParseObject>>& Properties() const override;
};

// No properties of its own.
class Bare : public Models::ParseObject {
public:
    // Properties is not overridden, so the table inherited from ParseObject applies.
    std::string_view TypeName() const override { return "Bare"; }
};

class Player : public Models::ParseUser {
public:
    std::string Nickname;
    std::string_view TypeName() const override { return "Player"; }
    const std::vector<Models::FieldInfo<ParseObject>>& Properties() const override;
};

// Runs a task to its end with frames in between; rethrows its error.
template <class T>
T AwaitTask(Engine::Task<T> task) {
    // Stays empty until the task yields a value, so T needs no default constructor.
    std::optional<T> out;
    std::exception_ptr error;
    bool done = false;
    auto wrap = [](Engine::Task<T> t, std::optional<T>& o, std::exception_ptr& e, bool& d) -> Engine::Task<> {
        try {
            o.emplace(co_await std::move(t));
        } catch (...) {
            // The error is kept, not let out of the wrapper, so that done is set on failure too
            // and the wait ends at once.
            e = std::current_exception();
        }
        d = true;
    };
    Engine::Launch(wrap(std::move(task), out, error, done));
    // Waits up to 40 seconds; if the task is still running then, out and error are both empty and
    // the throw below reports it.
    PumpUntil([&] { return done; }, std::chrono::seconds(40));
    if (error) std::rethrow_exception(error);
    if (!out) throw std::runtime_error("task did not finish");
    return std::move(*out);
}

// A separate overload because std::optional<void> is not allowed; with no value to look at, done
// alone tells whether the task ended.
inline void AwaitTask(Engine::Task<> task) {
    std::exception_ptr error;
    bool done = false;
    auto wrap = [](Engine::Task<> t, std::exception_ptr& e, bool& d) -> Engine::Task<> {
        try {
            co_await std::move(t);
        } catch (...) {
            e = std::current_exception();
        }
        d = true;
    };
    Engine::Launch(wrap(std::move(task), error, done));
    PumpUntil([&] { return done; }, std::chrono::seconds(40));
    if (error) std::rethrow_exception(error);
    if (!done) throw std::runtime_error("task did not finish");
}

}  // namespace Brakmor::Testing
