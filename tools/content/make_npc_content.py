# Writes the NPC templates: soldiers, allies and civilians built on the human body templates,
# the enemy vehicles with their wrecks and the enemy structures; places the structures in the
# objective chunks and the vehicles in the road chunks, and fills the template library's NPC
# tables and the level director's squad in the gameplay scenes.
# Run after make_human_content.py: python3 tools/content/make_npc_content.py
import copy
import json
import pathlib

A = pathlib.Path(__file__).resolve().parents[2] / "assets"


def load(path):
    return json.loads(path.read_text())


def dump(path, data):
    path.write_text(json.dumps(data, indent=1) + "\n")


def ids_by_name(o, out=None):
    out = {} if out is None else out
    if "id" in o and "name" in o:
        out.setdefault(o["name"], o["id"])
    for c in o.get("children", []):
        ids_by_name(c, out)
    return out


def find(o, name):
    if o.get("name") == name:
        return o
    for c in o.get("children", []):
        f = find(c, name)
        if f:
            return f
    return None


def recolour(o, old, new):
    for c in o.get("components", []):
        if c.get("type") == "MeshRenderer":
            c["Materials"] = [new if m == old else m for m in c["Materials"]]
    for c in o.get("children", []):
        recolour(c, old, new)


# ---- colours that tell the sides apart from the helicopter's height ----
LOOK = {"AllyBlueBright": [0.2, 0.45, 1.0], "CivilianShirtYellow": [0.98, 0.88, 0.45],
        "CivilianShirtWhite": [0.95, 0.95, 0.92], "CivilianShirtPink": [0.95, 0.62, 0.7],
        "EnemyVehicleOlive": [0.33, 0.37, 0.2], "EnemyMarkRed": [0.7, 0.1, 0.08],
        "WreckBlack": [0.12, 0.11, 0.1], "TyreBlack": [0.08, 0.08, 0.08],
        "AlarmLight": [1.0, 0.15, 0.1], "BunkerConcrete": [0.55, 0.53, 0.48], "RadarDish": [0.75, 0.77, 0.78]}
dump(A / "data" / "NPCLook.json", {"assets": [{"kind": "Material", "name": n, "Color": c} for n, c in LOOK.items()]})

# ---- humans ----
HUMANS = [
    # name, body, kind, team, weapon, difficulty, score, health, recolours
    ("EnemyRifleman", "HumanSoldier", "EnemyHumanNPC", "Enemy", "WeaponRifle", 25, 50, 30, {}),
    ("EnemyRocketSoldier", "HumanSoldier", "EnemyHumanNPC", "Enemy", "WeaponRocketLauncherInfantry", 40, 80, 30,
     {"SoldierOlive": "EnemyMarkRed"}),
    ("AllyRifleman", "HumanAlly", "PlayerHumanNPC", "Ally", "WeaponRifle", 0, 0, 40, {"SoldierOlive": "AllyBlueBright"}),
    ("Civilian", "HumanCivilian", "CivilianHumanNPC", "Neutral", None, 0, -50, 20, {}),
    ("CivilianYellow", "HumanCivilian", "CivilianHumanNPC", "Neutral", None, 0, -50, 20,
     {"CivilianShirt": "CivilianShirtYellow"}),
    ("CivilianWhite", "HumanCivilian", "CivilianHumanNPC", "Neutral", None, 0, -50, 20,
     {"CivilianShirt": "CivilianShirtWhite", "CivilianTrousers": "SoldierOliveDark"}),
    ("CivilianPink", "HumanCivilian", "CivilianHumanNPC", "Neutral", None, 0, -50, 20,
     {"CivilianShirt": "CivilianShirtPink"}),
]
WEAPON_ID = 900
# The outline of the enemy vehicles and structures, switched on while their cell is in play.
OUTLINE = {"type": "JumpFloodOutlineRenderer", "enabled": False, "outlineColor": [1, 0.3, 0.15, 1],
           "outlinePixelWidth": 3}


