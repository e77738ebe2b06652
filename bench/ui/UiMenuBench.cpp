// A full-screen menu of 200 UI elements (50 rows of background button, radial icon, label and
// badge in a masked scroll view): the per-frame layout and geometry the UI system produces.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/CanvasBatch.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"
#include "engine/ui/UiEventSystem.h"

namespace {

using namespace Engine;

// Non-owning pointers to components in the current world, for the benchmark that changes them;
// they must not be used after World::Reset.
struct Menu {
    std::vector<TextField*> labels;
    std::vector<Image*> icons;
};

// Creates a child object with its layout rectangle. Where both anchors coincide on an axis, size
// is the plain extent; where they differ, it is added to the stretched span, so a negative value
// insets the element.
LayoutRect& Rect(const char* name, SceneNode& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 position,
                 Vector2 size) {
    auto* r = World::Current().CreateObject(name, &parent).AddComponent<LayoutRect>();
    r->SetAnchors(anchorMin, anchorMax);
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(position);
    return *r;
}

// Builds the menu all three benchmarks share, in a fresh world. The objects live on in that world,
// so a caller that changes nothing can drop the returned struct.
Menu BuildMenu() {
    World::Reset();
    Application::SetScreenSize(1920, 1080);
    auto* canvas = World::Current().CreateObject("Canvas").AddComponent<Canvas>();
    canvas->ScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    // 1920x1080 is 1.5 times the reference on both axes, so the scale is 1.5 whatever the width or
    // height weighting.
    canvas->ReferenceResolution = {1280, 720};
    canvas->MatchWidthOrHeight = 0.5f;
    LayoutRect& view = Rect("View", canvas->Node(), {0, 0}, {1, 1}, {0, 0}, {-40, -40});
    view.Owner().AddComponent<Image>();
    view.Owner().AddComponent<RectMask>();
    auto* scroll = view.Owner().AddComponent<ScrollView>();
    // 50 rows of 64 make the content 3,200 high, far taller than the view, so the mask has rows to
    // cut off.
    LayoutRect& content = Rect("Content", view.Node(), {0, 1}, {1, 1}, {0, 0}, {0, 50 * 64.0f});
    // With the pivot on the top edge, the content hangs down from the top of the view.
    content.SetPivot({0.5f, 1});
    scroll->Content = &content;

    Menu menu;
    for (int i = 0; i < 50; ++i) {
        // Row centres lie 64 apart, starting half a pitch below the top: row 0 at -32, row 49 at
        // -3168. A height of 60 leaves a gap of 4 between rows.
        LayoutRect& row = Rect("Row", content.Node(), {0, 1}, {1, 1}, {0, -32.0f - 64.0f * i}, {-20, 60});
        auto* bg = row.Owner().AddComponent<Image>();
        bg->Type = ImageType::Sliced;
        row.Owner().AddComponent<Button>();
        LayoutRect& icon = Rect("Icon", row.Node(), {0, 0.5f}, {0, 0.5f}, {40, 0}, {48, 48});
        auto* iconImage = icon.Owner().AddComponent<Image>();
        iconImage->Type = ImageType::Filled;
        iconImage->FillAmount = 0.7f;
        LayoutRect& label = Rect("Label", row.Node(), {0, 0}, {1, 1}, {40, 0}, {-200, -10});
        auto* text = label.Owner().AddComponent<TextField>();
        text->Text = "Upgrade " + std::to_string(i + 1) + "  <color=yellow>+25%</color>";
        text->FontSize = 22;
        text->Vertical = VerticalAlignment::Middle;
        LayoutRect& badge = Rect("Badge", row.Node(), {1, 0.5f}, {1, 0.5f}, {-40, 0}, {40, 40});
        badge.Owner().AddComponent<Image>();
        menu.labels.push_back(text);
        menu.icons.push_back(iconImage);
    }
    return menu;
}

// Labels and fills unchanged: layout, geometry and the cached text.
void BM_Menu200(benchmark::State& state) {
    BuildMenu();
    UiEventSystem& ui = World::Current().System<UiEventSystem>();
    CanvasBatch batch;
    for (auto _ : state) {
        // The batch is reused across frames; without clearing, geometry would pile up and the
        // vertex counter would grow with the iterations.
        batch.Clear();
        ui.Draw(batch);
        benchmark::DoNotOptimize(batch.Vertices().data());
    }
    state.counters["commands"] = static_cast<double>(batch.Commands().size());
    state.counters["vertices"] = static_cast<double>(batch.Vertices().size());
    World::Reset();
}
BENCHMARK(BM_Menu200)->Unit(benchmark::kMicrosecond);

// Every label rewritten and every fill changed each frame: text laid out again.
void BM_Menu200Changing(benchmark::State& state) {
    Menu menu = BuildMenu();
    UiEventSystem& ui = World::Current().System<UiEventSystem>();
    CanvasBatch batch;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        for (size_t i = 0; i < menu.labels.size(); ++i) {
            // Label i shows frame + i, so its text differs from the previous frame's and a cached
            // layout can't serve it.
            menu.labels[i]->Text = "Upgrade " + std::to_string(frame + static_cast<int>(i));
            // The fill runs from 0 to 0.99 and wraps: frame 30 with icon 5 gives 0.35, and a sum
            // of 100 gives 0 again.
            menu.icons[i]->FillAmount = static_cast<float>((frame + i) % 100) / 100.0f;
        }
        batch.Clear();
        ui.Draw(batch);
        benchmark::DoNotOptimize(batch.Vertices().data());
    }
    World::Reset();
}
BENCHMARK(BM_Menu200Changing)->Unit(benchmark::kMicrosecond);

// Hit testing a tap against the same menu.
void BM_Menu200Raycast(benchmark::State& state) {
    BuildMenu();
    UiEventSystem& ui = World::Current().System<UiEventSystem>();
    // The point is the centre of the 1920x1080 screen, inside the scroll view; the result is kept
    // alive so the call isn't optimised away.
    for (auto _ : state) benchmark::DoNotOptimize(ui.Raycast({960, 540}));
    World::Reset();
}
BENCHMARK(BM_Menu200Raycast)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
