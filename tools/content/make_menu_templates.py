# Writes the menu and widget templates of the framework screens.
# Run from anywhere: python3 tools/content/make_menu_templates.py
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from menu_template_parts import *  # noqa: F401,F403

# ---- DialogueMenu ----------------------------------------------------------------------------
ids = Ids()
ids.n = 100
tp, ti, tt, mi, mt = 110, 111, 112, 113, 114
confirm, _ = button(ids, "ConfirmButton", "OK", GREEN, (-230, -190), bid=120)
decline, _ = button(ids, "DeclineButton", "No", RED, (0, -190), bid=121)
cancel, _ = button(ids, "CancelButton", "Cancel", GREY, (230, -190), bid=122)
dialogue_window = [
    obj("TitlePanel", [rect((0,1),(1,1),(0,-36),(0,72)), image(HEADER)],
        [obj("TitleIcon", [rect((0,0.5),(0,0.5),(44,0),(48,48)), image((0,0,0,0), raycast=False)], id=ti),
         obj("TitleText", [stretch(), text("Notice", 30, WHITE, 1, 1, bold=True, wrap=False)], id=tt)], id=tp),
    obj("MessageImage", [rect(pos=(0, 60), size=(120, 120)), image(WHITE, raycast=False)], id=mi),
    obj("MessageText", [rect(pos=(0, -20), size=(640, 220)), text("", 26, TEXT, 1, 1)], id=mt),
    confirm, decline, cancel,
]
write("DialogueMenu", basic_menu("DialogueMenu", {
    "TitlePanel": ref(tp), "TitleIcon": ref(ti), "TitleTextField": ref(tt), "MessageImage": ref(mi),
    "MessageTextField": ref(mt), "ConfirmButton": ref(120), "DeclineButton": ref(121), "CancelButton": ref(122)},
    dialogue_window, ids, order=20, window_size=(720, 480), window_color=(1, 1, 1, 0.3125)))

# ---- TermsAndConditionsMenu -----------------------------------------------------------------
ids = Ids(); ids.n = 200
hid = 250
terms_toggle = toggle(ids, "TermsConditionsCheckBox", "I accept the Terms & Conditions", (0, 10))
privacy_toggle = toggle(ids, "DataPrivacyCheckBox", "I accept the Data Privacy Policy", (0, -60))
accept, aid = button(ids, "AcceptButton", "Accept", GREEN, (130, -190), bid=230)
declineb, did = button(ids, "DeclineButton", "Decline", RED, (-130, -190), bid=231)
terms_window = [
    header("Terms & Conditions", ids, hid=hid,
           comps_extra=[{"type": "Button", "Colors": {"Normal": [1, 1, 1, 1], "Highlighted": [1, 1, 1, 1],
                                                      "Pressed": [0.8, 0.8, 0.8, 1], "Selected": [1, 1, 1, 1]}}]),
    obj("Intro", [rect(pos=(0, 120), size=(660, 110)),
                  text("Welcome, pilot! Before you take off, please read and accept our Terms & Conditions "
                       "and Data Privacy Policy. Tap the heading to read them.", 24, TEXT, 1, 1)]),
    terms_toggle, privacy_toggle, accept, declineb,
]
write("TermsAndConditionsMenu", basic_menu("TermsAndConditionsMenu", {
    "Header": ref(hid), "TermsConditionsCheckBox": {"ref": terms_toggle["id"]},
    "DataPrivacyCheckBox": {"ref": privacy_toggle["id"]}, "AcceptButton": ref(aid), "DeclineButton": ref(did),
    "DialogueMenuStyle": "DefaultDialogueStyle",
    "TermsConditionsAndPrivacyPolicyLink": "pages/games-terms.html"},
    terms_window, ids, order=10, window_size=(760, 520), close_on_bg=False, bg_button=False, bg_alpha=0.55))