def human(name, body, kind, team, weapon, difficulty, score, health, recolours):
    root = copy.deepcopy(load(A / "templates" / f"{body}.json"))
    root["name"] = name
    for old, new in recolours.items():
        recolour(root, old, new)
    ids = ids_by_name(root)
    if weapon:
        find(root, "WeaponHolderHand").setdefault("children", []).append(
            {"id": WEAPON_ID, "template": weapon, "name": "Weapon"})
    npc = {"type": kind, "NPCTeam": team, "Difficulty": difficulty, "Score": score,
           "Health": {"ref": root["id"]}, "MainCollider": {"ref": root["id"]},
           "NPCUpdateInterval": 0.5, "ShootingProbability": 0.35, "ShootingDuration": 1.2,
           "NPCAttackingPosition": ids["Torso"]}
    for field in ("RootBone:Hips", "WeaponHolderAiming", "WeaponHolderHand", "AimTarget", "RightHandGrip",
                  "RightElbowHint", "LeftHandGrip", "LeftElbowHint"):
        key, _, node = field.partition(":")
        npc[key] = ids[node or key]
    if weapon:
        npc["Weapon"] = {"ref": WEAPON_ID}
    root["components"] += [
        {"type": "Health", "MaxHealth": health},
        {"type": "NavigationAgent", "Speed": 1.6, "Acceleration": 12, "AngularSpeed": 360, "StoppingDistance": 0.3,
         "Radius": 0.35, "Height": 1.8},
        npc,
        {"type": "CompletedLandingAnimation", "State": "Landed", "Layer": 0},
    ]
    return root


for h in HUMANS:
    dump(A / "templates" / f"{h[0]}.json", human(*h))


# ---- vehicles and structures: living models of boxes, wrecks thrown up on destruction ----
def box(name, material, position, scale, mesh="CombatBox", rotation=None, collider=False):
    o = {"name": name, "position": position, "scale": scale,
         "components": [{"type": "MeshFilter", "Mesh": mesh}, {"type": "MeshRenderer", "Materials": [material]}]}
    if rotation:
        o["rotation"] = rotation
    if collider:
        o["components"].append({"type": "BoxCollider"})
    return o


def wheels(length, width, radius):
    out = []
    for i, z in enumerate([-length * 0.32, length * 0.32]):
        for j, x in enumerate([-width * 0.5, width * 0.5]):
            out.append(box(f"Wheel{i}{j}", "TyreBlack", [x, radius, z], [radius * 2, 0.3, radius * 2],
                           mesh="CombatCylinder", rotation=[0, 0, 90]))
    return out


def vehicle(name, kind, hull, parts, weapon, weapon_at, health, score, difficulty):
    w, h, l = hull
    living = {"id": 2, "name": "LivingModel",
              "components": [{"type": "BoxCollider", "Size": [w, h + 0.6, l], "Centre": [0, (h + 0.6) / 2, 0]}],
              "children": parts}
    wreck = {"id": 3, "name": "DamageModel", "active": False,
             "components": [{"type": "RigidBody", "Mass": 900, "IsKinematic": True},
                            {"type": "BoxCollider", "Size": [w, h, l], "Centre": [0, h / 2 + 0.3, 0]}],
             "children": [box("Hull", "WreckBlack", [0, h / 2 + 0.3, 0], [w, h, l]),
                          box("Burnt", "Rust", [0, h + 0.35, -l * 0.1], [w * 0.8, 0.2, l * 0.5])]}
    npc = {"type": kind, "NPCTeam": "Enemy", "Health": {"ref": 1}, "LivingModel": 2, "DamageModel": 3,
           "Score": score, "Difficulty": difficulty, "NPCUpdateInterval": 0.6, "ShootingProbability": 0.4,
           "ShootingDuration": 1.5}
    root = {"id": 1, "name": name, "components": [{"type": "Health", "MaxHealth": health}, dict(OUTLINE), npc],
            "children": [living, wreck]}
    if weapon:
        living["children"].append({"id": 4, "template": weapon, "name": "Gun", "position": weapon_at,
                                   "scale": [0.6, 0.6, 0.6]})
        npc["Weapon"] = {"ref": 4}
    return root


