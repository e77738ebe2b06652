# Writes the human figure: skeleton, clips and animator (data/HumanAnimation.json), its
# meshes and colours (data/HumanLook.json), the body templates of soldiers, allies and
# civilians, and the AnimationYard test scene.
# Run from anywhere: python3 tools/content/make_human_content.py
import json
import pathlib

A = pathlib.Path(__file__).resolve().parents[2] / "assets"

# ---- skeleton: name, parent, pivot under the parent (metres; the figure faces +z) ----
BONES = [
    ("Hips", None, [0, 0.95, 0]),
    ("Torso", "Hips", [0, 0.1, 0]),
    ("Head", "Torso", [0, 0.58, 0]),
    ("UpperArmL", "Torso", [-0.28, 0.52, 0]),
    ("LowerArmL", "UpperArmL", [0, -0.32, 0]),
    ("HandL", "LowerArmL", [0, -0.3, 0]),
    ("UpperArmR", "Torso", [0.28, 0.52, 0]),
    ("LowerArmR", "UpperArmR", [0, -0.32, 0]),
    ("HandR", "LowerArmR", [0, -0.3, 0]),
    ("UpperLegL", "Hips", [-0.11, -0.05, 0]),
    ("LowerLegL", "UpperLegL", [0, -0.44, 0]),
    ("UpperLegR", "Hips", [0.11, -0.05, 0]),
    ("LowerLegR", "UpperLegR", [0, -0.44, 0]),
]
PIVOT = {n: p for n, _, p in BONES}

# ---- poses: bone -> Euler degrees [x, y, z]; "HipsY" the hips' height ----
# +x tips an upward bone forwards and swings a hanging limb backwards.
STAND = {"HipsY": 0.95, "UpperArmL": [0, 0, -8], "UpperArmR": [0, 0, 8]}
CROUCH = {"HipsY": 0.55, "Torso": [28, 0, 0], "Head": [-20, 0, 0],
          "UpperLegL": [-85, -8, 0], "LowerLegL": [115, 0, 0], "UpperLegR": [-60, 8, 0], "LowerLegR": [120, 0, 0],
          "UpperArmL": [-30, 0, -10], "LowerArmL": [-50, 0, 0], "UpperArmR": [-30, 0, 10], "LowerArmR": [-50, 0, 0]}
PRONE = {"HipsY": 0.14, "Hips": [88, 0, 0], "Torso": [-6, 0, 0], "Head": [-55, 0, 0],
         "UpperArmL": [-150, 0, -25], "LowerArmL": [-60, 0, 0], "UpperArmR": [-150, 0, 25], "LowerArmR": [-60, 0, 0],
         "UpperLegL": [0, 0, -8], "UpperLegR": [0, 0, 8]}
FALL = {"HipsY": 0.95, "Torso": [-10, 0, 0], "Head": [-25, 0, 0],
        "UpperArmL": [0, 0, -140], "LowerArmL": [-30, 0, 0], "UpperArmR": [0, 0, 140], "LowerArmR": [-30, 0, 0],
        "UpperLegL": [-40, 0, -10], "LowerLegL": [70, 0, 0], "UpperLegR": [10, 0, 10], "LowerLegR": [30, 0, 0]}
SQUAT = {"HipsY": 0.5, "Torso": [40, 0, 0], "Head": [-30, 0, 0],
         "UpperLegL": [-95, -10, 0], "LowerLegL": [125, 0, 0], "UpperLegR": [-95, 10, 0], "LowerLegR": [125, 0, 0],
         "UpperArmL": [-20, 0, -60], "LowerArmL": [-20, 0, 0], "UpperArmR": [-20, 0, 60], "LowerArmR": [-20, 0, 0]}
# Civilians in hiding: arms wrapped over the ducked head.
COWER_ARMS = {"Head": [45, 0, 0], "UpperArmL": [-150, 0, 30], "LowerArmL": [-110, 0, 0],
              "UpperArmR": [-150, 0, -30], "LowerArmR": [-110, 0, 0]}
AIM_ARMS = {"UpperArmL": [-80, 0, 25], "LowerArmL": [-30, 0, 0], "UpperArmR": [-70, 0, -10], "LowerArmR": [-60, 0, 0],
            "Head": [-5, 0, 0]}


