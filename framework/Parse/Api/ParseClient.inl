// Template bodies of ParseClient; included by ParseClient.h only.
#pragma once
#include <exception>
#include <stdexcept>

#include "framework/Parse/Api/ArgumentNullError.h"
#include "framework/Parse/Api/Converters/JsonReader.h"
#include "framework/Parse/Api/Converters/ReplyJson.h"
#include "framework/Parse/Api/ParseUrls.h"
#include "framework/Parse/Helpers/ReplyWorker.h"

namespace Parse::Api {

// Reading and validation.

template <class T>
void ParseClient::ExecuteAndValidate(Engine::HttpRequest request,
                                     std::type_identity_t<Callback<ParseResult<T>>> callback) {
    Forward(ExecuteAndValidateAsync<T>(std::move(request)), std::move(callback));
}

template <class T>
Engine::Task<ParseClient::ParseResult<T>> ParseClient::ExecuteAndValidateAsync(Engine::HttpRequest request) {
    ParseResponse response = co_await ExecuteAsync(std::move(request));
    if (response.Content.size() <= INLINE_REPLY_BYTES) co_return Interpret<T>(std::move(response));
    // The worker reads the text in place and leaves it alone; the text stays with this thread,
    // which allocated it (freeing it elsewhere costs more than the read saves), and joins the
    // result once it is delivered.
    auto shared = std::make_shared<ParseResponse>(std::move(response));
    std::function<ParseResult<T>()> read = [shared] { return ReadReply<T>(shared->Content, shared->StatusCode); };
    ParseResult<T> result = co_await KorVane::Parse::Helpers::ReplyWorker::Current().Run(std::move(read));
    result.Content = std::move(shared->Content);
    co_return result;
}

template <class T>
ParseClient::ParseResult<T> ParseClient::Interpret(ParseResponse response) {
    ParseResult<T> result = ReadReply<T>(response.Content, response.StatusCode);
    result.Content = std::move(response.Content);
    return result;
}

template <class T>
ParseClient::ParseResult<T> ParseClient::ReadReply(std::string_view content, long statusCode) {
    ParseResult<T> result;
    result.Exception = ErrorOf(content, statusCode);
    if constexpr (!std::is_void_v<T>)
        if (!result.Exception) ReadInto(content, result);
    return result;
}

template <class T>
ParseClient::ParseResult<T> ParseClient::ReadTyped(ParseResult<> validated) {
    ParseResult<T> result = HandOver<T>(std::move(validated));
    if (!result.Exception) ReadInto(result.Content, result);
    return result;
}

template <class T>
void ParseClient::ReadInto(std::string_view content, ParseResult<T>& result) {
    try {
        const ReplyNode node = Converters::ReplyJson::Parse(content);
        T value{};
        Converters::JsonReader::Read(node, value);
        result.Result = std::move(value);
    } catch (const std::exception& e) {
        result.Result.reset();
        result.Exception = DeserializationFailed(e.what());
    }
}

template <class T, class U>
ParseClient::ParseResult<T> ParseClient::HandOver(ParseResult<U>&& from) {
    ParseResult<T> to;
    to.Content = std::move(from.Content);
    to.Exception = std::move(from.Exception);
    return to;
}

template <class R>
void ParseClient::Forward(Engine::Task<R> task, Callback<R> callback) {
    Start(Deliver(std::move(task), std::move(callback)));
}

template <class R>
Engine::Task<> ParseClient::Deliver(Engine::Task<R> task, Callback<R> callback) {
    R result = co_await std::move(task);
    if (callback) callback(std::move(result));
}

// Stored objects.

template <class T>
void ParseClient::CreateObject(std::shared_ptr<T> obj, Callback<ParseResult<T>> callback) {
    if (!obj) throw ArgumentNullError("obj");
    Forward(CreateTypedAsync(std::move(obj)), std::move(callback));
}

template <class T>
Engine::Task<ParseClient::ParseResult<T>> ParseClient::CreateTypedAsync(std::shared_ptr<T> obj) {
    auto created = co_await CreateObjectResultAsync(*obj);
    ParseResult<T> result = HandOver<T>(std::move(created));
    if (!result.Exception) result.Result = *obj;
    co_return result;
}

template <class T>
void ParseClient::Update(std::shared_ptr<T> obj, Callback<ParseResult<T>> callback) {
    CheckUpdate(obj.get());
    auto request = BuildUpdate(*obj);
    Forward(UpdateTypedAsync(std::move(obj), std::move(request)), std::move(callback));
}

template <class T>
Engine::Task<ParseClient::ParseResult<T>> ParseClient::UpdateTypedAsync(std::shared_ptr<T> obj,
                                                                        Engine::HttpRequest request) {
    auto updated = co_await UpdateResultAsync(*obj, std::move(request));
    ParseResult<T> result = HandOver<T>(std::move(updated));
    if (!result.Exception) result.Result = *obj;
    co_return result;
}

template <class T>
void ParseClient::GetObject(const std::string& objectId, bool includeReferences, Callback<ParseResult<T>> callback) {
    CheckGetObject<T>(objectId);
    GetObjectInternal<T>(ParseUrls::Format(ParseUrls::CLASS_OBJECT, T{}.TypeName(), objectId), includeReferences, {},
                         std::move(callback));
}

template <class T>
Engine::Task<std::shared_ptr<T>> ParseClient::GetObjectAsync(std::string objectId, bool includeReferences) {
    CheckGetObject<T>(objectId);
    std::string resource = ParseUrls::Format(ParseUrls::CLASS_OBJECT, T{}.TypeName(), objectId);
    co_return co_await GetObjectInternalAsync<T>(std::move(resource), includeReferences, {});
}

template <class T>
Engine::Task<ParseClient::ParseResult<T>> ParseClient::GetObjectResultAsync(std::string objectId,
                                                                            bool includeReferences) {
    CheckGetObject<T>(objectId);
    // Built before the co_await: GCC 12 mishandles temporaries inside a co_await operand.
    std::string resource = ParseUrls::Format(ParseUrls::CLASS_OBJECT, T{}.TypeName(), objectId);
    if (includeReferences) resource += "?" + GetIncludeReferencesParam<T>();
    auto request = BuildGet(std::move(resource), {});
    co_return co_await ExecuteAndValidateAsync<T>(std::move(request));
}

template <class T>
void ParseClient::DeleteObject(std::shared_ptr<T> obj, Callback<ParseResult<>> callback) {
    CheckDelete(obj.get());
    ExecuteAndValidate(BuildDelete(*obj), std::move(callback));
}

template <class T>
void ParseClient::GetObjectInternal(std::string resource, bool includeReferences,
                                    std::optional<std::string> sessionToken, Callback<ParseResult<T>> callback) {
    if (includeReferences) resource += "?" + GetIncludeReferencesParam<T>();
    ExecuteAndValidate<T>(BuildGet(std::move(resource), sessionToken), std::move(callback));
}

template <class T>
Engine::Task<std::shared_ptr<T>> ParseClient::GetObjectInternalAsync(std::string resource, bool includeReferences,
                                                                     std::optional<std::string> sessionToken) {
    if (includeReferences) resource += "?" + GetIncludeReferencesParam<T>();
    auto request = BuildGet(std::move(resource), sessionToken);
    auto result = co_await ExecuteAndValidateAsync<T>(std::move(request));
    if (result.Exception || !result.Result) co_return nullptr;
    co_return std::make_shared<T>(std::move(*result.Result));
}

template <class T>
std::string ParseClient::GetIncludeReferencesParam() {
    std::string keys;
    for (const auto& property : T{}.Properties()) {
        if (!property.IsPointer) continue;
        if (!keys.empty()) keys += ',';
        keys += property.Key();
    }
    return keys.empty() ? std::string() : "include=" + keys;
}

// Queries, users, relations.

template <class T>
void ParseClient::GetObjects(std::optional<JsonNode> where, std::optional<Converters::JsonWriterSettings> settings,
                             std::optional<std::string> order, int limit, int skip, bool includeReferences,
                             Callback<Models::QueryResult<T>> callback) {
    RejectUserQuery<T>();
    Forward(GetObjectsAsync<T>(std::move(where), std::move(settings), std::move(order), limit, skip, includeReferences),
            std::move(callback));
}

template <class T>
Engine::Task<Models::QueryResult<T>> ParseClient::GetObjectsAsync(
    std::optional<JsonNode> where, std::optional<Converters::JsonWriterSettings> settings,
    std::optional<std::string> order, int limit, int skip, bool includeReferences) {
    RejectUserQuery<T>();
    const std::string include = includeReferences ? "&" + GetIncludeReferencesParam<T>() : std::string();
    auto request = BuildQueryRequest(ParseUrls::Format(ParseUrls::CLASS, T{}.TypeName()), where, settings, order, limit,
                                     skip, include);
    co_return co_await QueryAsync<T>(std::move(request));
}

template <class T>
Engine::Task<Models::QueryResult<T>> ParseClient::QueryAsync(Engine::HttpRequest request) {
    auto r = co_await ExecuteAndValidateAsync<Models::QueryResult<T>>(std::move(request));
    Models::QueryResult<T> result = r.Result ? std::move(*r.Result) : Models::QueryResult<T>{};
    result.Exception = std::move(r.Exception);
    co_return result;
}

template <class T>
void ParseClient::GetUsers(std::optional<JsonNode> where, std::optional<std::string> order, int limit, int skip,
                           Callback<Models::QueryResult<T>> callback) {
    Forward(QueryAsync<T>(BuildQueryRequest(ParseUrls::USER, where, {}, order, limit, skip, {})), std::move(callback));
}

template <class T>
void ParseClient::GetUser(const std::string& objectId, std::optional<std::string> sessionToken, bool includeReferences,
                          Callback<ParseResult<T>> callback) {
    if (objectId.empty()) throw ArgumentNullError("objectId");
    GetObjectInternal<T>(ParseUrls::Format(ParseUrls::USER_OBJECT, objectId), includeReferences,
                         std::move(sessionToken), std::move(callback));
}

template <class T>
void ParseClient::SignUp(std::shared_ptr<T> user, Callback<Models::UserResult<T>> callback) {
    CheckCredentials(user.get());
    auto request = BuildCreate(*user, ParseUrls::USER);
    Forward(SignUpAsync(std::move(user), std::move(request)), std::move(callback));
}

template <class T>
Engine::Task<Models::UserResult<T>> ParseClient::SignUpAsync(std::shared_ptr<T> user, Engine::HttpRequest request) {
    auto r = co_await ExecuteAndValidateAsync<Models::Internal::ServerReply>(std::move(request));
    Models::UserResult<T> result;
    result.Exception = std::move(r.Exception);
    if (!result.Exception) {
        ApplyCreated(*user, *r.Result);
        result.SessionToken = r.Result->SessionToken;
        result.User = std::move(user);
    }
    co_return result;
}

template <class T>
void ParseClient::LogIn(std::shared_ptr<T> user, Callback<Models::UserResult<T>> callback) {
    CheckCredentials(user.get());
    Forward(LogInAsync<T>(BuildLogIn(*user)), std::move(callback));
}

template <class T>
Engine::Task<Models::UserResult<T>> ParseClient::LogInAsync(Engine::HttpRequest request) {
    auto r = co_await ExecuteAndValidateAsync<T>(std::move(request));
    Models::UserResult<T> result;
    result.Exception = r.Exception;
    if (!result.Exception && r.Result) {
        result.User = std::make_shared<T>(std::move(*r.Result));
        auto reply = ReadTyped<Models::Internal::ServerReply>({r.Content, std::nullopt});
        if (reply.Result) result.SessionToken = reply.Result->SessionToken;
    }
    co_return result;
}

template <class T>
void ParseClient::UpdateUser(std::shared_ptr<T> user, const std::string& sessionToken,
                             Callback<ParseResult<T>> callback) {
    CheckUserSession(user.get(), sessionToken);
    auto request = BuildUserUpdate(*user, sessionToken);
    Forward(UpdateTypedAsync(std::move(user), std::move(request)), std::move(callback));
}

template <class T>
void ParseClient::DeleteUser(std::shared_ptr<T> user, const std::string& sessionToken,
                             Callback<ParseResult<>> callback) {
    CheckUserSession(user.get(), sessionToken);
    ExecuteAndValidate(BuildUserDelete(*user, sessionToken), std::move(callback));
}

template <class T>
void ParseClient::AddToRelation(std::shared_ptr<Models::ParseObject> fromObj, const std::string& relationName,
                                const std::vector<std::shared_ptr<Models::ParseObject>>& objects,
                                Callback<ParseResult<>> callback) {
    ExecuteAndValidate(BuildRelation(T{}.TypeName(), fromObj.get(), relationName, objects, "AddRelation"),
                       std::move(callback));
}

template <class T>
void ParseClient::RemoveFromRelation(std::shared_ptr<Models::ParseObject> fromObj, const std::string& relationName,
                                     const std::vector<std::shared_ptr<Models::ParseObject>>& objects,
                                     Callback<ParseResult<>> callback) {
    ExecuteAndValidate(BuildRelation(T{}.TypeName(), fromObj.get(), relationName, objects, "RemoveRelation"),
                       std::move(callback));
}

// Argument checks.

template <class T>
void ParseClient::CheckGetObject(const std::string& objectId) {
    if (objectId.empty()) throw ArgumentNullError("objectId");
    if constexpr (std::is_base_of_v<Models::ParseUser, T>)
        throw std::invalid_argument("Use GetUser() instead of GetObject() to query users.");
}

template <class T>
void ParseClient::RejectUserQuery() {
    if constexpr (std::is_base_of_v<Models::ParseUser, T>)
        throw std::invalid_argument("Use GetUsers() instead of GetObjects() to query users.");
}

}  // namespace Parse::Api
