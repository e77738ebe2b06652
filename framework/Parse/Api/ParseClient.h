#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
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
#include "framework/Parse/Api/Models/ValueTypes.h"
#include "framework/Parse/Api/ParseHeaders.h"
#include "framework/Parse/Api/ParseUrls.h"
#include "framework/Parse/Api/UriEncoding.h"

namespace Parse::Api {

// A client for the REST protocol of a Parse server. Every request carries the application id
// and REST key headers, times out after Timeout seconds, and ends in a result record; server
// and transport failures are error records, only wrong arguments throw. Task forms continue on
// the main thread; each callback form runs its task form as a routine on Caller (detached
// without one) and hands the result to the callback. Replies larger than INLINE_REPLY_BYTES
// are read off the main thread and delivered at the start of a later frame.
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

    // Replies up to this size are read where they arrive; larger ones by the reply worker.
    static constexpr std::size_t INLINE_REPLY_BYTES = 16u << 10;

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
    // The most recently constructed client that still exists, or null. Whoever owns a client
    // (the connection manager) hands it out itself; this is for code that has no owner to ask.
    static ParseClient* Instance();

    Engine::HttpRequest CreateRequest(std::string_view httpMethod, std::string_view resource) const;

    void Execute(Engine::HttpRequest request, Callback<ParseResponse> callback);
    Engine::Task<> SendWebRequest(Engine::HttpRequest request, Callback<ParseResponse> completion);
    Engine::Task<ParseResponse> ExecuteAsync(Engine::HttpRequest request);

    template <class T = void>
    void ExecuteAndValidate(Engine::HttpRequest request, std::type_identity_t<Callback<ParseResult<T>>> callback);
    template <class T = void>
    Engine::Task<ParseResult<T>> ExecuteAndValidateAsync(Engine::HttpRequest request);

    // Success is exactly 200 to 202; otherwise the error record of the body, or the
    // unknown-exception record, with the response's status.
    static ParseResult<> Validate(const ParseResponse& response);
    // Reads the text of a validated success as a T.
    template <class T>
    static ParseResult<T> ReadTyped(ParseResult<> validated);
    // Validate, then (for a T) ReadTyped: everything a reply means, with no side effects, so
    // it may run off the main thread.
    template <class T = void>
    static ParseResult<T> Interpret(ParseResponse response);

    // Stored objects.

    template <class T>
    void CreateObject(std::shared_ptr<T> obj, Callback<ParseResult<T>> callback = {});
    Engine::Task<> CreateObjectAsync(Models::ParseObject& obj);
    // Like CreateObjectAsync, but keeps the error record (a status of 0 means no answer
    // arrived, so the server may have stored the record all the same).
    Engine::Task<ParseResult<>> CreateObjectResultAsync(Models::ParseObject& obj);

    template <class T>
    void Update(std::shared_ptr<T> obj, Callback<ParseResult<T>> callback = {});
    Engine::Task<> UpdateAsync(Models::ParseObject& obj);

    template <class T>
    void GetObject(const std::string& objectId, bool includeReferences, Callback<ParseResult<T>> callback);
    // The read record, or null on any error.
    template <class T>
    Engine::Task<std::shared_ptr<T>> GetObjectAsync(std::string objectId, bool includeReferences = false);
    // Like GetObjectAsync, but keeps the error record (so a caller can tell a deleted
    // record from an unreachable server).
    template <class T>
    Engine::Task<ParseResult<T>> GetObjectResultAsync(std::string objectId, bool includeReferences = false);

    template <class T>
    void DeleteObject(std::shared_ptr<T> obj, Callback<ParseResult<>> callback = {});
    // True exactly when the server deleted it; ObjectId stays as it was.
    Engine::Task<bool> DeleteObjectAsync(Models::ParseObject& obj);

    template <class T>
    void GetObjectInternal(std::string resource, bool includeReferences, std::optional<std::string> sessionToken,
                           Callback<ParseResult<T>> callback);
    template <class T>
    Engine::Task<std::shared_ptr<T>> GetObjectInternalAsync(std::string resource, bool includeReferences,
                                                            std::optional<std::string> sessionToken);

    // "include=" and the keys of T's pointer properties joined by ","; empty when it has none.
    template <class T>
    static std::string GetIncludeReferencesParam();

    // Queries, users, relations, functions, events.

    template <class T>
    void GetObjects(std::optional<JsonNode> where = {}, std::optional<Converters::JsonWriterSettings> settings = {},
                    std::optional<std::string> order = {}, int limit = 100, int skip = 0,
                    bool includeReferences = false, Callback<Models::QueryResult<T>> callback = {});
    template <class T>
    Engine::Task<Models::QueryResult<T>> GetObjectsAsync(std::optional<JsonNode> where = {},
                                                         std::optional<Converters::JsonWriterSettings> settings = {},
                                                         std::optional<std::string> order = {}, int limit = 100,
                                                         int skip = 0, bool includeReferences = false);

    template <class T = Models::ParseUser>
    void GetUsers(std::optional<JsonNode> where = {}, std::optional<std::string> order = {}, int limit = 100,
                  int skip = 0, Callback<Models::QueryResult<T>> callback = {});
    template <class T = Models::ParseUser>
    void GetUser(const std::string& objectId, std::optional<std::string> sessionToken = {},
                 bool includeReferences = false, Callback<ParseResult<T>> callback = {});