def merge(*poses):
    out = {}
    for p in poses:
        out.update(p)
    return out


def clip(name, length, keys, loop=True):
    """keys: [(time, pose)]; every bone named in any pose gets a rotation track."""
    bones = sorted({b for _, p in keys for b in p if b != "HipsY"}, key=[n for n, _, _ in BONES].index)
    tracks = []
    if any("HipsY" in p for _, p in keys):
        tracks.append({"Bone": "Hips", "Position": [[t, [0, p.get("HipsY", 0.95), 0]] for t, p in keys]})
    for b in bones:
        rot = [[t, p.get(b, [0, 0, 0])] for t, p in keys]
        if b == "Hips":
            tracks[0]["Rotation"] = rot
        else:
            tracks.append({"Bone": b, "Rotation": rot})
    return {"kind": "AnimationClip", "name": name, "Skeleton": "HumanSkeleton", "Length": length, "Loop": loop,
            "Tracks": tracks}


def stride(length, thigh, knee, arm, elbow, lean, bob):
    """A walking or running cycle: left leg forward at 0, right leg forward at half."""
    def at(phase):
        s = 1 if phase == 0 else -1
        return {"HipsY": 0.95 - (0 if phase == 0 else 0) - bob * 0.5, "Torso": [lean, 8 * s, 0], "Head": [-lean * 0.6, -8 * s, 0],
                "UpperLegL": [-thigh * s, 0, 0], "LowerLegL": [knee * (0.3 if s > 0 else 1), 0, 0],
                "UpperLegR": [thigh * s, 0, 0], "LowerLegR": [knee * (1 if s > 0 else 0.3), 0, 0],
                "UpperArmL": [arm * s, 0, -10], "LowerArmL": [-elbow, 0, 0],
                "UpperArmR": [-arm * s, 0, 10], "LowerArmR": [-elbow, 0, 0]}
    a, b = at(0), at(1)
    mid_a = dict(a, HipsY=0.95 + bob * 0.5)
    mid_b = dict(b, HipsY=0.95 + bob * 0.5)
    h = length / 2
    # Passing poses between the extremes lift the body.
    pass_a = {k: ([v[0] * 0.1, 0, v[2]] if isinstance(v, list) else v) for k, v in a.items()}
    pass_a["HipsY"] = 0.95 + bob * 0.5
    pass_a["LowerLegR"] = [knee * 1.2, 0, 0]
    pass_b = dict(pass_a, LowerLegR=[knee * 0.2, 0, 0], LowerLegL=[knee * 1.2, 0, 0])
    del mid_a, mid_b
    return [(0, a), (h * 0.5, pass_a), (h, b), (h * 1.5, pass_b), (length, a)]


def wobble(pose, bone, axis, amount):
    p = json.loads(json.dumps(pose))
    r = p.get(bone, [0, 0, 0])
    r[axis] += amount
    p[bone] = r
    return p


