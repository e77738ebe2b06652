# Puts the level director's in-level display into the gameplay scenes: the level caption, the
# typed clock line and the three enemy counters on GameplayCanvas, wired to the director
# together with the star display and the floating score template.
# Run after make_ui_icons.py (the counter icons): python3 tools/content/make_gameplay_hud.py
import json
import pathlib

A = pathlib.Path(__file__).resolve().parents[2] / "assets"
SCENES = ("Gameplay", "GameplayMedium", "GameplayShort")
# Local ids of the display's objects; the scenes use ids below 40.
CAPTION, CLOCK = 40, 41
COUNTERS = [  # field, object name, id, icon id, icon sprite
    ("HumanEnemiesCounter", "EnemySoldiersCounter", 42, 43, "IconEnemySoldier"),
    ("VehicleEnemiesCounter", "EnemyVehiclesCounter", 44, 45, "IconEnemyVehicle"),
    ("StructureEnemiesCounter", "EnemyStructuresCounter", 46, 47, "IconEnemyStructure"),
]
NAMES = {"CurrentLevelText", "CurrentTimeText"} | {c[1] for c in COUNTERS}

# The director stacks the counters from here downwards in steps of 100 (soldiers, vehicles,
# structures): they sit at the left edge, clear of the stars (top middle) and the weapon
# buttons (bottom right).
COUNTER_X, FIRST_COUNTER_Y = 24, -100
COUNTER_SIZE = [150, 72]
ENEMY_TINT = [1, 0.72, 0.62, 1]


def rect(anchor, pivot, position, size):
    return {"type": "LayoutRect", "AnchorMin": anchor, "AnchorMax": anchor, "Pivot": pivot,
            "AnchoredPosition": position, "SizeDelta": size}


def text(value, size, colour, bold):
    return {"type": "TextField", "Text": value, "FontSize": size, "Color": colour, "HorizontalAlignment": 1,
            "VerticalAlignment": 1, "Wrap": False, "Bold": bold}


def caption():
    # Large in the upper middle, below the stars; the director shows it at every start and
    # fades it out while it grows.
    return {"id": CAPTION, "name": "CurrentLevelText", "active": False,
            "components": [rect([0.5, 1], [0.5, 0.5], [0, -150], [640, 110]), text("Level 1", 76, [1, 1, 1, 1], True)]}


def clock():
    # The word it holds comes before the typed time of day: "Local time, 07:30".
    return {"id": CLOCK, "name": "CurrentTimeText", "active": False,
            "components": [rect([0.5, 1], [0.5, 0.5], [0, -225], [600, 40]),
                           text("Local time", 28, [0.92, 0.95, 1, 0.95], False)]}


def counter(name, oid, icon_id, sprite, y):
    return {"id": oid, "name": name, "active": False,
            "components": [rect([0, 1], [0, 0.5], [COUNTER_X, y], COUNTER_SIZE),
                           {"type": "Image", "Color": [0.06, 0.07, 0.06, 0.62], "RaycastTarget": False},
                           {"type": "EnemiesCounter", "Icon": {"ref": icon_id}, "HideIfZero": True}],
            "children": [
                {"id": icon_id, "name": "Icon",
                 "components": [rect([0, 0.5], [0.5, 0.5], [38, 0], [54, 54]),
                                {"type": "Image", "Color": ENEMY_TINT, "Sprite": sprite, "PreserveAspect": True,
                                 "RaycastTarget": False}]},
                {"name": "Number",
                 "components": [{"type": "LayoutRect", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "Pivot": [0.5, 0.5],
                                 "AnchoredPosition": [36, 0], "SizeDelta": [-72, 0]},
                                text("0", 40, [1, 1, 1, 1], True)]}]}


def find(objects, name):
    for o in objects:
        if o.get("name") == name:
            return o
        f = find(o.get("children", []), name)
        if f:
            return f
    return None


for scene in SCENES:
    path = A / "scenes" / f"{scene}.json"
    data = json.loads(path.read_text())
    canvas = find(data["objects"], "GameplayCanvas")
    director = find(data["objects"], "LevelDirector")
    manager = next(c for c in director["components"] if c["type"] == "GameplayManager")
    # Replaced, not added again, when the script runs twice; drawn under the weapon buttons.
    kept = [c for c in canvas["children"] if c.get("name") not in NAMES]
    hud = [caption(), clock()] + [counter(name, oid, icon, sprite, FIRST_COUNTER_Y - 100 * i)
                                  for i, (_, name, oid, icon, sprite) in enumerate(COUNTERS)]
    canvas["children"] = hud + kept
    manager["CurrentLevelText"] = {"ref": CAPTION}
    manager["CurrentTimeText"] = {"ref": CLOCK}
    for field, _, oid, _, _ in COUNTERS:
        manager[field] = {"ref": oid}
    manager["FloatingScoreTemplate"] = "FloatingText"
    path.write_text(json.dumps(data, indent=1) + "\n")
    print("ok", path)
