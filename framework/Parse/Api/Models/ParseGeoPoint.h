/*
 * A latitude and longitude pair that carries its own type tag, so it can be a property value
 * without a separate wire shape.
 */
#pragma once
#include <string>
#include <vector>

#include "framework/Parse/Api/Models/FieldInfo.h"

namespace Parse::Api::Models {

// {"__type":"GeoPoint","latitude":...,"longitude":...}.
struct ParseGeoPoint {
    static constexpr const char* PARSE_TYPE = "GeoPoint";

    std::string Type = PARSE_TYPE;
    double Latitude = 0;
    double Longitude = 0;

    ParseGeoPoint() = default;
    // Stores the values as given, with no range check.
    ParseGeoPoint(double latitude, double longitude) : Latitude(latitude), Longitude(longitude) {}

    static const std::vector<FieldInfo<ParseGeoPoint>>& Fields();
};

}  // namespace Parse::Api::Models
