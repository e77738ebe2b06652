/*
 * Builds the HTTP requests of a Parse client, sends them and turns the replies into results. The
 * request builders start from CreateRequest, which joins base URL and resource and sets the
 * default headers, then add a body and, for some calls, a session token. ExecuteAsync sends the
 * request, and ErrorOf decides from status and body whether the reply is a success or an error
 * record. The Check methods belong before the builders for updates, deletes and logins, which read
 * ids and credentials untested.
 */
#include "framework/Parse/Api/ParseClient.h"

#include "engine/core/World.h"
#include "engine/net/HttpClient.h"
#include "framework/Parse/Api/Converters/JsonWriter.h"
#include "framework/Parse/Api/Extensions/HttpExtensions.h"
#include "framework/Parse/Api/Models/Internal/ParseDate.h"
#include "framework/Parse/Api/Models/Internal/ParsePointer.h"
#include "framework/Parse/Api/ParseHeaders.h"
#include "framework/Parse/Api/UriEncoding.h"

namespace Parse::Api {

using Models::ParseException;
using Models::ParseObject;

namespace {
ParseClient*& CurrentInstance() {
    static ParseClient* instance = nullptr;
    return instance;
}

// Removes null members from objects at any depth. Null array items stay, because the recursive
// call does nothing on a null, and so do objects left empty: {"a":null,"b":{"c":null},"d":[null]}
// becomes {"b":{},"d":[null]}.
void DropNulls(JsonNode& node) {
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end();) {
            if (it->is_null()) {
                // erase returns the iterator after the removed member, so advancing here as well
                // would skip a member.
                it = node.erase(it);
            } else {
                DropNulls(*it);
                ++it;
            }
        }
    } else if (node.is_array()) {
        for (auto& item : node) DropNulls(item);
    }
}
}  // namespace

ParseClient::ParseClient(std::string_view connection, std::string_view appId, std::string_view restApiKey,
                         Engine::Component* caller) {
    // These checks come before CurrentInstance() is set, so a refused construction leaves
    // Instance() as it was.
    if (connection.empty()) throw ArgumentNullError("connection");
    if (appId.empty()) throw ArgumentNullError("appId");
    if (restApiKey.empty()) throw ArgumentNullError("restApiKey");
    connection_ = connection;
    // Resources such as "classes/{0}" have no leading slash, so the base must end in one:
    // "host/api" becomes "host/api/". The empty check above is what makes back() valid.
    if (connection_.back() != '/') connection_ += '/';
    defaultHeaders_.emplace_back(ParseHeaders::APP_ID, appId);
    defaultHeaders_.emplace_back(ParseHeaders::REST_API_KEY, restApiKey);
    timeout_ = 30;
    caller_ = caller;
    CurrentInstance() = this;
}

ParseClient::~ParseClient() {
    // An older client destroyed after a newer one was built must not clear the newer one's entry.
    if (CurrentInstance() == this) CurrentInstance() = nullptr;
}

ParseClient* ParseClient::Instance() { return CurrentInstance(); }

Engine::HttpRequest ParseClient::CreateRequest(std::string_view httpMethod, std::string_view resource) const {
    Engine::HttpRequest request;
    request.Method = httpMethod;
    request.Url = connection_ + std::string(resource);
    for (const auto& [name, value] : defaultHeaders_) request.SetHeader(name, value);
    return request;
}

void ParseClient::Start(Engine::Task<> routine) {
    if (caller_)
        caller_->StartRoutine(std::move(routine));
    else
        Engine::Launch(std::move(routine));
}

void ParseClient::Execute(Engine::HttpRequest request, Callback<ParseResponse> callback) {
    // Request and callback move into by-value coroutine parameters, so they survive a suspension
    // after Execute has returned.
    Start(SendWebRequest(std::move(request), std::move(callback)));
}

Engine::Task<> ParseClient::SendWebRequest(Engine::HttpRequest request, Callback<ParseResponse> completion) {
    ParseResponse response = co_await ExecuteAsync(std::move(request));
    if (completion) completion(std::move(response));
}