clips = [
    clip("HumanIdle", 2.0, [(0, STAND), (1.0, wobble(wobble(STAND, "Torso", 0, 3), "Head", 1, 12)), (2.0, STAND)]),
    clip("HumanWalk", 1.0, stride(1.0, 32, 45, 28, 15, 4, 0.05)),
    clip("HumanRun", 0.6, stride(0.6, 55, 95, 50, 75, 18, 0.1)),
    clip("HumanCrouch", 0.3, [(0, STAND), (0.3, CROUCH)], loop=False),
    clip("HumanCrouchIdle", 2.0, [(0, CROUCH), (1.0, wobble(CROUCH, "Head", 1, 20)), (2.0, CROUCH)]),
    clip("HumanProne", 0.6, [(0, STAND), (0.3, merge(CROUCH, {"Torso": [60, 0, 0]})), (0.6, PRONE)], loop=False),
    clip("HumanProneIdle", 2.0, [(0, PRONE), (1.0, wobble(PRONE, "Head", 1, 15)), (2.0, PRONE)]),
    clip("HumanAimStand", 1.0, [(0, AIM_ARMS)]),
    clip("HumanAimCrouch", 1.0, [(0, merge(AIM_ARMS, {"Torso": [15, 0, 0]}))]),
    clip("HumanAimProne", 1.0, [(0, {"Torso": [-20, 0, 0], "Head": [-45, 0, 0], "UpperArmL": [-165, 0, -15],
                                      "LowerArmL": [-30, 0, 0], "UpperArmR": [-150, 0, 10], "LowerArmR": [-50, 0, 0]})]),
    clip("HumanFalling", 0.8, [(0, FALL), (0.4, wobble(wobble(merge(FALL, {"UpperLegL": [10, 0, -10], "LowerLegL": [30, 0, 0],
                                                                       "UpperLegR": [-40, 0, 10], "LowerLegR": [70, 0, 0]}),
                                                                 "UpperArmL", 2, 40), "UpperArmR", 2, -40)), (0.8, FALL)]),
    clip("HumanLanding", 0.5, [(0, SQUAT), (0.2, SQUAT), (0.5, merge(STAND, {"Torso": [10, 0, 0]}))], loop=False),
    clip("HumanHideoutCrouch", 1.5, [(0, merge(CROUCH, {"Torso": [45, 0, 0]}, COWER_ARMS)),
                                     (0.75, merge(CROUCH, {"Torso": [50, 0, 0]}, COWER_ARMS, {"Head": [50, 0, 0]})),
                                     (1.5, merge(CROUCH, {"Torso": [45, 0, 0]}, COWER_ARMS))]),
    clip("HumanHideoutProne", 1.5, [(0, merge(PRONE, {"Head": [10, 0, 0], "UpperArmL": [-170, 0, 25], "LowerArmL": [-115, 0, 0],
                                                     "UpperArmR": [-170, 0, -25], "LowerArmR": [-115, 0, 0]})),
                                    (1.5, merge(PRONE, {"Head": [10, 0, 0], "UpperArmL": [-170, 0, 25], "LowerArmL": [-115, 0, 0],
                                                       "UpperArmR": [-170, 0, -25], "LowerArmR": [-115, 0, 0]}))]),
]


def cond(parameter, mode, threshold=None):
    c = {"Parameter": parameter, "Mode": mode}
    if threshold is not None:
        c["Threshold"] = threshold
    return c


def tr(frm, to, duration, conditions=(), exit_time=None):
    t = {"From": frm, "To": to, "Duration": duration, "Conditions": list(conditions)}
    if exit_time is not None:
        t["ExitTime"] = exit_time
    return t


STAND_G, CROUCH_G, PRONE_G = ["Idle"], ["Crouch", "CrouchIdle", "HideoutCrouch"], ["Prone", "ProneIdle", "HideoutProne"]
LOCO = ["Walk", "Run"]
still = cond("Move", "IfNot")
base = {
    "Name": "Base", "DefaultState": "Idle",
    "States": [{"Name": n, "Clip": c} for n, c in [
        ("Idle", "HumanIdle"), ("Walk", "HumanWalk"), ("Run", "HumanRun"), ("Crouch", "HumanCrouch"),
        ("CrouchIdle", "HumanCrouchIdle"), ("HideoutCrouch", "HumanHideoutCrouch"), ("Prone", "HumanProne"),
        ("ProneIdle", "HumanProneIdle"), ("HideoutProne", "HumanHideoutProne"), ("Falling", "HumanFalling"),
        ("Landed", "HumanLanding")]],
    "Transitions": [
        tr("Any", "Falling", 0.15, [cond("AnimationState", "Equals", 30)]),
        tr("Falling", "Landed", 0.05, [cond("AnimationState", "Equals", 31)]),
        tr("Landed", "Idle", 0.25, exit_time=1),
        tr(STAND_G + CROUCH_G + PRONE_G + ["Walk"], "Run", 0.2, [cond("Move", "If"), cond("Locomotion", "Greater", 2.5)]),
        tr(STAND_G + CROUCH_G + PRONE_G + ["Run"], "Walk", 0.2, [cond("Move", "If"), cond("Locomotion", "Less", 2.5)]),
        tr(LOCO + CROUCH_G + PRONE_G, "Idle", 0.25, [still, cond("AnimationState", "Equals", 0)]),
        tr(STAND_G + LOCO + PRONE_G, "Crouch", 0.15, [still, cond("AnimationState", "Equals", 10)]),
        tr("Crouch", "CrouchIdle", 0.2, [cond("Aiming", "If")], exit_time=1),
        tr("Crouch", "HideoutCrouch", 0.2, [cond("Aiming", "IfNot")], exit_time=1),
        tr("CrouchIdle", "HideoutCrouch", 0.3, [cond("Aiming", "IfNot")]),
        tr("HideoutCrouch", "CrouchIdle", 0.3, [cond("Aiming", "If")]),
        tr(STAND_G + LOCO + CROUCH_G, "Prone", 0.2, [still, cond("AnimationState", "Equals", 20)]),
        tr("Prone", "ProneIdle", 0.2, [cond("Aiming", "If")], exit_time=1),
        tr("Prone", "HideoutProne", 0.2, [cond("Aiming", "IfNot")], exit_time=1),
        tr("ProneIdle", "HideoutProne", 0.3, [cond("Aiming", "IfNot")]),
        tr("HideoutProne", "ProneIdle", 0.3, [cond("Aiming", "If")]),
    ]}
