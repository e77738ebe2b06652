#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Task.h"
#include "framework/Parse/Api/Models/FieldInfo.h"
#include "framework/Parse/Api/Models/ValueTypes.h"

namespace Parse::Api {
class ParseClient;
}

namespace Parse::Api::Models {

// Base of every record kept in a class of the server. Derived types list their properties
// (own first, then the base's) through Properties(); see Property.h.
class ParseObject {
public:
    static constexpr const char* TYPE_PROPERTY = "__type";

    // Assigned by the server; read from responses, never sent in bodies.
    DateTime CreatedAt{};
    DateTime UpdatedAt{};
    // Empty until a create succeeds.
    std::string ObjectId;

    virtual ~ParseObject() = default;

    // The record's type name: its class on the server and in request paths.
    virtual std::string_view TypeName() const = 0;
    // The class name for Pointer and Relation shapes ("_User" for users).
    virtual std::string_view ClassName() const { return TypeName(); }
    template <class T>
    static std::string GetClassName() {
        return std::string(T{}.ClassName());
    }

    virtual const std::vector<FieldInfo<ParseObject>>& Properties() const;
    // The three base members, marked to stay out of bodies.
    static const std::vector<FieldInfo<ParseObject>>& BaseProperties();

    // Task forms through ParseClient::Instance(); the record must outlive the task. Server
    // and transport failures are dropped (a failed create leaves ObjectId empty); with no
    // client the task ends with an error and nothing is sent.
    Engine::Task<> SaveAsync();
    Engine::Task<> CreateObjectAsync();
    Engine::Task<> UpdateObjectAsync();
    Engine::Task<> DeleteAsync();
    // The same through a given client (its owner's, rather than the last one constructed).
    Engine::Task<> SaveAsync(ParseClient& client);

protected:
    ParseObject() = default;
    ParseObject(const ParseObject&) = default;
    ParseObject& operator=(const ParseObject&) = default;
};

}  // namespace Parse::Api::Models