Engine::Task<ParseClient::ParseResponse> ParseClient::ExecuteAsync(Engine::HttpRequest request) {
    // Set at sending time, so requests not made by CreateRequest get the same limits; values
    // already on the request are overwritten.
    request.TimeoutSeconds = timeout_;
    request.MaxResponseBytes = Converters::ReplyJson::MAX_REPLY_BYTES;
    Engine::HttpResponse response =
        co_await Engine::World::Current().System<Engine::HttpClient>().SendAsync(std::move(request));
    co_return ParseResponse(std::move(response.Body), response.StatusCode);
}

ParseClient::ParseResult<> ParseClient::Validate(const ParseResponse& response) {
    ParseResult<> result;
    result.Content = response.Content;
    result.Exception = ErrorOf(response.Content, response.StatusCode);
    return result;
}

// An unreadable body ends in the fallback record, not in a throw. A 404 with a readable error body
// gives that record with StatusCode 404; a 502 with an HTML page gives the fallback text with
// StatusCode 502.
std::optional<ParseException> ParseClient::ErrorOf(std::string_view content, long statusCode) {
    if (statusCode >= 200 && statusCode <= 202) return std::nullopt;
    std::optional<ParseException> error;
    try {
        const ReplyNode node = Converters::ReplyJson::Parse(content);
        if (!node.is_null()) {
            // Filled as a local first: if Read throws halfway, error is still empty and the
            // fallback applies instead of a partly read record.
            ParseException read;
            Converters::JsonReader::Read(node, read);
            error = std::move(read);
        }
    } catch (const std::exception&) {}
    if (!error) error = ParseException{0, "Parse API failed with unknown exception", 0};
    error->StatusCode = statusCode;
    return error;
}

ParseException ParseClient::DeserializationFailed(const std::string& message) {
    return ParseException{0, "Parse API succeeded, but deserialization failed. " + message, 0};
}

// The creation time also serves as the first update time; without one, both dates keep their
// values. ObjectId is taken either way.
void ParseClient::ApplyCreated(ParseObject& obj, const Models::Internal::ServerReply& reply) {
    if (reply.CreatedAt) {
        obj.CreatedAt = *reply.CreatedAt;
        obj.UpdatedAt = *reply.CreatedAt;
    }
    obj.ObjectId = reply.ObjectId;
}

Engine::HttpRequest ParseClient::BuildCreate(const ParseObject& obj, std::string_view resource) const {
    auto request = CreateRequest("POST", resource);
    Extensions::HttpExtensions::AddParseBody(request, obj);
    return request;
}

// obj is held by reference across the await and written afterwards, so the caller must keep it
// alive until the task ends. On an error it is left unchanged.
Engine::Task<ParseClient::ParseResult<>> ParseClient::CreateObjectResultAsync(ParseObject& obj) {
    auto request = BuildCreate(obj, ParseUrls::Format(ParseUrls::CLASS, obj.TypeName()));
    auto result = co_await ExecuteAndValidateAsync<Models::Internal::ServerReply>(std::move(request));
    if (!result.Exception) ApplyCreated(obj, *result.Result);
    co_return HandOver<void>(std::move(result));
}

Engine::Task<> ParseClient::CreateObjectAsync(ParseObject& obj) { co_await CreateObjectResultAsync(obj); }

// Takes a pointer so that one check covers null and a missing id. An empty id would turn
// "classes/{0}/{1}" into a path that ends after the class, such as "classes/Score/".
void ParseClient::CheckUpdate(const ParseObject* obj) {
    if (!obj || obj->ObjectId.empty()) throw std::invalid_argument("ObjectId is required.");
}

Engine::HttpRequest ParseClient::BuildUpdate(const ParseObject& obj) const {
    auto request = CreateRequest("PUT", ParseUrls::Format(ParseUrls::CLASS_OBJECT, obj.TypeName(), obj.ObjectId));
    Extensions::HttpExtensions::AddParseBody(request, obj);
    return request;
}

// The request was built beforehand, so changes made to obj while it is in flight are not sent. obj
// must outlive the task, and its UpdatedAt changes only when a successful reply carries one.
Engine::Task<ParseClient::ParseResult<Models::Internal::ServerReply>> ParseClient::UpdateResultAsync(
    ParseObject& obj, Engine::HttpRequest request) {
    auto result = co_await ExecuteAndValidateAsync<Models::Internal::ServerReply>(std::move(request));
    if (!result.Exception && result.Result->UpdatedAt) obj.UpdatedAt = *result.Result->UpdatedAt;
    co_return result;
}

