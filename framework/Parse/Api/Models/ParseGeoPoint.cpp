/*
 * Lists the JSON keys of a geographic point, with the type tag first, so the point is written and
 * read as a plain record.
 */
#include "framework/Parse/Api/Models/ParseGeoPoint.h"

#include "framework/Parse/Api/Models/Fields.h"

namespace Parse::Api::Models {

const std::vector<FieldInfo<ParseGeoPoint>>& ParseGeoPoint::Fields() {
    static const std::vector<FieldInfo<ParseGeoPoint>> fields{
        Field(&ParseGeoPoint::Type, "Type", "__type"), Field(&ParseGeoPoint::Latitude, "Latitude", "latitude"),
        Field(&ParseGeoPoint::Longitude, "Longitude", "longitude")};
    return fields;
}

}  // namespace Parse::Api::Models