# ---- PauseMenu --------------------------------------------------------------------------------
ids = Ids(); ids.n = 300
r, rid = button(ids, "RestartLevelButton", "Restart", GREY, (0, 60), size=(300, 64), icon_text=False)
e, eid = button(ids, "ExitButton", "Levels", RED, (0, -20), size=(300, 64), icon_text=False)
c, cid = button(ids, "ContinueButton", "Continue", GREEN, (0, -100), size=(300, 64), icon_text=False)
def achievements_button():
    """Opens the achievements list; the badge counts the achievements not seen yet."""
    normal = hexc(GREEN)
    return obj("AchievementsButton", [rect((0, 1), (0, 1), (44, -36), (56, 56)), image(WHITE),
                                      {"type": "Button", "Colors": colors(normal)}, {"type": "ShowAchievementsListButton"}], [
        obj("Text", [stretch(), text("\u2605", 26, darker(normal, 0.9), 1, 1, bold=True, wrap=False)]),
        obj("Unvisited", [rect((1, 1), (1, 1), (-6, -6), (64, 40)), {"type": "CanvasGroup"},
                          image((0.75, 0.2, 0.15, 1), raycast=False), {"type": "NumberView"}],
            [obj("Number", [stretch(), text("0", 24, WHITE, 1, 1, bold=True, wrap=False)])])])
write("PauseMenu", basic_menu("PauseMenu", {"RestartLevelButton": ref(rid), "ExitButton": ref(eid),
                                            "ContinueButton": ref(cid)},
                              [header("Paused", ids), r, e, c, achievements_button()], ids, window_size=(460, 380)))

ids = Ids(); ids.n = 400
write("OptionsMenu", basic_menu("OptionsMenu", {}, [header("Options", ids), settings_panel(ids, -30)], ids,
                                window_size=(700, 420), close_button=True))

# ---- LevelSelectMenu ---------------------------------------------------------------------------
def level_grid(scroll_id, content_id, levels=100):
    return obj("LevelGrid", [rect((0,0),(1,1),(0,-36),(-40,-112)), {"type": "RectMask"},
                             {"type": "ScrollView", "Content": ref(content_id), "Horizontal": False,
                              "MovementType": 2},
                             {"type": "LevelSelectView", "LevelViewTemplate": "LevelView",
                              "TotalNumberOfAvailableLevels": levels, "NumberOfLevelsPerRow": 5,
                              "Padding": {"left": 20, "right": 20, "top": 20, "bottom": 20,
                                          "columns": 24, "rows": 24}}],
               [obj("Content", [rect((0,0),(1,0),(0,0),(0,400),(0,0))], id=content_id)], id=scroll_id)

ids = Ids(); ids.n = 500
write("LevelSelectMenu", basic_menu("LevelSelectMenu", {}, [
    header("Select Level", ids), level_grid(520, 521)], ids, window_size=(900, 560), close_button=True))

# ---- Level button, stars, wallet view, coin, reward view ----------------------------------------
STAR = "StarIcon"
def stars_view(sid, y=-38, size=26):
    b, s_, g = sid + 1, sid + 2, sid + 3
    return obj("Stars", [rect(pos=(0, y), size=(3 * size + 8, size)),
                         {"type": "LevelStarsView", "BronzeStar": ref(b), "SilverStar": ref(s_), "GoldStar": ref(g)}],
               [obj("Bronze", [rect(pos=(-(size + 4), 0), size=(size, size)), image((0.8, 0.5, 0.25, 1), raycast=False, Sprite=STAR)], id=b),
                obj("Silver", [rect(pos=(0, 0), size=(size, size)), image((0.82, 0.84, 0.88, 1), raycast=False, Sprite=STAR)], id=s_),
                obj("Gold", [rect(pos=(size + 4, 0), size=(size, size)), image((1, 0.84, 0.2, 1), raycast=False, Sprite=STAR)], id=g)],
               id=sid)

write("LevelView", {"name": "LevelView", "id": 1, "components": [
    rect(size=(120, 120)), image((0.55, 0.55, 0.55, 1)), {"type": "Button", "Colors": colors(WHITE)},
    {"type": "LevelView", "ButtonImage": ref(1), "LevelNumber": ref(2), "LockedIcon": ref(3), "Highlight": ref(4),
     "ThreeStarsView": ref(10), "RewardImage": ref(5)}],
    "children": [
        obj("Highlight", [rect(size=(136, 136)), image((1, 0.9, 0.5, 0.45), raycast=False)], id=4),
        obj("Number", [rect(pos=(0, 10), size=(110, 70)), text("1", 44, WHITE, 1, 1, bold=True, wrap=False)], id=2),
        obj("Locked", [rect(pos=(0, 0), size=(110, 60)), text("LOCKED", 20, (0.85, 0.85, 0.85, 1), 1, 1, bold=True, wrap=False)], id=3),
        stars_view(10),
        obj("Reward", [rect(pos=(46, 46), size=(40, 40)), image(WHITE, raycast=False)], id=5, active=False)]})

