#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Task.h"
#include "engine/net/HttpRequest.h"
#include "framework/Parse/Api/ArgumentNullError.h"
#include "framework/Parse/Api/Converters/JsonReader.h"
#include "framework/Parse/Api/Converters/JsonWriterSettings.h"
#include "framework/Parse/Api/Extensions/HttpExtensions.h"
#include "framework/Parse/Api/JsonNode.h"
#include "framework/Parse/Api/Models/Internal/ParseDate.h"
#include "framework/Parse/Api/Models/Internal/ParsePointer.h"
#include "framework/Parse/Api/Models/Internal/ServerReply.h"
#include "framework/Parse/Api/Models/ParseObject.h"
#include "framework/Parse/Api/Models/ParseResult.h"
#include "framework/Parse/Api/Models/ParseUser.h"
#include "framework/Parse/Api/Models/QueryResult.h"
#include "framework/Parse/Api/Models/UserResult.h"
#include "framework/Parse/Api/ParseHeaders.h"
#include "framework/Parse/Api/ParseUrls.h"
#include "framework/Parse/Api/UriEncoding.h"

namespace Parse::Api {

// A client for the REST protocol of a Parse server. Every request carries the application id
// and REST key headers, times out after Timeout seconds, and ends in a result record; server
// and transport failures are error records, only wrong arguments throw. Callback forms run
// as routines on Caller (or detached without one); task forms continue on the main thread.
// A client must outlive the requests it started.
class ParseClient {
public:
    struct ParseResponse {
        std::string Content;
        long StatusCode = 0;
        ParseResponse() = default;
        ParseResponse(std::string content, long statusCode) : Content(std::move(content)), StatusCode(statusCode) {}
    };
    template <class T>
    using Callback = std::function<void(T)>;
    template <class T = void>
    using ParseResult = Models::ParseResult<T>;

    // Throws ArgumentNullError when any text is empty. Becomes Instance().
    ParseClient(std::string_view connection, std::string_view appId, std::string_view restApiKey,
                Engine::Component* caller = nullptr);
    ~ParseClient();
    ParseClient(const ParseClient&) = delete;
    ParseClient& operator=(const ParseClient&) = delete;

    // Always ends with "/".
    const std::string& Connection() const { return connection_; }
    int Timeout() const { return timeout_; }
    Engine::Component* Caller() const { return caller_.Get(); }
    // The most recently constructed client that still exists, or null.
    static ParseClient* Instance();

    Engine::HttpRequest CreateRequest(std::string_view httpMethod, std::string_view resource) const;

    void Execute(Engine::HttpRequest request, Callback<ParseResponse> callback);
    Engine::Task<> SendWebRequest(Engine::HttpRequest request, Callback<ParseResponse> completion);
    Engine::Task<ParseResponse> ExecuteAsync(Engine::HttpRequest request);

    template <class T = void>
    void ExecuteAndValidate(Engine::HttpRequest request, std::type_identity_t<Callback<ParseResult<T>>> callback) {
        Execute(std::move(request), [callback = std::move(callback)](ParseResponse response) {
            auto validated = Validate(response);
            if (!callback) return;
            if constexpr (std::is_void_v<T>)
                callback(std::move(validated));
            else
                callback(ReadTyped<T>(std::move(validated)));
        });
    }
    template <class T = void>
    Engine::Task<ParseResult<T>> ExecuteAndValidateAsync(Engine::HttpRequest request) {
        const ParseResponse response = co_await ExecuteAsync(std::move(request));
        auto validated = Validate(response);
        if constexpr (std::is_void_v<T>)
            co_return validated;
        else
            co_return ReadTyped<T>(std::move(validated));
    }