Engine::Task<> ParseClient::UpdateAsync(ParseObject& obj) {
    CheckUpdate(&obj);
    auto request = BuildUpdate(obj);
    co_await UpdateResultAsync(obj, std::move(request));
}

void ParseClient::CheckDelete(const ParseObject* obj) {
    if (!obj || obj->ObjectId.empty()) throw std::invalid_argument("ObjectId is required.");
    // The cast also matches types derived from ParseUser. Users have their own path, "users/{0}",
    // and BuildUserDelete sends a session token with it.
    if (dynamic_cast<const Models::ParseUser*>(obj))
        throw std::invalid_argument("Use DeleteUser() instead of DeleteObject() to delete users.");
}

Engine::HttpRequest ParseClient::BuildDelete(const ParseObject& obj) const {
    auto request = CreateRequest("DELETE", ParseUrls::Format(ParseUrls::CLASS_OBJECT, obj.TypeName(), obj.ObjectId));
    Extensions::HttpExtensions::AddBody(request, std::nullopt);
    return request;
}

Engine::Task<bool> ParseClient::DeleteObjectAsync(ParseObject& obj) {
    CheckDelete(&obj);
    auto request = BuildDelete(obj);
    auto result = co_await ExecuteAndValidateAsync(std::move(request));
    co_return !result.Exception;
}

Engine::HttpRequest ParseClient::BuildGet(std::string resource, const std::optional<std::string>& sessionToken) const {
    auto request = CreateRequest("GET", resource);
    Extensions::HttpExtensions::AddBody(request, std::nullopt);
    // An empty token counts as none, so no blank session header goes out.
    if (sessionToken && !sessionToken->empty()) request.SetHeader(ParseHeaders::SESSION_TOKEN, *sessionToken);
    return request;
}

Engine::HttpRequest ParseClient::BuildQueryRequest(std::string resource, const std::optional<JsonNode>& where,
                                                   const std::optional<Converters::JsonWriterSettings>& settings,
                                                   const std::optional<std::string>& order, int limit, int skip,
                                                   const std::string& include) const {
    resource += BuildQuery(where, settings, order, limit, skip);
    // include can be appended as it is because BuildQuery has already opened the query with "?":
    // "classes/Score" becomes "classes/Score?limit=100&skip=0&count=1&include=owner".
    resource += include;
    auto request = CreateRequest("GET", resource);
    Extensions::HttpExtensions::AddBody(request, std::nullopt);
    return request;
}

// BuildLogIn dereferences both fields without a test, so this has to pass first.
void ParseClient::CheckCredentials(const Models::ParseUser* user) {
    if (!user || !user->Username || user->Username->empty() || !user->Password || user->Password->empty())
        throw std::invalid_argument("username and password are required.");
}

void ParseClient::CheckUserSession(const Models::ParseUser* user, const std::string& sessionToken) {
    if (!user || user->ObjectId.empty() || sessionToken.empty())
        throw std::invalid_argument("ObjectId and SessionToken are required.");
}

Engine::HttpRequest ParseClient::BuildLogIn(const Models::ParseUser& user) const {
    auto request = CreateRequest("POST", ParseUrls::LOGIN);
    Extensions::HttpExtensions::AddBody(request, JsonNode{{"username", *user.Username}, {"password", *user.Password}});
    return request;
}

Engine::HttpRequest ParseClient::BuildUserUpdate(const Models::ParseUser& user, const std::string& sessionToken) const {
    auto request = CreateRequest("PUT", ParseUrls::Format(ParseUrls::USER_OBJECT, user.ObjectId));
    JsonNode body = Extensions::HttpExtensions::BuildParseBody(user);
    // Only an absent password is removed; one that is set but empty is not.
    if (!user.Password) body.erase("password");
    Extensions::HttpExtensions::AddBody(request, body);
    request.SetHeader(ParseHeaders::SESSION_TOKEN, sessionToken);
    return request;
}