write("FloatingCurrency", {"name": "FloatingCurrency", "components": [
    rect(size=(48, 48)), image(WHITE, raycast=False, Sprite="CoinIcon", PreserveAspect=True),
    {"type": "FloatingCurrency"}]})

def wallet_view(name, pos, vid):
    icon, amount = vid + 1, vid + 2
    return obj(name, [rect((1, 1), (1, 1), pos, (220, 64)), image((0, 0, 0, 0.35), raycast=False),
                      {"type": "WalletView", "CurrencyIcon": ref(icon), "AmountText": ref(amount),
                       "FloatingCurrencyTemplate": "FloatingCurrency", "VanishingTextTemplate": "FloatingText",
                       "Currency": "Coins"}],
               # The icon's picture is the currency's, set by the view.
               [obj("Icon", [rect((0, 0.5), (0, 0.5), (34, 0), (48, 48)),
                             image(WHITE, raycast=False, PreserveAspect=True)], id=icon),
                obj("Amount", [rect((0, 0), (1, 1), (34, 0), (-78, 0)), text("0", 32, WHITE, 0, 1, bold=True, wrap=False)],
                    id=amount)], id=vid)
write("WalletView", wallet_view("WalletView", (-130, -52), 1))

def reward_view(kind, extra_fields=None, extra_children=()):
    """The level reward; the weapon variant adds a holder for the unlocked weapon's model."""
    fields = {"type": kind, "RewardIcon": ref(2), "Reward": ref(3), "Currency": "Coins", "Amount": 10,
              "WeaponUpgradeRewardProbability": 0.25, "WeaponUpgradeRewardTemplate": "WeaponUpgradeRewardView"}
    fields.update(extra_fields or {})
    return {"name": kind, "components": [rect(size=(160, 160)), fields], "children": [
        obj("Chest", [rect(size=(110, 110)), image(WHITE, raycast=False, Sprite="LevelRewardIcon", PreserveAspect=True)],
            id=2),
        obj("Reward", [rect(size=(160, 80)), {"type": "RewardView", "CurrencyIcon": ref(4), "RewardAmountText": ref(5),
                                              "Currency": "Coins", "RewardAmount": 10}],
            [obj("Icon", [rect((0, 0.5), (0, 0.5), (30, 0), (56, 56)), image(WHITE, raycast=False, Sprite="CoinIcon")], id=4),
             obj("Amount", [rect((0, 0), (1, 1), (30, 0), (-60, 0)), text("+10", 40, WHITE, 0, 1, bold=True, wrap=False)], id=5)],
            id=3, active=False), *extra_children]}
write("LevelRewardView", reward_view("LevelRewardView"))
write("WeaponRewardView", reward_view("WeaponRewardView", {"Weapon3DModelHolder": ref(6)},
                                      [dict(obj("Weapon3DModelHolder", [], id=6), position=[0, 150, -60],
                                            rotation=[20, 35, 0], scale=[60, 60, 60])]))

def ad_button(kind, label, pos, bid, fields):
    tid = bid + 1
    comps = [rect(pos=pos, size=(300, 72)), image(WHITE), {"type": "Button", "Colors": colors(hexc(GREEN))},
             dict({"type": kind}, **fields)]
    kids = [obj("Text", [rect((0, 0), (1, 1), (-30, 0), (-60, 0)), text(label, 26, darker(hexc(GREEN), 0.9), 1, 1, bold=True, wrap=False)], id=tid)]
    if kind == "PlayVideoAdButton":
        icon, amount = bid + 2, bid + 3
        comps[-1].update({"CurrencyIcon": ref(icon), "RewardAmountText": ref(amount)})
        kids = [obj("Text", [rect((0, 0), (1, 1), (-50, 0), (-100, 0)), text(label, 24, darker(hexc(GREEN), 0.9), 1, 1, bold=True, wrap=False)]),
                obj("Icon", [rect((1, 0.5), (1, 0.5), (-90, 0), (40, 40)), image(WHITE, raycast=False, Sprite="CoinIcon")], id=icon),
                obj("Amount", [rect((1, 0.5), (1, 0.5), (-40, 0), (60, 40)), text("+25", 24, WHITE, 0, 1, bold=True, wrap=False)], id=amount)]
    return obj(kind, comps, kids, id=bid)