    // Success is exactly 200 to 202; otherwise the error record of the body, or the
    // unknown-exception record, with the response's status.
    static ParseResult<> Validate(const ParseResponse& response);
    // Reads the text of a validated success as a T.
    template <class T>
    static ParseResult<T> ReadTyped(ParseResult<> validated) {
        ParseResult<T> result;
        result.Content = std::move(validated.Content);
        result.Exception = std::move(validated.Exception);
        if (result.Exception) return result;
        try {
            const JsonNode node = JsonNode::parse(result.Content);
            T value{};
            Converters::JsonReader::Read(node, value);
            result.Result = std::move(value);
        } catch (const std::exception& e) {
            result.Result.reset();
            result.Exception = DeserializationFailed(e.what());
        }
        return result;
    }

    // Stored objects.

    template <class T>
    void CreateObject(std::shared_ptr<T> obj, Callback<ParseResult<T>> callback = {}) {
        if (!obj) throw ArgumentNullError("obj");
        auto request = CreateRequest("POST", ParseUrls::Format(ParseUrls::CLASS, obj->TypeName()));
        Extensions::HttpExtensions::AddParseBody(request, *obj);
        ExecuteAndValidate<Models::Internal::ServerReply>(
            std::move(request), [obj, callback = std::move(callback)](ParseResult<Models::Internal::ServerReply> r) {
                ParseResult<T> result;
                result.Content = std::move(r.Content);
                result.Exception = std::move(r.Exception);
                if (!result.Exception) {
                    ApplyCreated(*obj, *r.Result);
                    result.Result = *obj;
                }
                if (callback) callback(std::move(result));
            });
    }
    Engine::Task<> CreateObjectAsync(Models::ParseObject& obj);

    template <class T>
    void Update(std::shared_ptr<T> obj, Callback<ParseResult<T>> callback = {}) {
        if (!obj || obj->ObjectId.empty()) throw std::invalid_argument("ObjectId is required.");
        auto request =
            CreateRequest("PUT", ParseUrls::Format(ParseUrls::CLASS_OBJECT, obj->TypeName(), obj->ObjectId));
        Extensions::HttpExtensions::AddParseBody(request, *obj);
        ExecuteAndValidate<Models::Internal::ServerReply>(std::move(request),
                                                          UpdatedReply(obj, std::move(callback)));
    }
    Engine::Task<> UpdateAsync(Models::ParseObject& obj);

    template <class T>
    void GetObject(const std::string& objectId, bool includeReferences, Callback<ParseResult<T>> callback) {
        CheckGetObject<T>(objectId);
        GetObjectInternal<T>(ParseUrls::Format(ParseUrls::CLASS_OBJECT, T{}.TypeName(), objectId), includeReferences, {},
                             std::move(callback));
    }
    // The read record, or null on any error.
    template <class T>
    Engine::Task<std::shared_ptr<T>> GetObjectAsync(std::string objectId, bool includeReferences = false) {
        CheckGetObject<T>(objectId);
        co_return co_await GetObjectInternalAsync<T>(ParseUrls::Format(ParseUrls::CLASS_OBJECT, T{}.TypeName(), objectId),
                                                     includeReferences, {});
    }
    // Like GetObjectAsync, but keeps the error record (so a caller can tell a deleted
    // record from an unreachable server).
    template <class T>
    Engine::Task<ParseResult<T>> GetObjectResultAsync(std::string objectId, bool includeReferences = false) {
        CheckGetObject<T>(objectId);
        co_return co_await ExecuteAndValidateAsync<T>(
            BuildGet<T>(ParseUrls::Format(ParseUrls::CLASS_OBJECT, T{}.TypeName(), objectId), includeReferences, {}));
    }

    template <class T>
    void DeleteObject(std::shared_ptr<T> obj, Callback<ParseResult<>> callback = {}) {
        CheckDelete(obj.get());
        ExecuteAndValidate(BuildDelete(*obj), std::move(callback));
    }
    // True exactly when the server deleted it; ObjectId stays as it was.
    Engine::Task<bool> DeleteObjectAsync(Models::ParseObject& obj);