aim_on = cond("Aiming", "If")
aim = {
    "Name": "Aiming", "Blending": "Override", "Mask": ["Torso"], "DefaultState": "Relaxed",
    "States": [{"Name": "Relaxed"}, {"Name": "AimStand", "Clip": "HumanAimStand"},
               {"Name": "AimCrouch", "Clip": "HumanAimCrouch"}, {"Name": "AimProne", "Clip": "HumanAimProne"}],
    "Transitions": [
        tr("Any", "Relaxed", 0.2, [cond("Aiming", "IfNot")]),
        tr("Any", "AimStand", 0.2, [aim_on, cond("Move", "If")]),
        tr("Any", "AimStand", 0.2, [aim_on, cond("AnimationState", "Equals", 0)]),
        tr("Any", "AimCrouch", 0.2, [aim_on, still, cond("AnimationState", "Equals", 10)]),
        tr("Any", "AimProne", 0.2, [aim_on, still, cond("AnimationState", "Equals", 20)]),
    ]}
controller = {
    "kind": "AnimatorController", "name": "HumanAnimator", "Skeleton": "HumanSkeleton",
    "Parameters": [{"Name": "AnimationState", "Type": "Int"}, {"Name": "Aiming", "Type": "Bool"},
                   {"Name": "Move", "Type": "Bool"}, {"Name": "Locomotion", "Type": "Float"}],
    "Layers": [base, aim]}
skeleton = {"kind": "Skeleton", "name": "HumanSkeleton",
            "Bones": [dict({"Name": n, "Position": p}, **({"Parent": par} if par else {})) for n, par, p in BONES]}


def dump(path, data):
    path.write_text(json.dumps(data, indent=1) + "\n")


dump(A / "data" / "HumanAnimation.json", {"assets": [skeleton] + clips + [controller]})

# ---- look ----
COLOURS = {
    "HumanSkin": [0.86, 0.66, 0.5], "HumanBoots": [0.16, 0.14, 0.12],
    "SoldierOlive": [0.36, 0.42, 0.2], "SoldierOliveDark": [0.26, 0.3, 0.15], "SoldierRed": [0.62, 0.1, 0.08],
    "AllyBlue": [0.15, 0.35, 0.85],
    "CivilianShirt": [0.55, 0.8, 0.95], "CivilianTrousers": [0.85, 0.78, 0.6], "CivilianHair": [0.35, 0.22, 0.12],
    "RifleMetal": [0.12, 0.12, 0.13],
}
look = [{"kind": "Material", "name": n, "Color": c} for n, c in COLOURS.items()]
look += [{"kind": "Mesh", "name": "HumanBox", "Primitive": "Box", "Size": [1, 1, 1]},
         {"kind": "Mesh", "name": "HumanCapsule", "Primitive": "Capsule", "Radius": 0.5, "Height": 2, "Segments": 8,
          "CapRings": 2},
         {"kind": "Mesh", "name": "HumanSphere", "Primitive": "Sphere", "Radius": 0.5, "Segments": 10, "Rings": 6}]
dump(A / "data" / "HumanLook.json", {"assets": look})

