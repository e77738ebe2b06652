#include "framework/Parse/Api/ParseClient.h"

#include "engine/core/World.h"
#include "engine/net/HttpClient.h"

namespace Parse::Api {

using Models::ParseException;
using Models::ParseObject;

namespace {
ParseClient*& CurrentInstance() {
    static ParseClient* instance = nullptr;
    return instance;
}

void DropNulls(JsonNode& node) {
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end();) {
            if (it->is_null()) {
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
    if (connection.empty()) throw ArgumentNullError("connection");
    if (appId.empty()) throw ArgumentNullError("appId");
    if (restApiKey.empty()) throw ArgumentNullError("restApiKey");
    connection_ = connection;
    if (connection_.back() != '/') connection_ += '/';
    defaultHeaders_.emplace_back(ParseHeaders::APP_ID, appId);
    defaultHeaders_.emplace_back(ParseHeaders::REST_API_KEY, restApiKey);
    timeout_ = 30;
    caller_ = caller;
    CurrentInstance() = this;
}

ParseClient::~ParseClient() {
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

void ParseClient::Execute(Engine::HttpRequest request, Callback<ParseResponse> callback) {
    auto routine = SendWebRequest(std::move(request), std::move(callback));
    if (caller_)
        caller_->StartRoutine(std::move(routine));
    else
        Engine::Launch(std::move(routine));
}

Engine::Task<> ParseClient::SendWebRequest(Engine::HttpRequest request, Callback<ParseResponse> completion) {
    request.TimeoutSeconds = timeout_;
    Engine::HttpResponse response = co_await Engine::World::Current().System<Engine::HttpClient>().SendAsync(std::move(request));
    if (completion) completion(ParseResponse(std::move(response.Body), response.StatusCode));
}

Engine::Task<ParseClient::ParseResponse> ParseClient::ExecuteAsync(Engine::HttpRequest request) {
    request.TimeoutSeconds = timeout_;
    Engine::HttpResponse response = co_await Engine::World::Current().System<Engine::HttpClient>().SendAsync(std::move(request));
    co_return ParseResponse(std::move(response.Body), response.StatusCode);
}

ParseClient::ParseResult<> ParseClient::Validate(const ParseResponse& response) {
    ParseResult<> result;
    result.Content = response.Content;
    if (response.StatusCode >= 200 && response.StatusCode <= 202) return result;
    std::optional<ParseException> error;
    try {
        const JsonNode node = JsonNode::parse(response.Content);
        if (!node.is_null()) {
            ParseException read;
            Converters::JsonReader::Read(node, read);
            error = std::move(read);
        }
    } catch (const std::exception&) {
    }
    if (!error) error = ParseException{0, "Parse API failed with unknown exception", 0};
    error->StatusCode = response.StatusCode;
    result.Exception = std::move(error);
    return result;
}

ParseException ParseClient::DeserializationFailed(const std::string& message) {
    return ParseException{0, "Parse API succeeded, but deserialization failed. " + message, 0};
}

void ParseClient::ApplyCreated(ParseObject& obj, const Models::Internal::ServerReply& reply) {
    if (reply.CreatedAt) {
        obj.CreatedAt = *reply.CreatedAt;
        obj.UpdatedAt = *reply.CreatedAt;
    }
    obj.ObjectId = reply.ObjectId;
}

Engine::Task<> ParseClient::CreateObjectAsync(ParseObject& obj) {
    auto request = CreateRequest("POST", ParseUrls::Format(ParseUrls::CLASS, obj.TypeName()));
    Extensions::HttpExtensions::AddParseBody(request, obj);
    auto result = co_await ExecuteAndValidateAsync<Models::Internal::ServerReply>(std::move(request));
    if (!result.Exception) ApplyCreated(obj, *result.Result);
}

Engine::Task<> ParseClient::UpdateAsync(ParseObject& obj) {
    if (obj.ObjectId.empty()) throw std::invalid_argument("ObjectId is required.");
    auto request = CreateRequest("PUT", ParseUrls::Format(ParseUrls::CLASS_OBJECT, obj.TypeName(), obj.ObjectId));
    Extensions::HttpExtensions::AddParseBody(request, obj);
    auto result = co_await ExecuteAndValidateAsync<Models::Internal::ServerReply>(std::move(request));
    if (!result.Exception && result.Result->UpdatedAt) obj.UpdatedAt = *result.Result->UpdatedAt;
}

void ParseClient::CheckDelete(const ParseObject* obj) {
    if (!obj || obj->ObjectId.empty()) throw std::invalid_argument("ObjectId is required.");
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
    auto result = co_await ExecuteAndValidateAsync(BuildDelete(obj));
    co_return !result.Exception;
}

void ParseClient::CheckCredentials(const Models::ParseUser* user) {
    if (!user || !user->Username || user->Username->empty() || !user->Password || user->Password->empty())
        throw std::invalid_argument("username and password are required.");
}

void ParseClient::CheckUserSession(const Models::ParseUser* user, const std::string& sessionToken) {
    if (!user || user->ObjectId.empty() || sessionToken.empty())
        throw std::invalid_argument("ObjectId and SessionToken are required.");
}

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
    Extensions::HttpExtensions::AddBody(request, data ? *data : JsonNode::object());
    ExecuteAndValidate<Models::Internal::ServerReply>(
        std::move(request), [callback = std::move(callback)](ParseResult<Models::Internal::ServerReply> r) {
            ParseResult<std::string> result;
            result.Content = std::move(r.Content);
            result.Exception = std::move(r.Exception);
            if (!result.Exception && r.Result) result.Result = r.Result->Result;
            if (callback) callback(std::move(result));
        });
}

void ParseClient::MarkAppOpened(std::optional<Models::DateTime> date, Callback<ParseResult<>> callback) {
    auto request = CreateRequest("POST", ParseUrls::APP_OPENED);
    JsonNode body = JsonNode::object();
    if (date) body["at"] = Converters::JsonWriter::ToNode(Models::Internal::ParseDate(*date));
    Extensions::HttpExtensions::AddBody(request, body);
    ExecuteAndValidate(std::move(request), std::move(callback));
}

std::string ParseClient::BuildQuery(const std::optional<JsonNode>& where,
                                    const std::optional<Converters::JsonWriterSettings>& settings,
                                    const std::optional<std::string>& order, int limit, int skip) {
    std::string query = "?limit=" + std::to_string(limit) + "&skip=" + std::to_string(skip) + "&count=1";
    if (where) {
        JsonNode written = *where;
        if (settings && settings->NullValues == Converters::NullValueHandling::Ignore) DropNulls(written);
        query += "&where=" + UriEncoding::EscapeDataString(Extensions::HttpExtensions::Dump(written));
    }
    if (order) query += "&order=" + UriEncoding::EscapeDataString(*order);
    return query;
}

}  // namespace Parse::Api