V = "EnemyVehicleOlive"
VEHICLES = [
    vehicle("EnemyJeep", "EnemyVehicleNPC", (1.8, 0.9, 3.6),
            [box("Body", V, [0, 0.75, 0], [1.8, 0.9, 3.6]), box("Bonnet", V, [0, 1.0, 1.2], [1.7, 0.3, 1.2]),
             box("Mark", "EnemyMarkRed", [0, 1.21, 1.2], [0.6, 0.02, 0.6])] + wheels(3.6, 1.8, 0.4),
            "TurretVehicleGun", [0, 1.2, -0.6], 250, 120, 0),
    vehicle("EnemyTruck", "EnemyVehicleNPC", (2.2, 1.4, 6),
            [box("Cab", V, [0, 1.3, 2.2], [2.2, 1.6, 1.6]), box("Bed", "Khaki", [0, 1.2, -0.8], [2.2, 1.2, 4.2]),
             box("Mark", "EnemyMarkRed", [0, 1.81, -0.8], [0.8, 0.02, 0.8])] + wheels(6, 2.2, 0.5),
            None, None, 300, 100, 0),
    vehicle("EnemyArmouredCar", "EnemyVehicleNPC", (2.4, 1.3, 5),
            [box("Hull", V, [0, 1.1, 0], [2.4, 1.3, 5]), box("Nose", V, [0, 0.9, 2.6], [2.2, 0.8, 0.6]),
             box("Mark", "EnemyMarkRed", [0, 1.76, -1.2], [0.7, 0.02, 0.7])] + wheels(5, 2.4, 0.5),
            "TurretVehicleGun", [0, 1.75, 0.3], 500, 200, 0),
    vehicle("EnemyTank", "EnemyVehicleNPC", (3.2, 1.2, 6.4),
            [box("Tracks", "TyreBlack", [0, 0.5, 0], [3.4, 1.0, 6.4]), box("Hull", V, [0, 1.3, 0], [3.0, 0.8, 6.0]),
             box("Mark", "EnemyMarkRed", [0, 1.71, -2.0], [0.9, 0.02, 0.9])],
            "TurretVehicleGun", [0, 1.7, 0.4], 900, 350, 0),
]
for v in VEHICLES:
    dump(A / "templates" / f"{v['name']}.json", v)


def structure(name, parts, weapon, weapon_at, weapon_scale, health, score, indicator_at=None, collider=None):
    size, centre = collider
    living = {"id": 2, "name": "LivingModel",
              "components": [{"type": "BoxCollider", "Size": size, "Centre": centre}], "children": parts}
    ruin = {"id": 3, "name": "DamageModel", "active": False,
            "children": [box("Rubble", "Rubble", [0, 0.4, 0], [size[0] * 0.9, 0.8, size[2] * 0.9]),
                         box("Scorch", "WreckBlack", [0.3, 0.85, -0.2], [size[0] * 0.5, 0.2, size[2] * 0.4])]}
    npc = {"type": "EnemyStructureNPC", "NPCTeam": "Enemy", "Health": {"ref": 1}, "LivingModel": 2, "DamageModel": 3,
           "Score": score, "NPCUpdateInterval": 0.6, "ShootingProbability": 0.45, "ShootingDuration": 1.5}
    root = {"id": 1, "name": name, "components": [{"type": "Health", "MaxHealth": health}, dict(OUTLINE), npc],
            "children": [living, ruin]}
    if weapon:
        living["children"].append({"id": 4, "template": weapon, "name": "Gun", "position": weapon_at,
                                   "scale": [weapon_scale] * 3})
        npc["Weapon"] = {"ref": 4}
    if indicator_at:
        root["children"].append({"id": 5, "name": "AlarmingIndicator", "position": indicator_at, "active": False,
                                 "children": [box("Light", "AlarmLight", [0, 0, 0], [0.6, 0.6, 0.6],
                                                  mesh="CombatSphere")]})
        npc["AlarmingIndicator"] = 5
    return root