# Kits: the material of each part.
KITS = {
    "HumanSoldier": {"torso": "SoldierOlive", "hips": "SoldierOliveDark", "arm": "SoldierOlive", "leg": "SoldierOliveDark",
                     "hat": "SoldierRed", "band": "SoldierRed"},
    "HumanAlly": {"torso": "SoldierOlive", "hips": "SoldierOliveDark", "arm": "SoldierOlive", "leg": "SoldierOliveDark",
                  "hat": "AllyBlue", "band": "AllyBlue"},
    "HumanCivilian": {"torso": "CivilianShirt", "hips": "CivilianTrousers", "arm": "CivilianShirt",
                      "leg": "CivilianTrousers", "hat": "CivilianHair", "band": None},
}

# Bodies and colliders per bone: (mass, collider, centre, size or (radius, height), joint).
# Joints: ("cone", axis, swing, twist) or ("hinge", axis, low, high); the hinge angles
# grow as the elbow bends forwards and the knee backwards.
PARTS = {
    "Hips": (10, "box", [0, 0, 0], [0.36, 0.22, 0.22], None),
    "Torso": (18, "box", [0, 0.3, 0], [0.46, 0.56, 0.26], ("cone", [0, 1, 0], 35, 25)),
    "Head": (4, "capsule", [0, 0.16, 0], (0.14, 0.34), ("cone", [0, 1, 0], 40, 45)),
    "UpperArmL": (2.5, "capsule", [0, -0.15, 0], (0.07, 0.34), ("cone", [0, -1, 0], 70, 15)),
    "LowerArmL": (1.8, "capsule", [0, -0.16, 0], (0.06, 0.36), ("hinge", [-1, 0, 0], 0, 140)),
    "UpperArmR": (2.5, "capsule", [0, -0.15, 0], (0.07, 0.34), ("cone", [0, -1, 0], 70, 15)),
    "LowerArmR": (1.8, "capsule", [0, -0.16, 0], (0.06, 0.36), ("hinge", [-1, 0, 0], 0, 140)),
    "UpperLegL": (7, "capsule", [0, -0.21, 0], (0.09, 0.46), ("cone", [0, -1, 0], 60, 25)),
    "LowerLegL": (4, "capsule", [0, -0.22, 0], (0.075, 0.5), ("hinge", [1, 0, 0], 0, 140)),
    "UpperLegR": (7, "capsule", [0, -0.21, 0], (0.09, 0.46), ("cone", [0, -1, 0], 60, 25)),
    "LowerLegR": (4, "capsule", [0, -0.22, 0], (0.075, 0.5), ("hinge", [1, 0, 0], 0, 140)),
}
CHILDREN = {}
for n, par, _ in BONES:
    CHILDREN.setdefault(par, []).append(n)


class Ids:
    def __init__(self):
        self.n = 1
        self.named = {}

    def __call__(self, name):
        if name not in self.named:
            self.n += 1
            self.named[name] = self.n
        return self.named[name]


def mesh(name, mesh_name, material, position, scale, rotation=None):
    o = {"name": name, "position": position, "scale": scale,
         "components": [{"type": "MeshFilter", "Mesh": mesh_name}, {"type": "MeshRenderer", "Materials": [material]}]}
    if rotation:
        o["rotation"] = rotation
    return o


def visuals(bone, kit):
    k = KITS[kit]
    if bone == "Hips":
        return [mesh("HipsMesh", "HumanBox", k["hips"], [0, 0, 0], [0.36, 0.22, 0.22])]
    if bone == "Torso":
        v = [mesh("TorsoMesh", "HumanBox", k["torso"], [0, 0.3, 0], [0.46, 0.56, 0.26])]
        if k["band"]:  # a bright stripe across the shoulders tells the side from above
            v.append(mesh("TorsoBand", "HumanBox", k["band"], [0, 0.5, 0], [0.48, 0.1, 0.28]))
        return v
    if bone == "Head":
        return [mesh("HeadMesh", "HumanSphere", "HumanSkin", [0, 0.16, 0], [0.26, 0.32, 0.28]),
                mesh("HeadCap", "HumanSphere", k["hat"], [0, 0.25, -0.01], [0.3, 0.2, 0.32])]
    side = bone[-1]
    if bone.startswith("UpperArm"):
        return [mesh(bone + "Mesh", "HumanCapsule", k["arm"], [0, -0.15, 0], [0.14, 0.17, 0.14])]
    if bone.startswith("LowerArm"):
        return [mesh(bone + "Mesh", "HumanCapsule", k["arm"], [0, -0.15, 0], [0.12, 0.16, 0.12])]
    if bone.startswith("Hand"):
        return [mesh("Hand" + side + "Mesh", "HumanBox", "HumanSkin", [0, -0.05, 0.01], [0.08, 0.11, 0.08])]
    if bone.startswith("UpperLeg"):
        return [mesh(bone + "Mesh", "HumanCapsule", k["leg"], [0, -0.21, 0], [0.18, 0.23, 0.18])]
    if bone.startswith("LowerLeg"):
        return [mesh(bone + "Mesh", "HumanCapsule", k["leg"], [0, -0.22, 0], [0.15, 0.24, 0.15]),
                mesh("Foot" + side, "HumanBox", "HumanBoots", [0, -0.48, 0.06], [0.12, 0.08, 0.26])]
    return []


