#pragma once
#include <memory>

#include "framework/Parse/Api/Models/ParseObject.h"
#include "framework/Parse/Classes/Device.h"

namespace KorVane::Parse::Classes {

// A level score on the server (class "Highscore"); nothing creates one yet.
class Highscore : public ::Parse::Api::Models::ParseObject {
public:
    int Level = 0;
    int Score = 0;
    std::shared_ptr<Classes::Device> Device;

    Highscore() = default;
    // Takes the connection manager's current device record.
    Highscore(int level, int score);

    std::string_view TypeName() const override { return "Highscore"; }
    const std::vector<::Parse::Api::Models::FieldInfo<ParseObject>>& Properties() const override;
};

}  // namespace KorVane::Parse::Classes
