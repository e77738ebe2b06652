/*
 * Feeds broken asset definitions to the registry one at a time and checks that the broken asset is
 * not found and that a single error names the file, the path of the field and the reason. A case
 * travels from the table into bad.json, which sits beside the fixture's valid test.json, and is
 * read again after the caches are cleared. The valid file stays in place throughout, so the broken
 * definitions can refer to its skeleton and clips.
 */
#include "AnimationFixture.h"
#include "engine/core/Log.h"

using namespace AnimationTest;

namespace {
class AnimationContentTest : public AnimationScene {};
}  // namespace

TEST_F(AnimationContentTest, BadDefinitionsAreRefusedWithTheFileAndTheField) {
    struct Case {
        const char* asset;
        const char* json;
        const char* field;
        const char* message;
    };
    // Each definition is meant to yield one error. In BadKeys the second key, at 0.2, comes before
    // the first, at 0.5, so index 1 is blamed. In BadSkeleton Leg and Foot are each other's
    // parent; since a parent must be listed earlier, Leg is refused at once and no loop can form.
    const Case cases[] = {
        {"BadBone", R"({"kind": "AnimationClip", "name": "BadBone", "Skeleton": "TestSkeleton", "Length": 1,
            "Tracks": [{"Bone": "Hips", "Position": [[0, [0, 0, 0]]]}, {"Bone": "Tail", "Position": [[0, [0, 0, 0]]]}]})",
         "Tracks[1].Bone", "has no bone 'Tail'"},
        {"BadKeys", R"({"kind": "AnimationClip", "name": "BadKeys", "Skeleton": "TestSkeleton", "Length": 1,
            "Tracks": [{"Bone": "Hips", "Rotation": [[0.5, [0, 0, 0]], [0.2, [0, 90, 0]]]}]})",
         "Tracks[0].Rotation[1]", "times must ascend"},
        {"BadValue", R"({"kind": "AnimationClip", "name": "BadValue", "Skeleton": "TestSkeleton", "Length": 1,
            "Tracks": [{"Bone": "Hips", "Scale": [[0, "big"]]}]})",
         "Tracks[0].Scale[0]", "expected an array of 3 numbers"},
        {"BadState", R"({"kind": "AnimatorController", "name": "BadState", "Skeleton": "TestSkeleton",
            "Layers": [{"Name": "Base", "States": [{"Name": "Idle", "Clip": "Idle"}],
                        "Transitions": [{"From": "Idle", "To": "Run"}]}]})",
         "Layers[0].Transitions[0].To", "no state 'Run'"},
        {"BadParameter", R"({"kind": "AnimatorController", "name": "BadParameter", "Skeleton": "TestSkeleton",
            "Parameters": [{"Name": "Move", "Type": "Bool"}],
            "Layers": [{"Name": "Base", "States": [{"Name": "Idle"}, {"Name": "Walk"}],
                        "Transitions": [{"To": "Walk", "Conditions": [{"Parameter": "Moving", "Mode": "If"}]}]}]})",
         "Layers[0].Transitions[0].Conditions[0].Parameter", "no parameter 'Moving'"},
        {"BadMode", R"({"kind": "AnimatorController", "name": "BadMode", "Skeleton": "TestSkeleton",
            "Parameters": [{"Name": "Speed", "Type": "Float"}],
            "Layers": [{"Name": "Base", "States": [{"Name": "Idle"}],
                        "Transitions": [{"To": "Idle", "Conditions": [{"Parameter": "Speed", "Mode": "If"}]}]}]})",
         "Layers[0].Transitions[0].Conditions[0].Mode", "does not test"},
        {"BadWeight", R"({"kind": "AnimatorController", "name": "BadWeight", "Skeleton": "TestSkeleton",
            "Layers": [{"Name": "Base", "Weight": 2, "States": [{"Name": "Idle"}]}]})",
         "Layers[0].Weight", "within [0, 1]"},
        {"BadSkeleton", R"({"kind": "Skeleton", "name": "BadSkeleton",
            "Bones": [{"Name": "Hips"}, {"Name": "Leg", "Parent": "Foot"}, {"Name": "Foot", "Parent": "Leg"}]})",
         "Bones[1].Parent", "no earlier bone named 'Foot'"},
    };
    for (const Case& c : cases) {
        Write("bad.json", std::string(R"({"assets": [)") + c.json + "]}");
        // Both caches are emptied after the write, so that the lookup below works from the new
        // bad.json and not from the previous case's.
        Content::Clear();
        AssetRegistry::Clear();
        LogCapture log;
        EXPECT_EQ(AssetRegistry::Find<Asset>(c.asset), nullptr) << c.asset;
        // An assertion that ends the test, because the next line reads the first captured entry.
        ASSERT_EQ(log.Count(LogLevel::Error), 1) << c.asset;
        const std::string& line = log.Lines()[0].text;
        EXPECT_NE(line.find(DataFile("bad.json")), std::string::npos) << line;
        // The colon pins the end of the path, so an error that blames a deeper field does not
        // match.
        EXPECT_NE(line.find(std::string(c.field) + ":"), std::string::npos) << line;
        EXPECT_NE(line.find(c.message), std::string::npos) << line;
    }
    EXPECT_NE(AssetRegistry::Find<AnimatorController>("TestAnimator"), nullptr) << "good assets beside bad ones load";
}