STRUCTURES = {
    "EnemyBunker": structure("EnemyBunker",
                             [box("Block", "BunkerConcrete", [0, 1.1, 0], [5, 2.2, 4]),
                              box("Roof", "Sandbag", [0, 2.35, 0], [5.4, 0.3, 4.4]),
                              box("Slit", "TyreBlack", [0, 1.5, 2.01], [3, 0.3, 0.05]),
                              box("Mark", "EnemyMarkRed", [0, 2.51, 0], [1.2, 0.02, 1.2])],
                             "TurretVehicleGun", [0, 2.5, 0.6], 0.5, 800, 300, collider=([5, 2.5, 4], [0, 1.25, 0])),
    "EnemyWatchtower": structure("EnemyWatchtower",
                                 [box(f"Leg{i}", "Wood", [x, 2.5, z], [0.25, 5, 0.25])
                                  for i, (x, z) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)])] +
                                 [box("Platform", "Wood", [0, 5.1, 0], [2.8, 0.2, 2.8]),
                                  box("Roof", "EnemyMarkRed", [0, 7.0, 0], [3, 0.2, 3])],
                                 "TurretVehicleGun", [0, 5.2, 0], 0.45, 500, 250, indicator_at=[0, 7.4, 0],
                                 collider=([2.8, 7, 2.8], [0, 3.5, 0])),
    "EnemyAntiAirGun": structure("EnemyAntiAirGun",
                                 [box("Sandbags", "Sandbag", [0, 0.4, 0], [4.5, 0.8, 4.5], mesh="CombatCylinder"),
                                  box("Mark", "EnemyMarkRed", [0, 0.81, 1.8], [0.8, 0.02, 0.5])],
                                 "TurretAntiAir", [0, 0.8, 0], 0.9, 600, 300, collider=([4.5, 2.5, 4.5], [0, 1.25, 0])),
    "EnemyRadar": structure("EnemyRadar",
                            [box("Cabin", "Khaki", [0, 1.0, 0], [3, 2, 3]),
                             box("Mast", "GunMetal", [0, 3.0, 0], [0.3, 2, 0.3], mesh="CombatCylinder"),
                             box("Dish", "RadarDish", [0, 4.1, 0], [3.2, 0.3, 1.6]),
                             box("Mark", "EnemyMarkRed", [0, 2.01, 0], [1.2, 0.02, 1.2])],
                            None, None, 1, 500, 400, indicator_at=[0, 4.6, 0], collider=([3, 4.4, 3], [0, 2.2, 0])),
}
for s in STRUCTURES.values():
    dump(A / "templates" / f"{s['name']}.json", s)

# ---- placements in the chunks ----
STRUCTURE_OF_CHUNK = {"ChunkMilitaryBunker": "EnemyBunker", "ChunkMilitaryWatchtower": "EnemyWatchtower",
                      "ChunkDesertWell": "EnemyAntiAirGun", "ChunkVillageBarn": "EnemyWatchtower",
                      "ChunkCityTower": "EnemyRadar", "ChunkAbandonedTower": "EnemyAntiAirGun"}
VEHICLE_OF_CHUNK = {"ChunkMilitaryRoad": ("EnemyTank", [3, 0, 0], 90), "ChunkCityRoad": ("EnemyJeep", [3, 0, 2], 0),
                    "ChunkVillageRoad": ("EnemyTruck", [3, 0, 0], 0), "ChunkAbandonedRoad": ("EnemyArmouredCar", [3, 0, 0], 0),
                    "ChunkMilitaryDepot": ("EnemyArmouredCar", [-5, 0, 5], 45), "ChunkDesertDunes": ("EnemyJeep", [2, 0, -3], 30)}


def place(chunk, holder_name, entry):
    path = A / "templates" / f"{chunk}.json"
    root = load(path)
    holder = find(root, holder_name) if holder_name else None
    if holder is None:
        holder = {"name": "NPCPlaces"}
        root.setdefault("children", []).append(holder)
    holder["children"] = [c for c in holder.get("children", []) if c.get("name") != entry["name"]] + [entry]
    dump(path, root)


for chunk, s in STRUCTURE_OF_CHUNK.items():
    place(chunk, "StructurePlace", {"template": s, "name": s})
for chunk, (v, at, yaw) in VEHICLE_OF_CHUNK.items():
    place(chunk, "NPCPlaces", {"template": v, "name": v, "position": at, "rotation": [0, yaw, 0]})

# ---- the template library's tables and the squad on the level director ----
TABLES = {"Enemies": [("EnemyRifleman", 0.75), ("EnemyRocketSoldier", 0.25)],
          "Civilians": [("Civilian", 0.25), ("CivilianYellow", 0.25), ("CivilianWhite", 0.25), ("CivilianPink", 0.25)],
          "Players": [("AllyRifleman", 1.0)]}
for scene in ("Gameplay", "GameplayMedium", "GameplayShort"):
    path = A / "scenes" / f"{scene}.json"
    if not path.exists():
        continue
    data = load(path)

    def walk(o):
        comps = o.get("components", [])
        for c in comps:
            if c["type"] == "TemplateLibrary":
                for table, rows in TABLES.items():
                    c[table] = [{"Probability": p, "TemplateItem": t} for t, p in rows]
        if any(c["type"] == "GameplayManager" for c in comps) and not any(c["type"] == "PlayerSquad" for c in comps):
            comps.append({"type": "PlayerSquad"})
        for ch in o.get("children", []):
            walk(ch)

    for o in data["objects"]:
        walk(o)
    dump(path, data)
