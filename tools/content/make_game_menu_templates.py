# Writes the menu templates of the game's screens: level lost, level won, pause and options.
# Run from anywhere: python3 tools/content/make_game_menu_templates.py
import os, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from menu_template_parts import *  # noqa: F401,F403

GOLD = (1, 0.84, 0.2, 1)
BADGE_RED = (0.75, 0.2, 0.15, 1)
TEAM_COLORS = [(0.85, 0.3, 0.25, 1), (0.85, 0.8, 0.4, 1), (0.4, 0.65, 0.9, 1)]

def badge(ids, pos):
    """The upgrade-points badge on a button's corner."""
    nid = ids.next()
    return obj("UpgradePoints", [rect((1, 1), (1, 1), pos, (48, 36)), {"type": "CanvasGroup"},
                                 image(BADGE_RED, raycast=False), {"type": "NumberView"}],
               [obj("Number", [stretch(), text("0", 22, WHITE, 1, 1, bold=True, wrap=False)])], id=nid), nid

def price_tag(ids, amount, pos):
    tid, icon, amount_text = ids.next(), ids.next(), ids.next()
    return obj("PriceTag", [rect(pos=pos, size=(120, 40)),
                            {"type": "PriceTagView", "CurrencyIcon": ref(icon), "PriceAmountText": ref(amount_text),
                             "Currency": "Coins", "PriceAmount": amount}],
               [obj("CurrencyIcon", [rect((0, 0.5), (0, 0.5), (16, 0), (28, 28)), image(WHITE, raycast=False)], id=icon),
                obj("Amount", [rect((0, 0), (1, 1), (18, 0), (-36, 0)), text("-0", 24, WHITE, 1, 1, bold=True, wrap=False)],
                    id=amount_text)], id=tid)

def counter(ids, name, pos, color, sprite):
    """One kill badge: its number is the first text, then the kind's icon in the team's colour."""
    cid, icon = ids.next(), ids.next()
    return obj(name, [rect(pos=pos, size=(96, 40)), image((0.2, 0.23, 0.26, 1), raycast=False),
                      {"type": "EnemiesCounter", "Icon": ref(icon)}],
               [obj("Number", [rect((0, 0), (1, 1), (18, 0), (-36, 0)), text("0", 24, WHITE, 1, 1, bold=True, wrap=False)]),
                obj("Icon", [rect((0, 0.5), (0, 0.5), (18, 0), (30, 30)),
                             image(color, raycast=False, Sprite=sprite, PreserveAspect=True)], id=icon)], id=cid)

def stars_view(ids, pos):
    vid, stars = ids.next(), []
    for i, (name, color) in enumerate([("Bronze", (0.8, 0.5, 0.25, 1)), ("Silver", (0.82, 0.84, 0.88, 1)),
                                       ("Gold", (1, 0.84, 0.2, 1))]):
        stars.append(obj(name, [rect(pos=(-70 + i * 70, 0), size=(56, 56)),
                                image(color, raycast=False, Sprite="StarIcon")], id=ids.next()))
    return obj("LevelStarsView", [rect(pos=pos, size=(220, 60)),
                                  {"type": "LevelStarsView", "BronzeStar": ref(stars[0]["id"]),
                                   "SilverStar": ref(stars[1]["id"]), "GoldStar": ref(stars[2]["id"])}],
               stars, id=vid), vid

def stats_view(ids, pos):
    sid = ids.next()
    teams = [("Enemy", "Enemy"), ("Civilian", "Civilians"), ("Player", "Own")]
    kinds = [("Humans", "Soldiers", "KillHumanIcon"), ("Vehicles", "Vehicles", "KillVehicleIcon"),
             ("Structures", "Buildings", "KillStructureIcon")]
    fields, kids = {"type": "GameplayStatsView"}, []
    for c, (_, label, _) in enumerate(kinds):
        kids.append(obj("Kind" + str(c), [rect(pos=(-60 + c * 110, 66), size=(108, 28)), text(label, 18, DIM, 1, 1, wrap=False)]))
    for r, (team, label) in enumerate(teams):
        kids.append(obj(team + "Label", [rect(pos=(-200, 30 - r * 48), size=(120, 40)), text(label, 20, TEXT, 2, 1, wrap=False)]))
        for c, (kind, _, sprite) in enumerate(kinds):
            name = team + kind + "Killed"
            b = counter(ids, name, (-60 + c * 110, 30 - r * 48), TEAM_COLORS[r], sprite)
            fields[name] = ref(b["id"])
            kids.append(b)
    return obj("Statistics", [rect(pos=pos, size=(460, 170)), fields], kids, id=sid), sid