def bone_object(bone, kit, ids, extra_children):
    o = {"id": ids(bone), "name": bone, "position": PIVOT[bone], "components": [], "children": []}
    part = PARTS.get(bone)
    if part:
        mass, shape, centre, size, joint = part
        o["components"].append({"type": "RigidBody", "Mass": mass, "IsKinematic": True, "Drag": 0.2, "AngularDrag": 3})
        if shape == "box":
            o["components"].append({"type": "BoxCollider", "enabled": False, "Size": size, "Centre": centre})
        else:
            o["components"].append({"type": "CapsuleCollider", "enabled": False, "Radius": size[0], "Height": size[1],
                                    "Centre": centre})
        if joint and joint[0] == "cone":
            o["components"].append({"type": "RigidBodyJoint", "Kind": 0, "Axis": joint[1], "SwingLimit": joint[2],
                                    "TwistLimit": joint[3]})
        elif joint:
            o["components"].append({"type": "RigidBodyJoint", "Kind": 1, "Axis": joint[1], "LowLimit": joint[2],
                                    "HighLimit": joint[3]})
    if bone.startswith("Hand"):
        o["components"].append({"type": "BoxCollider", "enabled": False, "Size": [0.08, 0.11, 0.08],
                                "Centre": [0, -0.05, 0.01]})
    o["children"] += visuals(bone, kit)
    o["children"] += extra_children.get(bone, [])
    for c in CHILDREN.get(bone, []):
        o["children"].append(bone_object(c, kit, ids, extra_children))
    return o


