/*
 * Writes small JSON scenes, templates and data assets into a folder of this process's own, loads
 * them through the engine and checks the objects, references and log messages that come out. SetUp
 * points Content at that folder and installs the scene builder after the world reset, so a test
 * writes a file first and then loads it by bare name. Linker and Price supply the reflected fields
 * the JSON fills in. The world, the content root and the Calls() record are shared by the whole
 * process, which is why they are set or cleared around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Recorder.h"
#include "engine/content/AssetRegistry.h"
#include "engine/content/Content.h"
#include "engine/content/DataAsset.h"
#include "engine/content/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace Engine;
using namespace CoreTest;
namespace fs = std::filesystem;

namespace CoreTest {
class Linker : public Probe {
    BRAKMOR_REFLECTED(Linker, Probe)
public:
    Ref<SceneObject> Target;
    Ref<Probe> TargetProbe;
    // Written in JSON as a template's name; the test reads that name back and also follows target
    // to the template itself.
    TemplateRef Spawn;
    std::vector<Vector3> Points;
    Color Tint;
};
// The strings are the JSON keys used in the scenes below, so the two must change together. Label
// is not listed here, yet the scenes set it on a Linker: it comes with the base kind, Probe.
BRAKMOR_REFLECT(Linker) {
    type.Field("Target", &Linker::Target);
    type.Field("TargetProbe", &Linker::TargetProbe);
    type.Field("Spawn", &Linker::Spawn);
    type.Field("Points", &Linker::Points);
    type.Field("Tint", &Linker::Tint);
}

class Price : public DataAsset {
    BRAKMOR_REFLECTED(Price, DataAsset)
public:
    // The value an asset keeps when its JSON leaves Amount out, as "Loop" does below.
    int Amount = 5;
    std::shared_ptr<const Price> Next;
};
BRAKMOR_REFLECT(Price) {
    type.Field("Amount", &Price::Amount);
    type.Field("Next", &Price::Next);
}
}  // namespace CoreTest

namespace {
class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        Calls().clear();
        // The process id keeps two test processes running at the same time out of each other's
        // files.
        root = fs::temp_directory_path() / ("brakmor-content-" + std::to_string(::getpid()));
        fs::remove_all(root);
        for (const char* d : {"scenes", "templates", "data"}) fs::create_directories(root / d);
        Content::SetRoot(root.string());
        Content::InstallSceneBuilder();
    }
    // The root goes back to the source assets so that later tests in this process don't look in a
    // folder that has been deleted.
    void TearDown() override {
        World::Reset();
        Content::SetRoot(BRAKMOR_SOURCE_ASSETS);
        fs::remove_all(root);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next line loads it. The subfolder must already exist, because a failed open is not reported.
    void Write(const std::string& file, const std::string& text) { std::ofstream(root / file) << text; }
    fs::path root;
};
}  // namespace

TEST_F(ContentTest, SceneWithReferencesTemplatesAndFieldsLoads) {
    Write("templates/Crate.json", R"({"name": "Crate", "scale": [2, 2, 2],
        "components": [{"type": "Probe", "Label": "crate"}],
        "children": [{"name": "Lid", "position": [0, 1, 0]}]})");
    // Holder refers to id 2 before that object appears, so a reference has to resolve whatever the
    // order in the file. Both spellings are covered: a bare 2 for the object and {"ref": 2} for a
    // component on it.
    Write("scenes/Main.json", R"({"objects": [
        {"id": 1, "name": "Holder", "components": [{"type": "Linker", "Label": "linker",
            "Target": 2, "TargetProbe": {"ref": 2}, "Spawn": "Crate",
            "Points": [[1, 2, 3], [4, 5, 6]], "Tint": "#FF000080"}]},
        {"id": 2, "name": "Target", "layer": 9, "tag": "Player", "position": [1, 2, 3], "rotation": [0, 90, 0],
         "components": [{"type": "Probe", "Label": "target", "enabled": false}]},
        {"template": "Crate", "name": "Crate A", "position": [5, 0, 0]}
    ]})");
    ASSERT_TRUE(World::Current().LoadScene("Main"));
    auto* linker = World::Current().FindObject("Holder")->GetComponent<Linker>();
    ASSERT_NE(linker, nullptr);
    ASSERT_TRUE(linker->Target);
    EXPECT_EQ(linker->Target->Name(), "Target");
    EXPECT_EQ(linker->Target->Layer(), 9);
    EXPECT_TRUE(linker->Target->CompareTag("Player"));
    // Disabled only in object 2's JSON, so this shows that the reference reached the Probe on that
    // object.
    EXPECT_FALSE(linker->TargetProbe->Enabled());
    EXPECT_EQ(linker->Spawn.name, "Crate");
    EXPECT_EQ(linker->Points.size(), 2u);
    // The last pair of "#FF000080" is alpha: hex 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_FLOAT_EQ(linker->Tint.a, 128 / 255.0f);
    SceneObject* crate = World::Current().FindObject("Crate A");
    ASSERT_NE(crate, nullptr);
    // The scene entry gives no scale, so (2, 2, 2) comes from the template, while the position
    // comes from the entry.
    EXPECT_EQ(crate->Node().LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(crate->Node().Position(), Vector3(5, 0, 0));
    EXPECT_NE(crate->Node().Find("Lid"), nullptr);

    // Instantiating runs the creation hooks of the new objects inside the call.
    Calls().clear();
    SceneObject* copy = Templates::Instantiate(*linker->Spawn.target, nullptr, {0, 0, 9}, Quaternion::Identity());
    ASSERT_NE(copy, nullptr);
    // No start hook is listed because no frame has been stepped. The Lid child has no components
    // and so records nothing.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"crate.create", "crate.enable"}));
    EXPECT_EQ(copy->Node().Position(), Vector3(0, 0, 9));
}

TEST_F(ContentTest, BadContentNamesFileObjectAndFieldAndNeverCrashes) {
    struct Case {
        const char* scene;
        const char* expected;
        bool loads;  // content errors leave defaults or leave an object out; the scene stays
    };
    // "Lable" and "positon" are misspelled on purpose; correcting them would remove the error the
    // case expects.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "NoSuchKind"}]}]})",
         "object 'A': unknown component kind 'NoSuchKind'", true},
        {R"({"objects": [{"name": "B", "components": [{"type": "Probe", "Lable": "x"}]}]})",
         "object 'B', field 'Lable': unknown field", true},
        {R"({"objects": [{"name": "C", "components": [{"type": "Probe", "Hits": "three"}]}]})",
         "object 'C', field 'Hits': expected an integer", true},
        {R"({"objects": [{"name": "D", "components": [{"type": "Linker", "Target": 42}]}]})",
         "object 'D', field 'Target': no object with local id 42", true},
        {R"({"objects": [{"name": "E", "components": [{"type": "Linker", "Spawn": "Nope"}]}]})",
         "object 'E', field 'Spawn': no template named 'Nope'", true},
        {R"({"objects": [{"name": "F", "layer": 40}]})", "object 'F', field 'layer': a layer is 0 to 31", true},
        {R"({"objects": [{"name": "G", "positon": [1, 2, 3]}]})", "object 'G', field 'positon': unknown key", true},
        {R"({"objects": [)", "valid JSON", false},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty world, so the scene count at the end of the pass is this
        // case's alone.
        World::Reset();
        Content::InstallSceneBuilder();
        Write("scenes/Bad.json", c.scene);
        // A new capture for each case, so a message from an earlier one can't satisfy the check.
        LogCapture log;
        EXPECT_EQ(World::Current().LoadScene("Bad"), c.loads) << c.scene;
        EXPECT_TRUE(log.Contains(c.expected, LogLevel::Error))
            << c.expected << "\nlogged: " << (log.Lines().empty() ? "" : log.Lines()[0].text);
        EXPECT_EQ(World::Current().SceneCount(), c.loads ? 1 : 0);
    }
    LogCapture log;
    EXPECT_FALSE(World::Current().LoadScene("NotThere"));
    // The loop has left scenes/Bad.json on disk, so a null here together with the logged message
    // shows the name itself being refused, not a file being absent.
    EXPECT_EQ(Templates::Find("../scenes/Bad"), nullptr);
    EXPECT_TRUE(log.Contains("not a valid template name", LogLevel::Error));
}

TEST_F(ContentTest, DataAssetsAreBuiltOnFirstUseAndMayReferToEachOther) {
    // "Cheap" names "Dear", which stands after it, so the order within the file must not matter.
    Write("data/prices.json", R"({"assets": [
        {"kind": "Price", "name": "Cheap", "Amount": 1, "Next": "Dear"},
        {"kind": "Price", "name": "Dear", "Amount": 100},
        {"kind": "Price", "name": "Loop", "Next": "Loop"}
    ]})");
    auto cheap = AssetRegistry::Find<Price>("Cheap");
    ASSERT_NE(cheap, nullptr);
    EXPECT_EQ(cheap->Amount, 1);
    ASSERT_NE(cheap->Next, nullptr);
    EXPECT_EQ(cheap->Next->Amount, 100);
    // Compares pointers: the reference and the lookup must share one instance, not two equal
    // copies.
    EXPECT_EQ(cheap->Next, AssetRegistry::Find<Price>("Dear"));
    // Capture starts before the lookup because the asset is built, and its error logged, on first
    // use.
    LogCapture log;
    auto loop = AssetRegistry::Find<Price>("Loop");
    ASSERT_NE(loop, nullptr);
    // Only the self-reference is dropped; the asset itself is still found and still counted among
    // the three names.
    EXPECT_EQ(loop->Next, nullptr);
    EXPECT_TRUE(log.Contains("refers to itself", LogLevel::Error));
    EXPECT_EQ(AssetRegistry::NamesOfKind("Price").size(), 3u);
}