    template <class T>
    void GetObjectInternal(std::string resource, bool includeReferences, std::optional<std::string> sessionToken,
                           Callback<ParseResult<T>> callback) {
        ExecuteAndValidate<T>(BuildGet<T>(std::move(resource), includeReferences, sessionToken), std::move(callback));
    }
    template <class T>
    Engine::Task<std::shared_ptr<T>> GetObjectInternalAsync(std::string resource, bool includeReferences,
                                                            std::optional<std::string> sessionToken) {
        auto result =
            co_await ExecuteAndValidateAsync<T>(BuildGet<T>(std::move(resource), includeReferences, sessionToken));
        if (result.Exception || !result.Result) co_return nullptr;
        co_return std::make_shared<T>(std::move(*result.Result));
    }

    // "include=" and the keys of T's pointer properties joined by ","; empty when it has none.
    template <class T>
    static std::string GetIncludeReferencesParam() {
        std::string keys;
        for (const auto& property : T{}.Properties()) {
            if (!property.IsPointer) continue;
            if (!keys.empty()) keys += ',';
            keys += property.Key();
        }
        return keys.empty() ? std::string() : "include=" + keys;
    }

    // Queries, users, relations, functions, events.

    template <class T>
    void GetObjects(std::optional<JsonNode> where = {}, std::optional<Converters::JsonWriterSettings> settings = {},
                    std::optional<std::string> order = {}, int limit = 100, int skip = 0, bool includeReferences = false,
                    Callback<Models::QueryResult<T>> callback = {}) {
        RejectUserQuery<T>();
        auto request = BuildQueryRequest<T>(ParseUrls::Format(ParseUrls::CLASS, T{}.TypeName()), where, settings, order,
                                            limit, skip, includeReferences);
        ExecuteAndValidate<Models::QueryResult<T>>(
            std::move(request), [callback = std::move(callback)](ParseResult<Models::QueryResult<T>> r) {
                if (callback) callback(ToQueryResult(std::move(r)));
            });
    }
    template <class T>
    Engine::Task<Models::QueryResult<T>> GetObjectsAsync(std::optional<JsonNode> where = {},
                                                         std::optional<Converters::JsonWriterSettings> settings = {},
                                                         std::optional<std::string> order = {}, int limit = 100,
                                                         int skip = 0, bool includeReferences = false) {
        RejectUserQuery<T>();
        auto request = BuildQueryRequest<T>(ParseUrls::Format(ParseUrls::CLASS, T{}.TypeName()), where, settings, order,
                                            limit, skip, includeReferences);
        co_return ToQueryResult(co_await ExecuteAndValidateAsync<Models::QueryResult<T>>(std::move(request)));
    }

    template <class T = Models::ParseUser>
    void GetUsers(std::optional<JsonNode> where = {}, std::optional<std::string> order = {}, int limit = 100,
                  int skip = 0, Callback<Models::QueryResult<T>> callback = {}) {
        auto request = BuildQueryRequest<T>(ParseUrls::USER, where, {}, order, limit, skip, false);
        ExecuteAndValidate<Models::QueryResult<T>>(
            std::move(request), [callback = std::move(callback)](ParseResult<Models::QueryResult<T>> r) {
                if (callback) callback(ToQueryResult(std::move(r)));
            });
    }

    template <class T = Models::ParseUser>
    void GetUser(const std::string& objectId, std::optional<std::string> sessionToken = {},
                 bool includeReferences = false, Callback<ParseResult<T>> callback = {}) {
        if (objectId.empty()) throw ArgumentNullError("objectId");
        GetObjectInternal<T>(ParseUrls::Format(ParseUrls::USER_OBJECT, objectId), includeReferences,
                             std::move(sessionToken), std::move(callback));
    }

