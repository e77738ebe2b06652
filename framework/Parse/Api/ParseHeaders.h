/*
 * HTTP header names; CreateRequest sets the first two on each request, session-bound builders add
 * the third.
 */
#pragma once

namespace Parse::Api {

struct ParseHeaders {
    static constexpr const char* APP_ID = "X-Parse-Application-Id";
    static constexpr const char* REST_API_KEY = "X-Parse-REST-API-Key";
    static constexpr const char* SESSION_TOKEN = "X-Parse-Session-Token";
};

}  // namespace Parse::Api