Engine::HttpRequest ParseClient::BuildUserDelete(const Models::ParseUser& user, const std::string& sessionToken) const {
    auto request = CreateRequest("DELETE", ParseUrls::Format(ParseUrls::USER_OBJECT, user.ObjectId));
    Extensions::HttpExtensions::AddBody(request, std::nullopt);
    request.SetHeader(ParseHeaders::SESSION_TOKEN, sessionToken);
    return request;
}

// Sends the change as an update of fromObj that names a single field. For relationName "likes" and
// two objects the body is {"likes":{"__op":op,"objects":[p1,p2]}}, each item being a pointer
// record and not the full object. An empty list still sends an empty array.
Engine::HttpRequest ParseClient::BuildRelation(std::string_view className, const ParseObject* fromObj,
                                               const std::string& relationName,
                                               const std::vector<std::shared_ptr<ParseObject>>& objects,
                                               const char* op) const {
    if (!fromObj) throw ArgumentNullError("fromObj");
    JsonNode pointers = JsonNode::array();
    for (const auto& obj : objects)
        pointers.push_back(Converters::JsonWriter::ToNode(Models::Internal::ParsePointer(obj.get())));
    JsonNode body = JsonNode::object();
    body[relationName] = JsonNode{{"__op", op}, {"objects", std::move(pointers)}};
    auto request = CreateRequest("PUT", ParseUrls::Format(ParseUrls::CLASS_OBJECT, className, fromObj->ObjectId));
    Extensions::HttpExtensions::AddBody(request, body);
    return request;
}

void ParseClient::CloudFunction(const std::string& name, std::optional<JsonNode> data,
                                Callback<ParseResult<std::string>> callback) {
    auto request = CreateRequest("POST", ParseUrls::Format(ParseUrls::FUNCTION, name));
    // Without data the body is an empty object. The name was encoded as one path segment above, so
    // "a/b" posts to "functions/a%2Fb".
    Extensions::HttpExtensions::AddBody(request, data ? *data : JsonNode::object());
    Forward(CloudFunctionAsync(std::move(request)), std::move(callback));
}

Engine::Task<ParseClient::ParseResult<std::string>> ParseClient::CloudFunctionAsync(Engine::HttpRequest request) {
    auto r = co_await ExecuteAndValidateAsync<Models::Internal::ServerReply>(std::move(request));
    // HandOver takes the content and error record; it has to leave r.Result alone, because the
    // next line still reads it.
    auto result = HandOver<std::string>(std::move(r));
    if (!result.Exception && r.Result) result.Result = r.Result->Result;
    co_return result;
}

void ParseClient::MarkAppOpened(std::optional<Models::DateTime> date, Callback<ParseResult<>> callback) {
    auto request = CreateRequest("POST", ParseUrls::APP_OPENED);
    JsonNode body = JsonNode::object();
    // Without a date the body stays {}, with no "at" member.
    if (date) body["at"] = Converters::JsonWriter::ToNode(Models::Internal::ParseDate(*date));
    Extensions::HttpExtensions::AddBody(request, body);
    ExecuteAndValidate(std::move(request), std::move(callback));
}

// Limit 10 and skip 20 give "?limit=10&skip=20&count=1"; an order of "a,b" then adds
// "&order=a%2Cb". Escaping where and order keeps a "&" or "=" inside them from starting another
// parameter.
std::string ParseClient::BuildQuery(const std::optional<JsonNode>& where,
                                    const std::optional<Converters::JsonWriterSettings>& settings,
                                    const std::optional<std::string>& order, int limit, int skip) {
    std::string query = "?limit=" + std::to_string(limit) + "&skip=" + std::to_string(skip) + "&count=1";
    if (where) {
        // DropNulls edits in place and where is const, so it works on a copy. Nulls go only when
        // the settings say Ignore; otherwise they stay part of the condition.
        JsonNode written = *where;
        if (settings && settings->NullValues == Converters::NullValueHandling::Ignore) DropNulls(written);
        query += "&where=" + UriEncoding::EscapeDataString(Extensions::HttpExtensions::Dump(written));
    }
    if (order) query += "&order=" + UriEncoding::EscapeDataString(*order);
    return query;
}

}  // namespace Parse::Api
