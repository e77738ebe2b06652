/*
 * Ties a level score to the connection manager's current device record and describes the record's
 * own three fields, joined with those of the base class, in one property table.
 */
#include "framework/Parse/Classes/Highscore.h"

#include "framework/Parse/Api/Models/Property.h"
#include "framework/Parse/ParseConnectionManager.h"

namespace KorVane::Parse::Classes {

using ::Parse::Api::Models::FieldInfo;
using ::Parse::Api::Models::ParseObject;
using ::Parse::Api::Models::Property;
using ::Parse::Api::Models::WithBase;

Highscore::Highscore(int level, int score)
    : Level(level), Score(score), Device(ParseConnectionManager::Instance().Device()) {}

const std::vector<FieldInfo<ParseObject>>& Highscore::Properties() const {
    // Built on the first call and shared by all instances, so the returned reference stays valid.
    static const auto props =
        WithBase({Property(&Highscore::Level, "Level", "level"), Property(&Highscore::Score, "Score", "score"),
                  Property(&Highscore::Device, "Device", "device")},
                 BaseProperties());
    return props;
}

}  // namespace KorVane::Parse::Classes
