#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/World.h"

namespace Engine {

namespace {
// Initialised once and never cleaned up: a client may outlive any static cleanup object
// (the World that owns it is a static too), and the process end releases it all.
void EnsureCurlGlobal() {
    [[maybe_unused]] static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
}

}  // namespace

struct HttpClient::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string body;
    std::string received;
    std::size_t maxReceived = 0;  // 0: no limit
    bool tooLarge = false;
    Callback callback;

    ~Transfer() {
        if (headers) curl_slist_free_all(headers);
        if (easy) curl_easy_cleanup(easy);
    }

    static size_t Append(char* data, size_t size, size_t count, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t n = size * count;
        if (t->maxReceived && t->received.size() + n > t->maxReceived) {
            t->tooLarge = true;
            return 0;  // curl ends the transfer with a write error
        }
        t->received.append(data, n);
        return n;
    }
};

HttpClient::HttpClient() {
    EnsureCurlGlobal();
    multi_ = curl_multi_init();
    if (!multi_) throw std::runtime_error("curl_multi_init failed");
}

HttpClient::~HttpClient() {
    // Callbacks of unfinished transfers are dropped: their owners are being torn down too.
    for (auto& t : transfers_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    transfers_.clear();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpClient::Send(HttpRequest request, Callback callback) {
    auto t = std::make_unique<Transfer>();
    t->callback = std::move(callback);
    t->easy = curl_easy_init();
    auto fail = [&](const char* reason) {
        HttpResponse r;
        r.TransferError = reason;
        failedAtStart_.emplace_back(std::move(t->callback), std::move(r));
    };
    if (!t->easy) return fail("could not create a transfer");

    CURL* e = t->easy;
    bool ok = curl_easy_setopt(e, CURLOPT_URL, request.Url.c_str()) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_VERBOSE, 0L) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(request.TimeoutSeconds) * 1000L) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Append) == CURLE_OK;
    ok = ok && curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get()) == CURLE_OK;
    if (request.MaxResponseBytes) {
        t->maxReceived = request.MaxResponseBytes;
        // Refused up front when the announced length is already too large.
        ok = ok && curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.MaxResponseBytes)) ==
                       CURLE_OK;
    }

    if (request.Method == "GET" && !request.Body) {
        ok = ok && curl_easy_setopt(e, CURLOPT_HTTPGET, 1L) == CURLE_OK;
    } else {
        if (request.Method != "POST")
            ok = ok && curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, request.Method.c_str()) == CURLE_OK;
        if (request.Body) {
            t->body = std::move(*request.Body);
            ok = ok && curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->body.data()) == CURLE_OK;
            ok = ok &&
                 curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->body.size())) == CURLE_OK;
        } else if (request.Method == "POST") {
            ok = ok && curl_easy_setopt(e, CURLOPT_POSTFIELDS, "") == CURLE_OK;
            ok = ok && curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t{0}) == CURLE_OK;
        }
    }

    for (const auto& [name, value] : request.Headers) {
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        t->headers = curl_slist_append(t->headers, line.c_str());
    }
    // No "Expect: 100-continue" round trip for larger bodies.
    t->headers = curl_slist_append(t->headers, "Expect:");
    ok = ok && curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers) == CURLE_OK;

    if (!ok) return fail("transfer options refused");
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) return fail("transfer not started");
    transfers_.push_back(std::move(t));
}

Task<HttpResponse> HttpClient::SendAsync(HttpRequest request) {
    // Shared, so a large body is handed over without a copy.
    Completion<std::shared_ptr<HttpResponse>> done;
    Send(std::move(request),
         [done](HttpResponse r) mutable { done.Set(std::make_shared<HttpResponse>(std::move(r))); });
    const auto response = co_await done;
    co_return std::move(*response);
}

int HttpClient::Poll(int waitMs) {
    auto* multi = static_cast<CURLM*>(multi_);
    std::vector<std::pair<Callback, HttpResponse>> finished = std::exchange(failedAtStart_, {});
    if (!transfers_.empty()) {
        int running = 0;
        curl_multi_perform(multi, &running);
        if (waitMs > 0 && running > 0) {
            curl_multi_poll(multi, nullptr, 0, waitMs, nullptr);
            curl_multi_perform(multi, &running);
        }
        int queued = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
            if (msg->msg != CURLMSG_DONE) continue;
            CURL* easy = msg->easy_handle;
            const CURLcode result = msg->data.result;
            auto it =
                std::find_if(transfers_.begin(), transfers_.end(), [&](const auto& t) { return t->easy == easy; });
            if (it == transfers_.end()) continue;
            HttpResponse r;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.StatusCode);
            const bool tooLarge = (*it)->tooLarge || result == CURLE_FILESIZE_EXCEEDED;
            if (result != CURLE_OK) {
                r.TransferError = tooLarge ? "response larger than the limit" : curl_easy_strerror(result);
                // A status line followed by a broken or timed-out body still counts as no answer.
                r.StatusCode = 0;
            }
            // What arrived of a body over the limit is dropped, not handed on cut short.
            if (!tooLarge) r.Body = std::move((*it)->received);
            curl_multi_remove_handle(multi, easy);
            finished.emplace_back(std::move((*it)->callback), std::move(r));
            transfers_.erase(it);
        }
    }
    // Callbacks may start new transfers, so they run after the bookkeeping.
    for (auto& [callback, response] : finished)
        if (callback) callback(std::move(response));
    return static_cast<int>(finished.size());
}

}  // namespace Engine
