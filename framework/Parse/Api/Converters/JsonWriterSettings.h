#pragma once

namespace Parse::Api::Converters {

enum class NullValueHandling { Include, Ignore };

// Options a caller may give for writing a query's where object.
struct JsonWriterSettings {
    NullValueHandling NullValues = NullValueHandling::Include;
};

}  // namespace Parse::Api::Converters
