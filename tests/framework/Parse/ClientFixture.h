/*
 * Lets client tests decide the server's answers beforehand and inspect the requests afterwards.
 * Answers are used up in the order they were queued, and the queue is shared with the server's
 * handler, so both sides take the mutex.
 */
#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/World.h"
#include "framework/Parse/Api/ParseClient.h"
#include "tests/engine/net/LoopbackServer.h"

namespace Brakmor::Testing {

// A client pointed at a loopback server that answers with queued responses (200 "{}" when
// the queue is empty) and records every request.
class ClientFixture : public ::testing::Test {
protected:
    void SetUp() override {
        server_ =
            std::make_unique<LoopbackServer>([this](const LoopbackServer::Request&) -> std::optional<std::string> {
                std::lock_guard lock(mutex_);
                if (replies_.empty()) return LoopbackServer::Response(200, "{}");
                auto reply = replies_.front();
                replies_.pop_front();
                return reply;
            });
        client_ = std::make_unique<::Parse::Api::ParseClient>(server_->BaseUrl("/parse"), "app", "key");
    }
    void TearDown() override {
        // The client goes before the server it talks to. The server has to be stopped here because
        // its handler uses the mutex and the queue, which are declared after it and would
        // otherwise be destroyed first.
        client_.reset();
        server_.reset();
        Engine::World::Reset();
    }
    void Reply(int status, const std::string& body, const std::string& type = "application/json") {
        std::lock_guard lock(mutex_);
        replies_.push_back(LoopbackServer::Response(status, body, type));
    }
    // Needs at least one recorded request, since back() on an empty list is undefined.
    LoopbackServer::Request Last() const { return server_->Requests().back(); }
    std::string Host() const { return "127.0.0.1:" + std::to_string(server_->Port()); }

    std::unique_ptr<LoopbackServer> server_;
    std::unique_ptr<::Parse::Api::ParseClient> client_;
    std::mutex mutex_;
    std::deque<std::string> replies_;
};

}  // namespace Brakmor::Testing