write("InterstitialGiftButton", ad_button("InterstitialGiftButton", "Free gift", (0, 0), 1, {"GiftAmount": 1, "Currency": "Coins"}))
write("PlayVideoAdButton", ad_button("PlayVideoAdButton", "Watch", (0, 0), 1, {"Currency": "Coins", "RewardAmount": 25}))

# ---- LevelCompleteMenu -------------------------------------------------------------------------
ids = Ids(); ids.n = 600
beam = 610
sun = obj("SunBeam", [rect(pos=(0, 40), size=(900, 900)), {"type": "CanvasGroup", "Alpha": 0.5},
                      image((1, 0.86, 0.45, 0.6), raycast=False)], id=beam)
write("LevelCompleteMenu", basic_menu("LevelCompleteMenu", {"SunBeamAnimation": ref(beam)}, [
    header("Level Complete", ids),
    obj("Message", [rect(pos=(0, 0), size=(560, 120)), text("Well done, pilot!", 30, TEXT, 1, 1)])],
    ids, window_size=(620, 380), close_button=True, extra_children=[sun]))

# ---- AchievementsListMenu ----------------------------------------------------------------------
ids = Ids(); ids.n = 700
content, head = 710, 711
write("AchievementsListMenu", basic_menu("AchievementsListMenu", {
    "AchievementViewTemplate": "AchievementView", "Content": ref(content), "Header": ref(head)}, [
    header("Achievements", ids),
    obj("Scroll", [rect((0,0),(1,1),(0,-36),(-40,-112)), {"type": "RectMask"}], [
        obj("Content", [rect((0,1),(1,1),(0,0),(0,0),(0.5,1))], [
            obj("ListHeader", [rect((0,1),(1,1),(0,-25),(0,50)),
                               text("Collect them all", 24, DIM, 1, 1)], id=head)], id=content)])],
    ids, window_size=(760, 580), close_button=True))

# ---- Widget templates ------------------------------------------------------------------------
write("FloatingText", {"name": "FloatingText", "components": [
    rect(size=(300, 60)), text("+0", 40, (1, 0.92, 0.3, 1), 1, 1, bold=True, wrap=False),
    {"type": "FloatingText"}]})
write("Gauge", {"name": "Gauge", "components": [rect(size=(300, 32)), {"type": "Gauge", "ProgressBar": ref(2), "Text": ref(3)}],
                "children": [
    obj("Back", [stretch(), image((0.2, 0.22, 0.24, 1), raycast=False)]),
    obj("Fill", [stretch(), image(hexc(GREEN), raycast=False, Type=2, FillMethod=0, FillAmount=0)], id=2),
    obj("Percent", [stretch(), text("0%", 22, WHITE, 1, 1, bold=True, wrap=False)], id=3)]})
write("NumberView", {"name": "NumberView", "components": [
    rect(size=(64, 40)), {"type": "CanvasGroup"}, image((0.75, 0.2, 0.15, 1), raycast=False), {"type": "NumberView"}],
    "children": [obj("Number", [stretch(), text("0", 24, WHITE, 1, 1, bold=True, wrap=False)])]})
write("StepperGauge", {"name": "StepperGauge", "components": [
    rect(size=(350, 20)), {"type": "StepperGauge", "Color": [0.3, 0.33, 0.36, 1], "StepsCount": 8, "Step": 0,
                           "FrontColor": list(hexc(GREEN)), "RaycastTarget": False}]})
write("TwoWayStepperGauge", {"name": "TwoWayStepperGauge", "components": [
    rect(size=(350, 20)), {"type": "TwoWayStepperGauge", "Color": [0.3, 0.33, 0.36, 1], "StepsCount": 4, "Step": 0,
                           "FrontColor": list(hexc(GREEN)), "BackColor": list(hexc(RED)), "RaycastTarget": False}]})
ids = Ids(); ids.n = 900
b, _ = button(ids, "IconTextButton", "Button", GREEN, (0, 0))
b.pop("id")
b["children"].insert(0, obj("Icon", [rect((0,0.5),(0,0.5),(36,0),(40,40)), image(WHITE, raycast=False)], active=False))
write("IconTextButton", b)
print("ok")
