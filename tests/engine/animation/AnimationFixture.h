/*
 * Gives animation tests a private content folder, a character to animate and a way to advance
 * time. Setup points the content root at a temporary folder holding the JSON above the fixture
 * class; the character then takes its controller from there by name, and its nodes are matched to
 * bones by name. Tests set parameters, step the world and read the nodes' local transforms. World,
 * time scale, content root and registry are global, so teardown puts them back for the next test.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/content/AssetRegistry.h"
#include "engine/content/Content.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace AnimationTest {

using namespace Engine;

// A small skeleton (Hips > Spine > Head, Spine > Arm) with clips whose poses are easy to
// recognise: Idle keeps the hips at x 0, Walk at x 1; Aim raises the arm; Nod tips the head.
inline const char* const TestContent = R"({"assets": [
  {"kind": "Skeleton", "name": "TestSkeleton", "Bones": [
    {"Name": "Hips", "Position": [0, 1, 0]},
    {"Name": "Spine", "Parent": "Hips", "Position": [0, 0.5, 0]},
    {"Name": "Head", "Parent": "Spine", "Position": [0, 0.5, 0]},
    {"Name": "Arm", "Parent": "Spine", "Position": [0.3, 0.4, 0]}]},
  {"kind": "AnimationClip", "name": "Idle", "Skeleton": "TestSkeleton", "Length": 1, "Tracks": [
    {"Bone": "Hips", "Position": [[0, [0, 1, 0]], [1, [0, 1, 0]]]}]},
  {"kind": "AnimationClip", "name": "Walk", "Skeleton": "TestSkeleton", "Length": 1, "Tracks": [
    {"Bone": "Hips", "Position": [[0, [1, 1, 0]], [1, [1, 1, 0]]]}]},
  {"kind": "AnimationClip", "name": "Land", "Skeleton": "TestSkeleton", "Length": 0.5, "Loop": false, "Tracks": [
    {"Bone": "Hips", "Position": [[0, [0, 0.5, 0]], [0.5, [0, 1, 0]]]}]},
  {"kind": "AnimationClip", "name": "Aim", "Skeleton": "TestSkeleton", "Length": 1, "Tracks": [
    {"Bone": "Arm", "Rotation": [[0, [-90, 0, 0]]]}]},
  {"kind": "AnimationClip", "name": "Nod", "Skeleton": "TestSkeleton", "Length": 1, "Tracks": [
    {"Bone": "Head", "Rotation": [[0, [30, 0, 0]]]}]},
  {"kind": "AnimatorController", "name": "TestAnimator", "Skeleton": "TestSkeleton",
   "Parameters": [{"Name": "Move", "Type": "Bool"}, {"Name": "Speed", "Type": "Float", "Default": 0.5},
                  {"Name": "State", "Type": "Int"}, {"Name": "Land", "Type": "Trigger"},
                  {"Name": "Aiming", "Type": "Bool"}],
   "Layers": [
    {"Name": "Base", "DefaultState": "Idle",
     "States": [{"Name": "Idle", "Clip": "Idle"}, {"Name": "Walk", "Clip": "Walk"}, {"Name": "Landing", "Clip": "Land"},
                {"Name": "Crouch", "Clip": "Idle"}],
     "Transitions": [
      {"From": "Idle", "To": "Walk", "Duration": 0.4, "Conditions": [{"Parameter": "Move", "Mode": "If"}]},
      {"From": "Walk", "To": "Idle", "Duration": 0.4, "Conditions": [{"Parameter": "Move", "Mode": "IfNot"}]},
      {"From": "Any", "To": "Landing", "Duration": 0, "Conditions": [{"Parameter": "Land", "Mode": "If"}]},
      {"From": "Landing", "To": "Idle", "Duration": 0.1, "ExitTime": 1},
      {"From": ["Idle", "Walk"], "To": "Crouch", "Duration": 0,
       "Conditions": [{"Parameter": "State", "Mode": "Equals", "Threshold": 10}]}]},
    {"Name": "Aim", "Blending": "Override", "Mask": ["Arm"], "DefaultState": "Rest",
     "States": [{"Name": "Rest"}, {"Name": "Aim", "Clip": "Aim"}],
     "Transitions": [
      {"From": "Rest", "To": "Aim", "Duration": 0, "Conditions": [{"Parameter": "Aiming", "Mode": "If"}]},
      {"From": "Aim", "To": "Rest", "Duration": 0, "Conditions": [{"Parameter": "Aiming", "Mode": "IfNot"}]}]},
    {"Name": "Nod", "Blending": "Additive", "Weight": 0, "States": [{"Name": "Nod", "Clip": "Nod"}]}]}
]})";

// A throwaway assets folder holding TestContent (and whatever a test adds).
class AnimationScene : public ::testing::Test {
protected:
    // The process id gives test processes that run at once separate folders. The data folder has
    // to exist before the write, since opening an output file does not create directories.
    void SetUp() override {
        World::Reset();
        root_ = std::filesystem::temp_directory_path() / ("brakmor_animation_" + std::to_string(::getpid()));
        std::filesystem::create_directories(root_ / "data");
        Content::SetRoot(root_.string());
        Write("test.json", TestContent);
    }
    // The world goes first, so the characters are gone before the registry that supplied their
    // controller is cleared. The time scale is restored because a test may change it, and it would
    // otherwise carry over to later tests in the same process.
    void TearDown() override {
        World::Reset();
        Time::SetTimeScale(1);
        Content::SetRoot("");  // back to the shipped assets
        AssetRegistry::Clear();
        std::filesystem::remove_all(root_);
    }
    // The temporary stream closes at the end of the statement, so the file is complete on return.
    // An existing file of that name is replaced, which lets a test reuse one name for several
    // contents.
    void Write(const std::string& file, const std::string& json) { std::ofstream(root_ / "data" / file) << json; }
    // Must build the same path as Write, as tests look for it in log messages.
    std::string DataFile(const std::string& file) const { return (root_ / "data" / file).string(); }

    // A character whose child nodes carry the skeleton's bone names.
    SceneObject& Character(const std::string& name = "Character") {
        World& w = World::Current();
        SceneObject& c = w.CreateObject(name);
        // The nesting mirrors the bones of TestSkeleton. No positions are set here, so the poses
        // that tests read come from the animator once the world has stepped.
        SceneObject& hips = w.CreateObject("Hips", &c.Node());
        SceneObject& spine = w.CreateObject("Spine", &hips.Node());
        w.CreateObject("Head", &spine.Node());
        w.CreateObject("Arm", &spine.Node());
        auto* animator = c.AddComponent<Animator>();
        animator->SetController(AssetRegistry::Find<AnimatorController>("TestAnimator"));
        return c;
    }
    // The name must exist below the character, because the search result is dereferenced directly.
    static SceneNode& Bone(SceneObject& character, const char* name) { return *character.Node().FindDeep(name); }
    // Frames of 0.02 s through the real frame loop.
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame count. Without it a quotient such as 4.9999 for
        // 0.1 s would be cut to 4 frames instead of 5.
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) World::Current().Step(0.02f);
    }

private:
    std::filesystem::path root_;
};

}  // namespace AnimationTest
