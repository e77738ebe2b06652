/*
 * Holds the records found by a query with their total count. Results and TotalCount are read
 * through the table; Exception is not in it, so it has to be set separately.
 */
#pragma once
#include <optional>
#include <vector>

#include "framework/Parse/Api/Models/Fields.h"
#include "framework/Parse/Api/Models/ParseException.h"

namespace Parse::Api::Models {

template <class T>
struct QueryResult {
    std::optional<ParseException> Exception;
    std::optional<std::vector<T>> Results;
    // Matching records on the server (every query asks for it).
    int TotalCount = 0;

    static const std::vector<FieldInfo<QueryResult>>& Fields() {
        // A static inside a template, so there is one table per T.
        static const std::vector<FieldInfo<QueryResult>> fields{Field(&QueryResult::Results, "Results", "results"),
                                                                Field(&QueryResult::TotalCount, "TotalCount", "count")};
        return fields;
    }
};

}  // namespace Parse::Api::Models