# ---- LevelLostMenu -------------------------------------------------------------------------------
ids = Ids(); ids.n = 1000
heal, heal_id = button(ids, "HealAndContinueButton", "Repair", GREEN, (0, 20), size=(270, 80), icon_text=False)
heal["children"][0]["components"][0] = rect((0, 0.5), (1, 1), (0, 0), (0, 0))
heal["children"].append(price_tag(ids, 150, (0, -20)))
ad, ad_id = button(ids, "HealByWatchingAdButton", "Watch ad & repair", GREEN, (0, 20), size=(270, 80), icon_text=False, font=22)
note_id = ids.next()
note = obj("NoMoreHealingsRemaining", [rect(pos=(0, 20), size=(560, 80)),
                                        text("No repairs left for this attempt", 26, DIM, 1, 1)], id=note_id, active=False)
retry, retry_id = button(ids, "RetryButton", "Retry", GREY, (-130, -120), size=(220, 64), icon_text=False)
armory, armory_id = button(ids, "ArmoryButton", "Armory", GREY, (130, -120), size=(220, 64), icon_text=False)
b, badge_id = badge(ids, (-6, -6))
armory["children"].append(b)
write("LevelLostMenu", basic_menu("LevelLostMenu", {
    "RetryButton": ref(retry_id), "HealAndContinueButton": ref(heal_id), "HealByWatchingAdButton": ref(ad_id),
    "NoMoreHealingsRemaining": ref(note_id), "ArmoryButton": ref(armory_id), "WeaponUpgradesNumberView": ref(badge_id)},
    [header("Helicopter down", ids),
     obj("Message", [rect(pos=(0, 110), size=(620, 50)), text("Repair and fight on, or try again.", 24, TEXT, 1, 1)]),
     heal, ad, note, retry, armory],
    ids, order=15, window_size=(700, 420), close_on_bg=False, bg_button=False, bg_alpha=0.45))

# ---- LevelWonMenu --------------------------------------------------------------------------------
ids = Ids(); ids.n = 1200
glow_id, level_id, score_id, improved_id, stars_parent = ids.next(), ids.next(), ids.next(), ids.next(), ids.next()
glow = obj("BackgroundAnimation", [stretch(), {"type": "CanvasGroup", "Alpha": 0.6},
                                   image((1, 0.86, 0.45, 0.18), raycast=False)], id=glow_id)
stats, stats_id = stats_view(ids, (0, -10))
stars, stars_id = stars_view(ids, (0, 0))  # placed by its parent
cont, cont_id = button(ids, "ContinueButton", "Next level", GREEN, (200, -205), size=(240, 64), icon_text=False)
cont_ad, cont_ad_id = button(ids, "ContinueWithAdButton", "Next level (ad)", GREEN, (200, -205), size=(240, 64),
                             icon_text=False, font=22)