    template <class T>
    void SignUp(std::shared_ptr<T> user, Callback<Models::UserResult<T>> callback = {});
    // The credentials go in a POST body, never into a URL.
    template <class T>
    void LogIn(std::shared_ptr<T> user, Callback<Models::UserResult<T>> callback = {});
    // A password that is none stays out of the body (it would reach the server as null).
    template <class T>
    void UpdateUser(std::shared_ptr<T> user, const std::string& sessionToken, Callback<ParseResult<T>> callback = {});
    template <class T>
    void DeleteUser(std::shared_ptr<T> user, const std::string& sessionToken, Callback<ParseResult<>> callback = {});

    template <class T>
    void AddToRelation(std::shared_ptr<Models::ParseObject> fromObj, const std::string& relationName,
                       const std::vector<std::shared_ptr<Models::ParseObject>>& objects,
                       Callback<ParseResult<>> callback = {});
    template <class T>
    void RemoveFromRelation(std::shared_ptr<Models::ParseObject> fromObj, const std::string& relationName,
                            const std::vector<std::shared_ptr<Models::ParseObject>>& objects,
                            Callback<ParseResult<>> callback = {});

    void CloudFunction(const std::string& name, std::optional<JsonNode> data = {},
                       Callback<ParseResult<std::string>> callback = {});
    void MarkAppOpened(std::optional<Models::DateTime> date = {}, Callback<ParseResult<>> callback = {});

    // "?limit=..&skip=..&count=1", then the percent-encoded where object and order.
    static std::string BuildQuery(const std::optional<JsonNode>& where,
                                  const std::optional<Converters::JsonWriterSettings>& settings,
                                  const std::optional<std::string>& order, int limit, int skip);

private:
    // Interpret without the text in the result.
    template <class T>
    static ParseResult<T> ReadReply(std::string_view content, long statusCode);
    // Validation alone: none for a success, else the error record.
    static std::optional<Models::ParseException> ErrorOf(std::string_view content, long statusCode);
    // The typed read of a success's text into result (or its deserialization error).
    template <class T>
    static void ReadInto(std::string_view content, ParseResult<T>& result);
    // The content and error record of one result in a result of another type.
    template <class T, class U>
    static ParseResult<T> HandOver(ParseResult<U>&& from);
    // Runs a task form as the routine of a callback form: on Caller, or detached.
    template <class R>
    void Forward(Engine::Task<R> task, Callback<R> callback);
    template <class R>
    static Engine::Task<> Deliver(Engine::Task<R> task, Callback<R> callback);
    void Start(Engine::Task<> routine);

    // The typed task bodies behind callback forms that have no public task form.
    template <class T>
    Engine::Task<ParseResult<T>> CreateTypedAsync(std::shared_ptr<T> obj);
    template <class T>
    Engine::Task<ParseResult<T>> UpdateTypedAsync(std::shared_ptr<T> obj, Engine::HttpRequest request);
    template <class T>
    Engine::Task<Models::QueryResult<T>> QueryAsync(Engine::HttpRequest request);
    template <class T>
    Engine::Task<Models::UserResult<T>> SignUpAsync(std::shared_ptr<T> user, Engine::HttpRequest request);
    template <class T>
    Engine::Task<Models::UserResult<T>> LogInAsync(Engine::HttpRequest request);
    Engine::Task<ParseResult<std::string>> CloudFunctionAsync(Engine::HttpRequest request);

    // A request's validated ServerReply, and the update's updatedAt applied to obj.
    Engine::Task<ParseResult<Models::Internal::ServerReply>> UpdateResultAsync(Models::ParseObject& obj,
                                                                               Engine::HttpRequest request);

    static Models::ParseException DeserializationFailed(const std::string& message);
    static void ApplyCreated(Models::ParseObject& obj, const Models::Internal::ServerReply& reply);
    static void CheckUpdate(const Models::ParseObject* obj);
    static void CheckDelete(const Models::ParseObject* obj);
    static void CheckCredentials(const Models::ParseUser* user);
    static void CheckUserSession(const Models::ParseUser* user, const std::string& sessionToken);
    template <class T>
    static void CheckGetObject(const std::string& objectId);
    template <class T>
    static void RejectUserQuery();

    Engine::HttpRequest BuildCreate(const Models::ParseObject& obj, std::string_view resource) const;
    Engine::HttpRequest BuildUpdate(const Models::ParseObject& obj) const;
    Engine::HttpRequest BuildDelete(const Models::ParseObject& obj) const;
    Engine::HttpRequest BuildLogIn(const Models::ParseUser& user) const;
    Engine::HttpRequest BuildUserUpdate(const Models::ParseUser& user, const std::string& sessionToken) const;
    Engine::HttpRequest BuildUserDelete(const Models::ParseUser& user, const std::string& sessionToken) const;
    Engine::HttpRequest BuildRelation(std::string_view className, const Models::ParseObject* fromObj,
                                      const std::string& relationName,
                                      const std::vector<std::shared_ptr<Models::ParseObject>>& objects,
                                      const char* op) const;
    // A GET of a ready resource text (with any include text), with the session token when given.
    Engine::HttpRequest BuildGet(std::string resource, const std::optional<std::string>& sessionToken) const;
    Engine::HttpRequest BuildQueryRequest(std::string resource, const std::optional<JsonNode>& where,
                                          const std::optional<Converters::JsonWriterSettings>& settings,
                                          const std::optional<std::string>& order, int limit, int skip,
                                          const std::string& include) const;  // "&include=..." or empty

    std::string connection_;
    int timeout_ = 30;
    Engine::Ref<Engine::Component> caller_;
    std::vector<std::pair<std::string, std::string>> defaultHeaders_;
};

}  // namespace Parse::Api

#include "framework/Parse/Api/ParseClient.inl"
