/*
 * Checks how a MenuController keeps its stack while menus are opened, prepared, closed or
 * destroyed. The tests build small templates in memory, hand them to a controller and then compare
 * the stack's kinds, the menus' states and their active flags. Stack and game input change as soon
 * as a call returns, while the window animation needs frames: Settle steps 30 x 0.02 s = 0.6 s,
 * and tests of in-between states step fewer. Game input is expected off while the stack has an
 * entry and on once it is empty.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/Menus/BasicMenu.h"
#include "framework/Menus/MenuController.h"
#include "tests/framework/Menus/MenuFixture.h"

namespace KorVane::Tests {

// Four kinds of plain test menus: only their kind names differ.
class StackMenuA : public Menus::BasicMenu<StackMenuA> {
    BRAKMOR_REFLECTED(StackMenuA, Menus::BasicMenuBase)
};
class StackMenuB : public Menus::BasicMenu<StackMenuB> {
    BRAKMOR_REFLECTED(StackMenuB, Menus::BasicMenuBase)
};
class StackMenuC : public Menus::BasicMenu<StackMenuC> {
    BRAKMOR_REFLECTED(StackMenuC, Menus::BasicMenuBase)
};
class StackMenuD : public Menus::BasicMenu<StackMenuD> {
    BRAKMOR_REFLECTED(StackMenuD, Menus::BasicMenuBase)
};
BRAKMOR_REFLECT(StackMenuA) {}
BRAKMOR_REFLECT(StackMenuB) {}
BRAKMOR_REFLECT(StackMenuC) {}
BRAKMOR_REFLECT(StackMenuD) {}

namespace {

using Menus::Menu;
using Menus::MenuController;
using Menus::MenuState;

class MenuStackTest : public MenuTest {
protected:
    // A template named after the kind: a canvas at `order`, a window and an input blocker.
    static Engine::TemplateRef AddMenu(const std::string& kind, bool deactivatesUnderlying = false, int order = 5) {
        // Window and InputBlocker refer to the two children by id, so the ref numbers have to
        // agree with the ids further down. The blocker starts inactive; finding it active later
        // therefore means that the opening switched it on.
        nlohmann::json root = {
            {"name", kind},
            {"components",
             {{{"type", "LayoutRect"}},
              {{"type", "Canvas"}, {"SortingOrder", order}, {"OverrideSorting", true}},
              {{"type", kind},
               {"DeactivateUnderlyingMenus", deactivatesUnderlying},
               {"Window", {{"ref", 2}}},
               {"InputBlocker", {{"ref", 3}}}}}},
            {"children",
             {{{"id", 2}, {"name", "Window"}, {"components", {{{"type", "LayoutRect"}}, {{"type", "CanvasGroup"}}}}},
              {{"id", 3},
               {"name", "Blocker"},
               {"active", false},
               {"components", {{{"type", "LayoutRect"}}, {{"type", "Image"}}}}}}}};
        Engine::TemplateRef ref;
        ref.name = kind;
        // The reference keeps the address of the registered template, so that template has to stay
        // registered for as long as a controller uses it.
        ref.target = &Engine::Templates::Add(kind, root);
        return ref;
    }

    std::unique_ptr<MenuController> MakeStack(std::vector<Engine::TemplateRef> templates) {
        return std::make_unique<MenuController>(std::move(templates), true);
    }

    static std::vector<std::string> Kinds(const MenuController& stack) {
        std::vector<std::string> kinds;
        // An entry whose menu was destroyed would show up as "(gone)", so a dead slot left on the
        // stack fails a comparison instead of crashing it.
        for (const auto& entry : stack.Stack()) kinds.push_back(entry ? entry->TypeName() : "(gone)");
        return kinds;
    }
    // Looks at the object's own flag only; a null menu counts as inactive.
    static bool Active(const Menu* menu) { return menu && menu->Owner().ActiveSelf(); }
};

TEST_F(MenuStackTest, OpensByTemplateNameAndAllowsOneInstancePerKind) {
    auto stack = MakeStack({AddMenu("StackMenuA"), AddMenu("StackMenuB")});
    Menu* a = stack->OpenMenu("StackMenuA", nullptr);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->State, MenuState::Opening);
    EXPECT_EQ(a->Owner().Name(), "StackMenuA");

    // A second one of the kind is refused: nothing is returned as opened and the copy goes.
    Engine::LogCapture log;
    // The first StackMenuA is still opening, which already counts as the one instance of its kind,
    // for opening and preparing alike.
    EXPECT_EQ(stack->OpenMenu("StackMenuA", nullptr), nullptr);
    EXPECT_EQ(stack->PrepareMenu("StackMenuA", nullptr), nullptr);
    // Gives the refused copies a frame to disappear before the active instances are counted.
    Step();
    EXPECT_EQ(Kinds(*stack), std::vector<std::string>{"StackMenuA"});
    std::vector<StackMenuA*> alive;
    world.FindAllActive(alive);
    EXPECT_EQ(alive.size(), 1u);

    // An unknown name opens nothing.
    EXPECT_EQ(stack->OpenMenu("NoSuchMenu", nullptr), nullptr);
    EXPECT_TRUE(log.Contains("NoSuchMenu", Engine::LogLevel::Warning));
    // None of the failed calls left an entry behind: the first StackMenuA is still the only one.
    EXPECT_EQ(stack->CountVisibleMenus(), 1);

    // The typed opener uses the kind's short name.
    StackMenuB* b = StackMenuB::Open(*stack, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(stack->SearchForMenu("StackMenuB"), b);
    EXPECT_TRUE(stack->MenuHasFocus(*b));
}

// Opening a flagged menu walks the stack from the bottom and deactivates each menu up to and
// including the first flagged one. A is flagged, so the walk ends right there and B and C stay
// active, although D covers them too.
TEST_F(MenuStackTest, DeactivationWalkStartsAtTheBottomAndStopsAtTheFirstFlaggedMenu) {
    auto stack = MakeStack(
        {AddMenu("StackMenuA", true), AddMenu("StackMenuB"), AddMenu("StackMenuC", true), AddMenu("StackMenuD", true)});
    Menu* a = stack->OpenMenu("StackMenuA", nullptr);
    Menu* b = stack->OpenMenu("StackMenuB", nullptr);
    Menu* c = stack->OpenMenu("StackMenuC", nullptr);
    Settle();
    Menu* d = stack->OpenMenu("StackMenuD", nullptr);
    // [A (flag), B, C (flag)] + D (flag): only A goes.
    EXPECT_FALSE(Active(a));
    EXPECT_TRUE(Active(b));
    EXPECT_TRUE(Active(c));

    Settle();
    stack->CloseTopMenu();
    // D has left the stack but its object lives until the closing animation ends, so the raw
    // pointer can still be read here.
    EXPECT_EQ(d->State, MenuState::Closing);
    EXPECT_TRUE(Active(a));  // closing D brings back A only
    EXPECT_TRUE(Active(b));
    EXPECT_TRUE(Active(c));
    EXPECT_EQ(Kinds(*stack), (std::vector<std::string>{"StackMenuA", "StackMenuB", "StackMenuC"}));
}

// Neither A nor B is flagged, so the walk finds nothing to stop at and deactivates both. Closing C
// has to undo exactly that.
TEST_F(MenuStackTest, AFlaggedMenuOverUnflaggedOnesHidesAndRestoresThemAll) {
    auto stack = MakeStack({AddMenu("StackMenuA"), AddMenu("StackMenuB"), AddMenu("StackMenuC", true)});
    Menu* a = stack->OpenMenu("StackMenuA", nullptr);
    Menu* b = stack->OpenMenu("StackMenuB", nullptr);
    Menu* c = stack->OpenMenu("StackMenuC", nullptr);
    EXPECT_FALSE(Active(a));
    EXPECT_FALSE(Active(b));
    EXPECT_TRUE(Active(c));
    Settle();
    stack->CloseTopMenu();
    EXPECT_TRUE(Active(a));
    EXPECT_TRUE(Active(b));
}

TEST_F(MenuStackTest, ClosingAMenuBelowTheTopRemovesOnlyIt) {
    auto stack = MakeStack({AddMenu("StackMenuA"), AddMenu("StackMenuB", true), AddMenu("StackMenuC")});
    Menu* a = stack->OpenMenu("StackMenuA", nullptr);
    Menu* b = stack->OpenMenu("StackMenuB", nullptr);
    stack->OpenMenu("StackMenuC", nullptr);
    Settle();
    // B is flagged and had deactivated A when it opened. Closing it from the middle takes it off
    // the stack and leaves A as it is.
    b->Close();
    EXPECT_EQ(Kinds(*stack), (std::vector<std::string>{"StackMenuA", "StackMenuC"}));
    EXPECT_EQ(b->State, MenuState::Closing);
    EXPECT_FALSE(Active(a));  // only closing the top menu reactivates the ones it covered
}

TEST_F(MenuStackTest, OnlyEqualSortingOrdersAreRaised) {
    auto stack =
        MakeStack({AddMenu("StackMenuA", false, 5), AddMenu("StackMenuB", false, 5), AddMenu("StackMenuC", false, 5)});
    Menu* a = stack->OpenMenu("StackMenuA", nullptr);
    Menu* b = stack->OpenMenu("StackMenuB", nullptr);
    Menu* c = stack->OpenMenu("StackMenuC", nullptr);
    auto order = [](Menu* m) { return m->Owner().GetComponent<Engine::Canvas>()->SortingOrder; };
    EXPECT_EQ(order(a), 5);
    // The new menu is compared with the top one at that moment: B's 5 equals A's 5, so B becomes 5
    // + 1 = 6.
    EXPECT_EQ(order(b), 6);
    EXPECT_EQ(order(c), 5);  // 5 over a top at 6 is left as it is
}

TEST_F(MenuStackTest, BackKeyDuringTheOpeningIsHandledButClosesNothing) {
    auto stack = MakeStack({AddMenu("StackMenuA")});
    // The cast is unchecked and relies on StackMenuA deriving from BasicMenuBase, through which
    // the members below are reached.
    auto* a = static_cast<Menus::BasicMenuBase*>(stack->OpenMenu("StackMenuA", nullptr));
    int visible = 0, hides = 0;
    a->OnVisible.Subscribe([&] { ++visible; });
    a->OnHide.Subscribe([&] { ++hides; });
    Step(10);  // 0.2 s of the 0.5 s opening
    // True means that the key was consumed, not that a menu was closed.
    EXPECT_TRUE(stack->BackPressed());
    EXPECT_EQ(stack->CountVisibleMenus(), 1);
    EXPECT_EQ(a->State, MenuState::Opening);
    EXPECT_TRUE(a->InputBlocker->Owner().ActiveSelf());

    // Together with the 10 frames before, this makes 26 x 0.02 s = 0.52 s. The blocker goes off
    // along with the change to Visible, and only then does the back key close the menu.
    Step(16);  // the scale tween ends just after 0.5 s and reports visible
    EXPECT_EQ(visible, 1);
    EXPECT_EQ(a->State, MenuState::Visible);
    EXPECT_FALSE(a->InputBlocker->Owner().ActiveSelf());
    EXPECT_TRUE(stack->BackPressed());
    // OnHide has fired by the time BackPressed returns, without another frame.
    EXPECT_EQ(hides, 1);
    EXPECT_EQ(stack->CountVisibleMenus(), 0);
    EXPECT_FALSE(stack->BackPressed());  // an empty stack takes nothing: the app would quit
}

TEST_F(MenuStackTest, ClosingRunsOnUnscaledTimeWhileTheGameIsPaused) {
    auto stack = MakeStack({AddMenu("StackMenuA")});
    // A Ref instead of a raw pointer, because the menu is destroyed during the test and the Ref
    // then tests false.
    Engine::Ref<Menu> a = stack->OpenMenu("StackMenuA", nullptr);
    EXPECT_FALSE(GameInputOn());
    Settle();
    // Stands for the paused game. Step's delta is unscaled time, so the closing animation has to
    // advance in spite of the zero scale.
    Engine::Time::SetTimeScale(0);
    int hidden = 0;
    a->OnHidden.Subscribe([&] { ++hidden; });
    stack->CloseTopMenu();
    // The stack and the game input change at once.
    EXPECT_EQ(stack->CountVisibleMenus(), 0);
    EXPECT_TRUE(GameInputOn());
    Step(20);  // 0.4 s
    EXPECT_TRUE(a);
    EXPECT_EQ(a->State, MenuState::Closing);
    // 20 + 6 frames make 0.52 s. OnHidden marks the end of the closing, and the menu object is
    // gone by then.
    Step(6);  // past 0.5 s
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(a);
}

// Builds one stack with a visible, an opening, a prepared and a destroyed menu, since each could
// trip up a loop that closes them one after another.
TEST_F(MenuStackTest, CloseAllEndsWhateverStateTheEntriesAreIn) {
    auto stack =
        MakeStack({AddMenu("StackMenuA"), AddMenu("StackMenuB"), AddMenu("StackMenuC"), AddMenu("StackMenuD")});
    Engine::Ref<Menu> a = stack->OpenMenu("StackMenuA", nullptr);
    Settle();                                                         // visible
    Engine::Ref<Menu> b = stack->OpenMenu("StackMenuB", nullptr);     // still opening
    Engine::Ref<Menu> c = stack->PrepareMenu("StackMenuC", nullptr);  // prepared, not shown
    Engine::Ref<Menu> d = stack->OpenMenu("StackMenuD", nullptr);
    world.DestroyImmediate(d->Owner());  // gone while on top
    // Four entries minus the destroyed D. The prepared C counts although it was never shown.
    EXPECT_EQ(stack->CountVisibleMenus(), 3);
    EXPECT_FALSE(GameInputOn());

    stack->CloseAllMenus();
    EXPECT_EQ(stack->CountVisibleMenus(), 0);
    EXPECT_TRUE(stack->Stack().empty());
    EXPECT_TRUE(GameInputOn());
    // The closing menus are off the stack but still exist, so their states can be read until
    // Settle has run the animation out.
    for (const auto* m : {&a, &b, &c}) EXPECT_EQ((*m)->State, MenuState::Closing);
    Settle();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);  // the cut-short opening never reported visible
    EXPECT_FALSE(c);
}

TEST_F(MenuStackTest, ADestroyedEntryIsDroppedSoTheBackKeyAndGameInputCarryOn) {
    auto stack = MakeStack({AddMenu("StackMenuA"), AddMenu("StackMenuB")});
    Menu* a = stack->OpenMenu("StackMenuA", nullptr);
    Menu* b = stack->OpenMenu("StackMenuB", nullptr);
    Settle();
    // From here on b dangles and must not be used; the stack has to notice the loss without any
    // close call.
    world.DestroyImmediate(b->Owner());
    EXPECT_EQ(Kinds(*stack), std::vector<std::string>{"StackMenuA"});
    EXPECT_TRUE(stack->BackPressed());  // reaches A instead of reporting a dead top
    EXPECT_EQ(a->State, MenuState::Closing);

    // The destroyed B no longer counts as the one instance of its kind, so the kind can be opened
    // again.
    Menu* again = stack->OpenMenu("StackMenuB", nullptr);
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(GameInputOn());
    world.DestroyImmediate(again->Owner());
    EXPECT_EQ(stack->CountVisibleMenus(), 0);
    // Destroying the last entry is enough to give the input back to the game; no close was
    // requested.
    EXPECT_TRUE(GameInputOn());
}

TEST_F(MenuStackTest, APreparedMenuCannotCloseUntilShown) {
    auto stack = MakeStack({AddMenu("StackMenuA")});
    Menu* a = stack->PrepareMenu("StackMenuA", nullptr);
    ASSERT_NE(a, nullptr);
    // A prepared menu is on the stack and already holds back the game input, yet its state is
    // Hidden.
    EXPECT_EQ(a->State, MenuState::Hidden);
    EXPECT_FALSE(GameInputOn());
    // The request is ignored and the entry stays, so the count remains 1. Once shown and settled,
    // the same menu closes normally.
    stack->CloseTopMenu();
    EXPECT_EQ(stack->CountVisibleMenus(), 1);
    a->Show();
    Settle();
    a->Close();
    EXPECT_EQ(stack->CountVisibleMenus(), 0);
}

}  // namespace
}  // namespace KorVane::Tests
