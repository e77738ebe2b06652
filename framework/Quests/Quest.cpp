/*
 * Keeps a quest's own copy of its definition's objectives and counts progress on them.
 * RegisterProgress raises the progress events and tells its caller when the last goal is reached;
 * it leaves State alone and does not raise OnQuestCompleted. Streams hold only progress values and
 * the state, matched to objectives by position, so the definition must be set before FromStream.
 */
#include "framework/Quests/Quest.h"

#include <algorithm>

namespace KorVane::Quests {

using Helpers::DataPersistence::DamagedFileError;

Quest::Quest(Engine::AssetRef<Quests::QuestDefinition> definition, QuestState state) : State(state) {
    SetQuestDefinition(std::move(definition));
}

void Quest::SetQuestDefinition(Engine::AssetRef<Quests::QuestDefinition> definition) {
    definition_ = std::move(definition);
    objectives_ = definition_ ? definition_->Objectives : std::vector<QuestObjective>{};
}

float Quest::Progress() const {
    if (objectives_.empty()) return 0;
    float sum = 0;
    for (const auto& o : objectives_) sum += o.GetProgress();
    // Shares above 1 are not capped: objectives at 6 of 3 and 0 of 3 average 1 with one goal still
    // open.
    return sum / static_cast<float>(objectives_.size());
}

bool Quest::CheckQuestGoalsReached() const {
    return std::all_of(objectives_.begin(), objectives_.end(), [](const QuestObjective& o) { return o.GoalReached(); });
}

bool Quest::RegisterProgress(QuestObjective& objective, std::int32_t addedValue) {
    if (State == QuestState::locked || objective.GoalReached()) return false;
    // Added as unsigned because signed overflow is undefined; the sum wraps, so 2147483646 plus 2
    // gives -2147483648.
    objective.Progress = static_cast<std::int32_t>(static_cast<std::uint32_t>(objective.Progress) +
                                                   static_cast<std::uint32_t>(addedValue));
    OnQuestProgressed(objective);
    if (!objective.GoalReached()) return false;
    OnQuestObjectiveReached(objective);
    return CheckQuestGoalsReached();
}

bool Quest::RegisterProgress(std::int32_t addedValue) {
    return !objectives_.empty() && RegisterProgress(objectives_.front(), addedValue);
}

void Quest::ResetProgress() {
    for (auto& o : objectives_) o.Progress = 0;
    if (State > QuestState::active) State = QuestState::active;
}

void Quest::FromStream(Helpers::DataPersistence::BinaryReader& stream) {
    const std::int32_t k = stream.ReadInt32();
    // Fewer values than objectives are accepted: with k 2 and three objectives, the third keeps
    // its progress.
    if (k < 0 || static_cast<size_t>(k) > objectives_.size()) throw DamagedFileError(OBJECTIVE_COUNT_MISMATCH);
    // Buffered, so a bad state byte throws before any objective has changed.
    std::vector<std::int32_t> progress(static_cast<size_t>(k));
    for (auto& p : progress) p = stream.ReadInt32();
    const std::uint8_t state = stream.ReadByte();
    if (state != 0 && state != 1 && state != 100)
        throw DamagedFileError("quest state " + std::to_string(state) + " is none of 0, 1 and 100");
    for (size_t i = 0; i < progress.size(); ++i) objectives_[i].Progress = progress[i];
    State = static_cast<QuestState>(state);
}

// Must consume the same layout as ToStream writes, or whatever follows in the stream is misread.
void Quest::SkipInStream(Helpers::DataPersistence::BinaryReader& stream) {
    const size_t k = stream.ReadCount();
    for (size_t i = 0; i < k; ++i) stream.ReadInt32();
    stream.ReadByte();
}

void Quest::ToStream(Helpers::DataPersistence::BinaryWriter& stream) const {
    stream.WriteInt32(static_cast<std::int32_t>(objectives_.size()));
    for (const auto& o : objectives_) stream.WriteInt32(o.Progress);
    stream.WriteByte(static_cast<std::uint8_t>(State));
}

}  // namespace KorVane::Quests
