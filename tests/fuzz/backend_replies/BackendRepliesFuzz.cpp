// Backend replies as the client reads them: validation of the status and error body, then the
// typed reads of the record types (every value shape, queries, users, constraints). The reply
// worker is not involved: it runs this same reading on another thread.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/Parse/Api/Models/Constraint.h"
#include "framework/Parse/Api/Models/Internal/ServerReply.h"
#include "framework/Parse/Api/ParseClient.h"
#include "framework/Parse/Classes/Highscore.h"
#include "framework/Parse/Classes/Log.h"
#include "tests/framework/Parse/TestRecords.h"

namespace {

using Parse::Api::ParseClient;

// Error texts quote excerpts only, whatever the reply.
void CheckShort(const std::optional<Parse::Api::Models::ParseException>& error, std::size_t size) {
    if (error && error->Error.size() > 1000 && error->Error.size() > size) std::abort();
}

template <class T>
void Read(const ParseClient::ParseResult<>& validated) {
    const auto typed = ParseClient::ReadTyped<T>(validated);
    CheckShort(typed.Exception, 0);
    if (typed.Exception && typed.Result) std::abort();
    if (typed.Content != validated.Content) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const long status : {200L, 404L}) {
        const auto validated = ParseClient::Validate({text, status});
        if (status == 200 && validated.Exception) std::abort();
        if (status != 200 && (!validated.Exception || validated.Exception->StatusCode != status)) std::abort();
        CheckShort(validated.Exception, size);
    }
    const auto success = ParseClient::Validate({text, 200});
    Read<KorVane::Parse::Classes::Device>(success);
    Read<KorVane::Parse::Classes::Log>(success);
    Read<KorVane::Parse::Classes::Highscore>(success);
    Read<Brakmor::Testing::Probe>(success);
    Read<Brakmor::Testing::Player>(success);
    Read<Parse::Api::Models::QueryResult<Brakmor::Testing::Probe>>(success);
    Read<Parse::Api::Models::Internal::ServerReply>(success);
    Read<Parse::Api::Models::Constraint>(success);
    return 0;
}
