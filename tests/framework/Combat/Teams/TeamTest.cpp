/*
 * Checks how teams get their ids, how they compare and hash by them, and how one team's
 * relationship list decides its stance to another. Ids come from a counter shared by the whole
 * process, so the tests compare them with each other or with the counter's current value, not with
 * fixed numbers.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "engine/core/Random.h"
#include "framework/Combat/Teams/Team.h"
#include "framework/Combat/Teams/TeamsController.h"

using namespace KorVane::Combat::Teams;

TEST(TeamTest, RelationsDefaultToAllyForItselfAndNeutralForOthersUnlessExplicit) {
    Team a;
    Team b;
    Team c;
    EXPECT_EQ(b.TeamUniqueId, a.TeamUniqueId + 1);
    EXPECT_EQ(a.GetRelationTo(a), RelationshipState::Ally);
    EXPECT_EQ(a.GetRelationTo(b), RelationshipState::Neutral);
    // The first explicit entry wins, also over the answer for itself.
    a.Relationships = {{b.TeamUniqueId, RelationshipState::Enemy},
                       {b.TeamUniqueId, RelationshipState::Ally},
                       {a.TeamUniqueId, RelationshipState::Enemy}};
    EXPECT_EQ(a.GetRelationTo(b), RelationshipState::Enemy);
    EXPECT_EQ(a.GetRelationTo(a), RelationshipState::Enemy);
    EXPECT_EQ(a.GetRelationTo(c), RelationshipState::Neutral);
}

TEST(TeamTest, EqualityAndHashFollowTheIdAndNoneIsNeverEqual) {
    Team a;
    Team copy = a;
    Team other;
    EXPECT_TRUE(a == copy);
    EXPECT_FALSE(a == other);
    EXPECT_FALSE(a.Equals(nullptr));
    EXPECT_TRUE(a.Equals(&copy));
    EXPECT_EQ(std::hash<Team>{}(a), static_cast<std::size_t>(a.TeamUniqueId));
    // The copy carries the id of a, so the set treats it as a duplicate and three entries leave
    // two.
    std::unordered_set<Team> set{a, copy, other};
    EXPECT_EQ(set.size(), 2u);
}

TEST(TeamTest, NewRandomTeamAppendsANamedTeamWithTheNextId) {
    Engine::Random::InitState(5);
    TeamsController controller;
    // Read just before the two calls, because teams made by earlier tests have already moved the
    // counter on.
    const int next = Team::TEAMS_UNIQUE_NUMBER_COUNTER;
    controller.NewRandomTeam();
    controller.NewRandomTeam();
    ASSERT_EQ(controller.Teams.size(), 2u);
    EXPECT_EQ(controller.Teams[0].TeamUniqueId, next);
    EXPECT_EQ(controller.Teams[1].TeamUniqueId, next + 1);
    for (const Team& t : controller.Teams)
        EXPECT_NE(std::find(Team::RANDOM_NAMES.begin(), Team::RANDOM_NAMES.end(), t.Name), Team::RANDOM_NAMES.end());
}
