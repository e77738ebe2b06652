#pragma once

namespace Parse::Api::Attributes {

// Marks a member that is read from responses but never written into a request body.
struct JsonIgnoreForSerializationAttribute {};

}  // namespace Parse::Api::Attributes