    template <class T>
    void SignUp(std::shared_ptr<T> user, Callback<Models::UserResult<T>> callback = {}) {
        CheckCredentials(user.get());
        auto request = CreateRequest("POST", ParseUrls::USER);
        Extensions::HttpExtensions::AddParseBody(request, *user);
        ExecuteAndValidate<Models::Internal::ServerReply>(
            std::move(request), [user, callback = std::move(callback)](ParseResult<Models::Internal::ServerReply> r) {
                Models::UserResult<T> result;
                result.Exception = std::move(r.Exception);
                if (!result.Exception) {
                    ApplyCreated(*user, *r.Result);
                    result.SessionToken = r.Result->SessionToken;
                    result.User = user;
                }
                if (callback) callback(std::move(result));
            });
    }

    // The credentials go in a POST body, never into a URL.
    template <class T>
    void LogIn(std::shared_ptr<T> user, Callback<Models::UserResult<T>> callback = {}) {
        CheckCredentials(user.get());
        auto request = CreateRequest("POST", ParseUrls::LOGIN);
        Extensions::HttpExtensions::AddBody(request, JsonNode{{"username", *user->Username}, {"password", *user->Password}});
        ExecuteAndValidate<T>(std::move(request), [callback = std::move(callback)](ParseResult<T> r) {
            Models::UserResult<T> result;
            result.Exception = r.Exception;
            if (!result.Exception && r.Result) {
                result.User = std::make_shared<T>(std::move(*r.Result));
                auto reply = ReadTyped<Models::Internal::ServerReply>({r.Content, std::nullopt});
                if (reply.Result) result.SessionToken = reply.Result->SessionToken;
            }
            if (callback) callback(std::move(result));
        });
    }

    // A password that is none stays out of the body (it would reach the server as null).
    template <class T>
    void UpdateUser(std::shared_ptr<T> user, const std::string& sessionToken, Callback<ParseResult<T>> callback = {}) {
        CheckUserSession(user.get(), sessionToken);
        auto request = CreateRequest("PUT", ParseUrls::Format(ParseUrls::USER_OBJECT, user->ObjectId));
        JsonNode body = Extensions::HttpExtensions::BuildParseBody(*user);
        if (!user->Password) body.erase("password");
        Extensions::HttpExtensions::AddBody(request, body);
        request.SetHeader(ParseHeaders::SESSION_TOKEN, sessionToken);
        ExecuteAndValidate<Models::Internal::ServerReply>(std::move(request),
                                                          UpdatedReply(user, std::move(callback)));
    }

    template <class T>
    void DeleteUser(std::shared_ptr<T> user, const std::string& sessionToken, Callback<ParseResult<>> callback = {}) {
        CheckUserSession(user.get(), sessionToken);
        auto request = CreateRequest("DELETE", ParseUrls::Format(ParseUrls::USER_OBJECT, user->ObjectId));
        Extensions::HttpExtensions::AddBody(request, std::nullopt);
        request.SetHeader(ParseHeaders::SESSION_TOKEN, sessionToken);
        ExecuteAndValidate(std::move(request), std::move(callback));
    }

    template <class T>
    void AddToRelation(std::shared_ptr<Models::ParseObject> fromObj, const std::string& relationName,
                       const std::vector<std::shared_ptr<Models::ParseObject>>& objects,
                       Callback<ParseResult<>> callback = {}) {
        ExecuteAndValidate(BuildRelation(T{}.TypeName(), fromObj.get(), relationName, objects, "AddRelation"),
                           std::move(callback));
    }
    template <class T>
    void RemoveFromRelation(std::shared_ptr<Models::ParseObject> fromObj, const std::string& relationName,
                            const std::vector<std::shared_ptr<Models::ParseObject>>& objects,
                            Callback<ParseResult<>> callback = {}) {
        ExecuteAndValidate(BuildRelation(T{}.TypeName(), fromObj.get(), relationName, objects, "RemoveRelation"),
                           std::move(callback));
    }

    void CloudFunction(const std::string& name, std::optional<JsonNode> data = {},
                       Callback<ParseResult<std::string>> callback = {});
    void MarkAppOpened(std::optional<Models::DateTime> date = {}, Callback<ParseResult<>> callback = {});

