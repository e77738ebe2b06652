#pragma once

namespace KorVane::Gameplay {
class DayTime;
}
namespace Brakmor::LevelGeneration {
class Cell;
}

namespace Brakmor {

// What level generation reads from and writes to the level director: the level number, the
// cell being built or played, and the time of day of its day-and-night controller. The
// director registers itself at creation and unregisters at destruction.
class ILevelDirector {
public:
    virtual ~ILevelDirector() = default;
    virtual int LevelNumber() const = 0;
    virtual LevelGeneration::Cell* CurrentCell() const = 0;
    virtual void SetCurrentCell(LevelGeneration::Cell* cell) = 0;
    // Null when the scene has no day-and-night controller.
    virtual KorVane::Gameplay::DayTime* LevelDayTime() const = 0;

    // The registered director (destroyed ones read as none).
    static ILevelDirector* Current();
    static void Register(ILevelDirector& director);
    static void Unregister(ILevelDirector& director);
};

}  // namespace Brakmor
