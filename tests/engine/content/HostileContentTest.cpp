/*
 * Feeds malformed, self-referring, overly deep and incomplete content to the template, scene and
 * asset loaders and checks that each reports an error and leaves the world usable. Every test
 * writes its files into a temporary content root or adds a template directly, then builds it and
 * compares the log, the number of live objects and the number of creation hooks run. The small
 * components exist to count hooks, to throw during construction or to instantiate their own
 * template. Several tests also check that the world is no longer marked as constructing, since a
 * world stuck in that state would hold back later hooks.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/content/AssetRegistry.h"
#include "engine/content/Content.h"
#include "engine/content/DataAsset.h"
#include "engine/content/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace ContentTest {
// One counter for all components here, raised in OnCreate and set back to 0 by SetUp, so it tells
// how many hooks ran in the current test.
inline int& CreateCount() {
    static int created = 0;
    return created;
}

class Sprayer : public Component {
    BRAKMOR_REFLECTED(Sprayer, Component)
public:
    MinMaxCurve Rate{2.0f};
    // An entry may be unresolved and then tests as false, so check it before using its target.
    std::vector<TemplateRef> Pieces;
    void OnCreate() override { ++CreateCount(); }
};
BRAKMOR_REFLECT(Sprayer) {
    type.Field("Rate", &Sprayer::Rate);
    type.Field("Pieces", &Sprayer::Pieces);
}

// Its construction throws while armed: a build that fails half-way.
class Brittle : public Component {
    BRAKMOR_REFLECTED(Brittle, Component)
public:
    // Stays set across tests unless cleared, so TearDown disarms it even when a test stops early.
    static inline bool armed = false;
    Brittle() {
        if (armed) throw std::runtime_error("brittle part broke");
    }
};
BRAKMOR_REFLECT(Brittle) {}

// Makes another of its own template when it is created.
class Replicator : public Component {
    BRAKMOR_REFLECTED(Replicator, Component)
public:
    TemplateRef Self;
    void OnCreate() override {
        // Counted before instantiating, so the counter also includes a hook whose nested copy is
        // refused.
        ++CreateCount();
        if (Self) Templates::Instantiate(*Self.target, &Node());
    }
};
BRAKMOR_REFLECT(Replicator) { type.Field("Self", &Replicator::Self); }

class Note : public DataAsset {
    BRAKMOR_REFLECTED(Note, DataAsset)
public:
    std::string Text = "none";
};
BRAKMOR_REFLECT(Note) { type.Field("Text", &Note::Text); }
}  // namespace ContentTest

namespace {
using namespace ContentTest;

// Wraps inner in depth copies of open and close: with brackets, "1" and depth 2 the result is
// [[1]].
std::string Nested(const std::string& open, const std::string& close, const std::string& inner, int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += inner;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

class HostileContent : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        CreateCount() = 0;
        // The process id keeps test programs running at the same time out of each other's folder.
        root = fs::temp_directory_path() / ("brakmor-hostile-" + std::to_string(::getpid()));
        fs::remove_all(root);
        for (const char* d : {"scenes", "templates", "data"}) fs::create_directories(root / d);
        Content::SetRoot(root.string());
        Content::InstallSceneBuilder();
    }
    void TearDown() override {
        Brittle::armed = false;
        World::Reset();
        // The content root goes back to the source assets before the temporary folder is deleted,
        // so it never points at a folder that is gone.
        Content::SetRoot(BRAKMOR_SOURCE_ASSETS);
        fs::remove_all(root);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // loader opens the file.
    void Write(const std::string& file, const std::string& text) { std::ofstream(root / file) << text; }
    int ObjectCount() const {
        int n = 0;
        // Covers every loaded scene and skips objects that are already destroyed but still listed.
        for (int i = 0; i < World::Current().SceneCount(); ++i)
            for (const auto& o : World::Current().SceneAt(i).Objects()) n += o->IsDestroyed() ? 0 : 1;
        return n;
    }
    fs::path root;
};
}  // namespace

TEST_F(HostileContent, WrongTypedValuesAreErrorsNamingFileObjectAndField) {
    struct Case {
        const char* object;
        const char* expected;
    };
    // Besides plain type mix-ups, two numbers are of the right kind but too large: 1e300 does not
    // fit a float, and 4294967296 is 2^32, which would become 0 if cut to 32 bits.
    const Case cases[] = {
        {R"({"name": 5, "components": [{"type": "Sprayer"}]})",
         "Crate.json: object 'Object', field 'name': expected a string"},
        {R"({"name": "R", "components": [{"type": "Sprayer", "Rate": {"curve": [[0, 1]], "multiplier": "x"}}]})",
         "Crate.json: object 'R', field 'Rate': \"multiplier\" is a number"},
        {R"({"name": "F", "components": [{"type": "Sprayer", "Rate": 1e300}]})", "object 'F', field 'Rate'"},
        {R"({"name": "L", "layer": 4294967296})", "object 'L', field 'layer': expected an integer"},
        {R"({"name": "T", "template": 7})", "object 'T', field 'template': expected a template name"},
    };
    for (const Case& c : cases) {
        // Forgets the Crate of the previous case, so that Find reads the file just written.
        Templates::Clear();
        Write("templates/Crate.json", c.object);
        LogCapture log;
        const Template* t = Templates::Find("Crate");
        ASSERT_NE(t, nullptr);
        // A bad value costs only an error: the template is still found and building it does not
        // throw.
        EXPECT_NO_THROW(Templates::Instantiate(*t));
        EXPECT_TRUE(log.Contains(c.expected, LogLevel::Error))
            << c.expected << "\nlogged: " << (log.Lines().empty() ? "" : log.Lines()[0].text);
        EXPECT_FALSE(World::Current().Constructing());
    }
}

TEST_F(HostileContent, ABuildThatFailsHalfWayLeavesTheWorldAsItWas) {
    // The part that breaks comes last, after the root with its Sprayer and the first child, so
    // there is already something to undo.
    const Template& t = Templates::Add("Machine", nlohmann::json::parse(R"({"name": "Machine",
        "components": [{"type": "Sprayer"}],
        "children": [{"name": "Ok"}, {"name": "Part", "components": [{"type": "Brittle"}]}]})"));
    Brittle::armed = true;
    LogCapture log;
    EXPECT_EQ(Templates::Instantiate(t), nullptr);
    EXPECT_TRUE(
        log.Contains("(template Machine): object 'Part': building failed: brittle part broke", LogLevel::Error));
    EXPECT_FALSE(World::Current().Constructing());
    EXPECT_EQ(ObjectCount(), 0);
    // Creation hooks wait until the whole tree stands, so the Sprayer built before the failure
    // never ran its own.
    EXPECT_EQ(CreateCount(), 0);

    // The World is not left in construction: a later load runs its creation hooks.
    Brittle::armed = false;
    Write("scenes/Next.json", R"({"objects": [{"name": "S", "components": [{"type": "Sprayer"}]}]})");
    ASSERT_TRUE(World::Current().LoadScene("Next"));
    EXPECT_EQ(CreateCount(), 1);
}

TEST_F(HostileContent, TemplatesThatContainThemselvesAreRefused) {
    // The smallest self-naming template, and a cycle through a second one.
    Write("templates/Loop.json", R"({"objects":[{"template":"Loop"}]})");
    Write("templates/Ping.json", R"({"name": "Ping", "children": [{"template": "Pong"}]})");
    Write("templates/Pong.json", R"({"name": "Pong", "children": [{"template": "Ping"}]})");
    LogCapture log;
    const Template* loop = Templates::Find("Loop");
    ASSERT_NE(loop, nullptr);
    // Here the reference to itself refuses the entire template, so there is no object at all.
    EXPECT_EQ(Templates::Instantiate(*loop), nullptr);
    EXPECT_TRUE(log.Contains("template 'Loop' contains itself (Loop -> Loop)", LogLevel::Error));

    SceneObject* ping = Templates::Instantiate(*Templates::Find("Ping"));
    ASSERT_NE(ping, nullptr);
    EXPECT_TRUE(log.Contains(
        "Pong.json: object 'Object', field 'template': template 'Ping' contains itself (Ping -> Pong -> Ping)",
        LogLevel::Error));
    ASSERT_NE(ping->Node().Find("Pong"), nullptr);
    // In the longer cycle only the innermost reference is left out: Ping and its child Pong stay,
    // and the second Ping is not built.
    EXPECT_EQ(ObjectCount(), 2);
    EXPECT_FALSE(World::Current().Constructing());
}

TEST_F(HostileContent, ACreationHookMakingItsOwnTemplateStops) {
    // The file does not nest the template inside itself; the repetition arises only at run time,
    // when the hook instantiates Self. It therefore needs a guard of its own and has a different
    // message.
    Write("templates/Cell.json", R"({"name": "Cell", "components": [{"type": "Replicator", "Self": "Cell"}]})");
    LogCapture log;
    ASSERT_NE(Templates::Instantiate(*Templates::Find("Cell")), nullptr);
    EXPECT_TRUE(
        log.Contains("is instantiated by a creation hook of its own instance or too deep a chain of them "
                     "(Cell -> Cell)",
                     LogLevel::Error));
    // Only the outer Cell ran its hook; the copy it asked for was refused before it could run
    // another.
    EXPECT_EQ(CreateCount(), 1);
    EXPECT_FALSE(World::Current().Constructing());
}

TEST_F(HostileContent, DeepNestingIsRefusedBeforeItReachesTheStack) {
    struct Case {
        const char* file;
        std::string text;
    };
    const std::string deepValue = Nested("[", "]", "1", 100000);
    // One case for each way in: nested children, a template field, a scene object and a data
    // asset.
    const Case cases[] = {
        {"templates/Deep.json", Nested(R"({"children": [)", "]}", "{}", 20000)},
        {"templates/Deep.json", R"({"components": [{"type": "Sprayer", "Rate": )" + deepValue + "}]}"},
        {"scenes/Deep.json", R"({"objects": [{"name": "x", "tag": )" + deepValue + "}]}"},
        {"data/deep.json", R"({"assets": [{"kind": "Note", "name": "Deep", "Text": )" + deepValue + "}]}"},
    };
    for (const Case& c : cases) {
        // Removing all three files and the loaded content leaves only the current case's file. The
        // other two lookups below then fail simply because nothing is there, and the logged file
        // name ties the error to the right one.
        Content::Clear();
        fs::remove(root / "templates/Deep.json");
        fs::remove(root / "scenes/Deep.json");
        fs::remove(root / "data/deep.json");
        Write(c.file, c.text);
        LogCapture log;
        EXPECT_EQ(Templates::Find("Deep"), nullptr);
        EXPECT_FALSE(World::Current().LoadScene("Deep"));
        EXPECT_EQ(AssetRegistry::Find<Note>("Deep"), nullptr);
        EXPECT_TRUE(log.Contains(std::string(c.file) + ": nested deeper than 64 levels", LogLevel::Error)) << c.file;
    }
    // Children within the bound still nest up to the object depth limit and no further.
    Content::Clear();
    // Added as parsed JSON, not through a file, so that the limit on object depth is what stops
    // it.
    const Template& t = Templates::Add("Tower", nlohmann::json::parse(Nested(R"({"children": [)", "]}", "{}", 80)));
    LogCapture log;
    ASSERT_NE(Templates::Instantiate(t), nullptr);
    EXPECT_TRUE(log.Contains("objects nest deeper than 64 levels", LogLevel::Error));
    // The root plus 64 levels of children; the deeper ones are left out and the rest of the tower
    // is kept.
    EXPECT_EQ(ObjectCount(), 65);
}

TEST_F(HostileContent, AMissingTemplateLeavesOutOnlyItsObject) {
    Write("templates/Piece.json", R"({"name": "Piece"})");
    Write("scenes/Level.json", R"({"objects": [
        {"name": "Director", "components": [{"type": "Sprayer", "Pieces": ["Piece", "Gone", "Piece"]}]},
        {"template": "Gone", "name": "Chunk"},
        {"template": "Piece", "name": "Kept"}
    ]})");
    LogCapture log;
    ASSERT_TRUE(World::Current().LoadScene("Level"));
    EXPECT_TRUE(
        log.Contains("Level.json: object 'Chunk', field 'template': no template named 'Gone'", LogLevel::Error));
    EXPECT_TRUE(
        log.Contains("Level.json: object 'Director', field 'Pieces': no template named 'Gone'", LogLevel::Error));
    EXPECT_EQ(World::Current().FindObject("Chunk"), nullptr);
    ASSERT_NE(World::Current().FindObject("Kept"), nullptr);
    const auto* sprayer = World::Current().FindObject("Director")->GetComponent<Sprayer>();
    // The unresolved entry keeps its place in the list, so the pieces after it do not change their
    // index.
    ASSERT_EQ(sprayer->Pieces.size(), 3u);
    EXPECT_TRUE(sprayer->Pieces[0] && sprayer->Pieces[2]);
    EXPECT_FALSE(sprayer->Pieces[1]);
    EXPECT_EQ(CreateCount(), 1);
    // Missing templates are logged as errors but do not make the scene load count as failed.
    EXPECT_EQ(Content::FailedSceneLoads(), 0);

    // Only a scene that cannot be read at all is refused, and counted for the run's exit code.
    Write("scenes/Broken.json", R"({"objects": 3})");
    // One file has a number where the object list belongs and the other does not exist; both count
    // as failed loads, which makes 2.
    EXPECT_FALSE(World::Current().LoadScene("Broken"));
    EXPECT_FALSE(World::Current().LoadScene("Absent"));
    EXPECT_EQ(Content::FailedSceneLoads(), 2);
}