    // "?limit=..&skip=..&count=1", then the percent-encoded where object and order.
    static std::string BuildQuery(const std::optional<JsonNode>& where,
                                  const std::optional<Converters::JsonWriterSettings>& settings,
                                  const std::optional<std::string>& order, int limit, int skip);

private:
    // Completes an update: the server's updatedAt goes into the object, which is the result.
    template <class T>
    static auto UpdatedReply(std::shared_ptr<T> obj, Callback<ParseResult<T>> callback) {
        return [obj = std::move(obj), callback = std::move(callback)](ParseResult<Models::Internal::ServerReply> r) {
            ParseResult<T> result;
            result.Content = std::move(r.Content);
            result.Exception = std::move(r.Exception);
            if (!result.Exception) {
                if (r.Result->UpdatedAt) obj->UpdatedAt = *r.Result->UpdatedAt;
                result.Result = *obj;
            }
            if (callback) callback(std::move(result));
        };
    }

    static Models::ParseException DeserializationFailed(const std::string& message);
    static void ApplyCreated(Models::ParseObject& obj, const Models::Internal::ServerReply& reply);
    static void CheckDelete(const Models::ParseObject* obj);
    static void CheckCredentials(const Models::ParseUser* user);
    static void CheckUserSession(const Models::ParseUser* user, const std::string& sessionToken);
    Engine::HttpRequest BuildDelete(const Models::ParseObject& obj) const;
    Engine::HttpRequest BuildRelation(std::string_view className, const Models::ParseObject* fromObj,
                                      const std::string& relationName,
                                      const std::vector<std::shared_ptr<Models::ParseObject>>& objects,
                                      const char* op) const;

    template <class T>
    static void CheckGetObject(const std::string& objectId) {
        if (objectId.empty()) throw ArgumentNullError("objectId");
        if constexpr (std::is_base_of_v<Models::ParseUser, T>)
            throw std::invalid_argument("Use GetUser() instead of GetObject() to query users.");
    }
    template <class T>
    static void RejectUserQuery() {
        if constexpr (std::is_base_of_v<Models::ParseUser, T>)
            throw std::invalid_argument("Use GetUsers() instead of GetObjects() to query users.");
    }
    template <class T>
    Engine::HttpRequest BuildGet(std::string resource, bool includeReferences,
                                 const std::optional<std::string>& sessionToken) const {
        if (includeReferences) resource += "?" + GetIncludeReferencesParam<T>();
        auto request = CreateRequest("GET", resource);
        Extensions::HttpExtensions::AddBody(request, std::nullopt);
        if (sessionToken && !sessionToken->empty()) request.SetHeader(ParseHeaders::SESSION_TOKEN, *sessionToken);
        return request;
    }
    template <class T>
    Engine::HttpRequest BuildQueryRequest(std::string resource, const std::optional<JsonNode>& where,
                                          const std::optional<Converters::JsonWriterSettings>& settings,
                                          const std::optional<std::string>& order, int limit, int skip,
                                          bool includeReferences) const {
        resource += BuildQuery(where, settings, order, limit, skip);
        if (includeReferences) resource += "&" + GetIncludeReferencesParam<T>();
        auto request = CreateRequest("GET", resource);
        Extensions::HttpExtensions::AddBody(request, std::nullopt);
        return request;
    }
    template <class T>
    static Models::QueryResult<T> ToQueryResult(ParseResult<Models::QueryResult<T>> r) {
        Models::QueryResult<T> result = r.Result ? std::move(*r.Result) : Models::QueryResult<T>{};
        result.Exception = std::move(r.Exception);
        return result;
    }

    std::string connection_;
    int timeout_ = 30;
    Engine::Ref<Engine::Component> caller_;
    std::vector<std::pair<std::string, std::string>> defaultHeaders_;
};

}  // namespace Parse::Api