again, again_id = button(ids, "PlayAgainButton", "Play again", GREY, (-40, -205), size=(200, 64), icon_text=False)
armory, armory_id = button(ids, "ArmoryButton", "Armory", GREY, (-260, -205), size=(180, 64), icon_text=False)
b, badge_id = badge(ids, (-6, -6))
armory["children"].append(b)
write("LevelWonMenu", basic_menu("LevelWonMenu", {
    "BackgroundAnimation": ref(glow_id), "LevelNumberText": ref(level_id), "HighscoreText": ref(score_id),
    "ContinueButton": ref(cont_id), "ContinueWithAdButton": ref(cont_ad_id), "Statistics": ref(stats_id),
    "LevelStarsParent": ref(stars_parent), "LevelStarsView": ref(stars_id), "ImprovedHighscoreText": ref(improved_id), "ArmoryButton": ref(armory_id),
    "PlayAgainButton": ref(again_id), "WeaponUpgradesNumberView": ref(badge_id)},
    [obj("Header", [rect((0, 1), (1, 1), (0, -36), (0, 72)), image(HEADER)],
         [obj("LevelNumberText", [stretch(), text("Level 1 complete", 32, (0.85, 0.95, 0.7, 1), 1, 1, bold=True, wrap=False)],
              id=level_id)]),
     obj("HighscoreText", [rect(pos=(0, 165), size=(400, 60)), text("+0", 46, GOLD, 1, 1, bold=True, wrap=False)], id=score_id),
     obj("ImprovedHighscoreText", [rect(pos=(250, 165), size=(200, 40)), text("New best!", 26, hexc(GREEN), 1, 1, bold=True,
                                                                            wrap=False)], id=improved_id, active=False),
     obj("LevelStarsParent", [rect(pos=(0, 110), size=(300, 60))], [stars], id=stars_parent),
     stats, cont, cont_ad, again, armory],
    ids, order=15, window_size=(820, 520), close_on_bg=False, bg_button=False, bg_alpha=0.45, extra_children=[glow]))

# ---- PauseGameMenu -------------------------------------------------------------------------------
ids = Ids(); ids.n = 1400
r, rid = button(ids, "RestartLevelButton", "Restart", GREY, (0, 60), size=(300, 64), icon_text=False)
h, hid_ = button(ids, "HomeButton", "Home", RED, (0, -20), size=(300, 64), icon_text=False)
c, cid = button(ids, "ContinueButton", "Continue", GREEN, (0, -100), size=(300, 64), icon_text=False)
write("PauseGameMenu", basic_menu("PauseGameMenu", {"RestartLevelButton": ref(rid), "HomeButton": ref(hid_),
                                                    "ContinueButton": ref(cid)},
                                  [header("Paused", ids), r, h, c], ids, order=15, window_size=(460, 380)))

# ---- GameOptionsMenu -----------------------------------------------------------------------------
ids = Ids(); ids.n = 1600
stats, stats_id = stats_view(ids, (0, -150))
write("GameOptionsMenu", basic_menu("GameOptionsMenu", {"GameplayStatsView": ref(stats_id)},
                                    [header("Options", ids), settings_panel(ids, 90),
                                     obj("StatsTitle", [rect(pos=(0, -40), size=(500, 36)),
                                                        text("Lifetime kills", 24, TEXT, 1, 1, bold=True, wrap=False)]),
                                     stats], ids, window_size=(720, 600), close_button=True))
# ---- WeaponsMenu ---------------------------------------------------------------------------------
ids = Ids(); ids.n = 1800
wallet_id, wicon, wtext = ids.next(), ids.next(), ids.next()
wallet = obj("ScoreWalletView", [rect((0.5, 1), (0.5, 1), (0, -40), (240, 56)), image((0.1, 0.12, 0.14, 0.9), raycast=False),
                                 {"type": "WalletView", "CurrencyIcon": ref(wicon), "AmountText": ref(wtext),
                                  "Currency": "Coins"}],
             [obj("Icon", [rect((0, 0.5), (0, 0.5), (32, 0), (36, 36)), image(WHITE, raycast=False, PreserveAspect=True)], id=wicon),
              obj("Amount", [rect((0, 0), (1, 1), (24, 0), (-64, 0)), text("0", 28, WHITE, 1, 1, bold=True, wrap=False)],
                  id=wtext)], id=wallet_id)