def human(name, kit, position=(0, 0, 0), rotation=None, armed=False, aiming=False, stance=0, fallen=None):
    ids = Ids()
    rifle = [mesh("Rifle", "HumanBox", "RifleMetal", [0, 0.02, 0.25], [0.06, 0.1, 0.8]),
             mesh("RifleStock", "HumanBox", "RifleMetal", [0, -0.05, -0.08], [0.05, 0.14, 0.2])] if armed else []
    holders = {"Torso": [
        {"id": ids("WeaponHolderAiming"), "name": "WeaponHolderAiming", "position": [0.1, 0.4, 0.22],
         "children": rifle + [
             {"id": ids("RightHandGrip"), "name": "RightHandGrip", "position": [0, -0.06, 0.02], "rotation": [-80, 0, 0]},
             {"id": ids("RightElbowHint"), "name": "RightElbowHint", "position": [0.35, -0.35, -0.15]},
             {"id": ids("LeftHandGrip"), "name": "LeftHandGrip", "position": [0, -0.03, 0.36], "rotation": [-80, 0, 0]},
             {"id": ids("LeftElbowHint"), "name": "LeftElbowHint", "position": [-0.4, -0.35, 0.1]}]}],
        "HandR": [{"id": ids("WeaponHolderHand"), "name": "WeaponHolderHand", "position": [0, -0.08, 0.04]}]}
    skeleton_root = bone_object("Hips", kit, ids, holders)
    aim_target = {"id": ids("AimTarget"), "name": "AimTarget", "position": [0, 1.5, 10]}
    weight = 1 if aiming else 0

    def layer(layer_name, constraints):
        return {"name": layer_name, "components": [{"type": "RigLayer", "Weight": weight}] + constraints}

    rig = {"name": "Rig", "children": [
        layer("RigLayerWeaponAim", [{"type": "AimConstraint", "Bones": [ids("Torso"), ids("WeaponHolderAiming")],
                                     "Target": ids("AimTarget"), "Limit": 70}]),
        layer("RigLayerHands", [
            {"type": "TwoBoneIKConstraint", "Root": ids("UpperArmR"), "Mid": ids("LowerArmR"), "Tip": ids("HandR"),
             "Target": ids("RightHandGrip"), "Hint": ids("RightElbowHint")},
            {"type": "TwoBoneIKConstraint", "Root": ids("UpperArmL"), "Mid": ids("LowerArmL"), "Tip": ids("HandL"),
             "Target": ids("LeftHandGrip"), "Hint": ids("LeftElbowHint")}]),
        layer("RigLayerHead", [{"type": "LookAtConstraint", "Bone": ids("Head"), "Target": ids("AimTarget"),
                                "Limit": 70}])]}
    initial = [{"Name": "AnimationState", "Value": stance}]
    if aiming:
        initial.append({"Name": "Aiming", "Value": 1})
    ragdoll = {"type": "Ragdoll", "RootBone": ids("Hips")}
    if fallen:
        ragdoll.update({"SimulateOnStart": True, "StartImpulse": fallen})
    root = {"id": 1, "name": name, "position": list(position),
            "components": [
                {"type": "CapsuleCollider", "Radius": 0.35, "Height": 1.8, "Centre": [0, 0.9, 0]},
                {"type": "Animator", "Controller": "HumanAnimator", "InitialValues": initial},
                {"type": "RigBuilder"},
                ragdoll],
            "children": [skeleton_root, aim_target, rig]}
    if rotation:
        root["rotation"] = rotation
    return root


for kit in KITS:
    dump(A / "templates" / f"{kit}.json", human(kit, kit))

# ---- the test scene: a standing soldier aiming up, a civilian crouching in hiding and a
# fallen soldier, side by side on a patch of ground, seen from the helicopter's height ----
scene_objects = [
    {"id": 1, "name": "Main Camera", "tag": "MainCamera", "position": [-10, 22, -22], "rotation": [42, 24, 0],
     "components": [{"type": "Camera", "FieldOfView": 18, "NearClip": 1, "FarClip": 200,
                     "Background": [0.55, 0.7, 0.85, 1]}]},
    {"id": 2, "name": "Sun", "rotation": [55, -35, 0], "components": [{"type": "Light", "Intensity": 1}]},
    {"id": 3, "name": "Ground", "position": [0, -0.1, 0], "scale": [30, 0.2, 30],
     "components": [{"type": "MeshFilter", "Mesh": "HumanBox"}, {"type": "MeshRenderer", "Materials": ["Terrain"]},
                    {"type": "BoxCollider"}]},
]
yard = [human("StandingSoldier", "HumanSoldier", (-2.2, 0, 0), armed=True, aiming=True),
        human("CrouchingCivilian", "HumanCivilian", (0, 0, 0), stance=10),
        human("FallenSoldier", "HumanSoldier", (2.2, 0, 0), rotation=[0, -60, 0], fallen=[0, 10, -60])]
# Scene files need local ids unique within the file: shift each human's ids.
offset = 100


def shift(o, by, keys):
    if isinstance(o, dict):
        return {k: (v + by if k in keys and isinstance(v, int) else shift(v, by, keys)) for k, v in o.items()}
    if isinstance(o, list):
        return [shift(v, by, keys) for v in o]
    return o


REF_KEYS = {"id", "RootBone", "Target", "Root", "Mid", "Tip", "Hint", "Bone"}
for i, h in enumerate(yard):
    by = offset * (i + 1)
    h = shift(h, by, REF_KEYS)
    for layer_obj in h["children"][2]["children"]:
        for c in layer_obj["components"]:
            if "Bones" in c:
                c["Bones"] = [b + by for b in c["Bones"]]
    scene_objects.append(h)
# The soldier aims at a point up where the helicopter would fly.
scene_objects[3]["children"][1]["position"] = [4, 9, 12]
dump(A / "scenes" / "AnimationYard.json", {"objects": scene_objects})