area_id, name_id, unlock_id, content_id = ids.next(), ids.next(), ids.next(), ids.next()
avail_id, total_id, renderer_id, view_id, locked_id, holder_id = [ids.next() for _ in range(6)]
prev, prev_id = button(ids, "PrevWeaponButton", "<", GREY, (-300, 150), size=(64, 64), icon_text=False, font=32)
nxt, next_id = button(ids, "NextWeaponButton", ">", GREY, (300, 150), size=(64, 64), icon_text=False, font=32)
# The slot buttons are weapon buttons anchored to the screen's bottom: they slide in from below it.
slots, slot_ids, badge_ids = [], [], []
for i in range(2):
    sid = ids.next()
    bd, bid = badge(ids, (-6, -6))
    # The button's own rect puts its bottom-right corner 24 left of and above the slot's point.
    slots.append(obj("WeaponSlot" + str(i), [rect((0.5, 0), (0.5, 0), (14 + i * 170, 0), (0, 0))], [
        {"template": "WeaponSelectButton", "name": "WeaponButton" + str(i), "id": sid},
        obj("Badge", [rect((0.5, 0.5), (0.5, 0.5), (-24, 174), (0, 0))], [bd])]))
    slot_ids.append(sid); badge_ids.append(bid)
def gauge(name, gid, y, color):
    return obj(name, [rect(pos=(0, y), size=(585, 18)),
                      {"type": "StepperGauge", "Color": [0.3, 0.33, 0.36, 1], "StepsCount": 0, "Step": 0,
                       "FrontColor": list(color), "RaycastTarget": False}], id=gid)
area = obj("WeaponSelectView", [rect(pos=(0, 0), size=(720, 360)), {"type": "CanvasGroup"}], [
    obj("Weapon3DRenderer", [rect(pos=(0, 150), size=(480, 80)), image((0.08, 0.1, 0.12, 1), raycast=False)], id=renderer_id),
    obj("Weapon3DView", [rect(pos=(0, 150), size=(480, 80))],
        [obj("Weapon3DModelHolder", [rect((0, 0), (1, 1), (0, 0), (-8, -8))], id=holder_id)], id=view_id),
    obj("WeaponLockedView", [rect(pos=(0, 150), size=(480, 80)), image((0.08, 0.1, 0.12, 1), raycast=False)],
        [obj("Lock", [stretch(), text("LOCKED", 30, DIM, 1, 1, bold=True, wrap=False)])], id=locked_id, active=False),
    obj("WeaponNameText", [rect(pos=(0, 90), size=(480, 40)), text("", 30, WHITE, 1, 1, bold=True, wrap=False)], id=name_id),
    obj("WeaponUnlocksAtLevelText", [rect(pos=(0, 20), size=(480, 40)), text("", 26, DIM, 1, 1, wrap=False)], id=unlock_id,
        active=False),
    obj("Attributes", [rect(pos=(0, -30), size=(600, 160)), {"type": "RectMask"}], [
        obj("WeaponAttributesContent", [rect((0, 1), (1, 1), (0, 0), (0, 0), (0.5, 1))], id=content_id)]),
    obj("Gauges", [rect(pos=(0, -140), size=(560, 50))], [
        gauge("AvailableUpgradePointsGauge", avail_id, 12, hexc(GREEN)),
        gauge("TotalAvailableUpgradePointsGauge", total_id, -12, (0.55, 0.6, 0.5, 1))]),
    prev, nxt], id=area_id)
write("WeaponsMenu", basic_menu("WeaponsMenu", {
    "ScoreWalletView": ref(wallet_id), "WeaponSelectView": ref(area_id),
    "WeaponButtons": [ref(i) for i in slot_ids], "WeaponUpgradeNumberViews": [ref(i) for i in badge_ids],
    "PrevWeaponButton": ref(prev_id), "NextWeaponButton": ref(next_id), "WeaponNameText": ref(name_id),
    "WeaponUnlocksAtLevelText": ref(unlock_id), "WeaponAttributesContent": ref(content_id),
    "WeaponAttributeViewTemplate": "WeaponAttributeView",
    "AvailableUpgradePointsGauge": ref(avail_id), "TotalAvailableUpgradePointsGauge": ref(total_id),
    "Weapon3DRenderer": ref(renderer_id), "Weapon3DView": ref(view_id), "WeaponLockedView": ref(locked_id),
    "Weapon3DModelHolder": ref(holder_id)},
    [header("Armory", ids), area], ids, order=30, window_size=(760, 500), close_button=True,
    extra_children=[wallet], after_window=slots))

# The attribute row (WeaponAttributeView) is written by make_weapon_widget_templates.py.
print("ok")
