# Pre-broken scenery for the level content: an intact model on a parent that carries
# FragParent, and its pieces as children on the fragments layer, hidden until the first hit.
# Pieces sit in the parent's unit space (the parent is scaled to the model's size), so they
# share the level's unit meshes and draw instanced with every piece of their material.

STATIC_LAYER, FRAGMENTS_LAYER, GROUND_TRIGGER_LAYER, KILL_ZONE_LAYER = 9, 10, 29, 2
# A hair between neighbouring pieces, so a piece shot loose does not start inside the next.
GAP = 0.02
DENSITY = {"Plant": 250, "Wood": 450, "DEFAULT": 1000, "Rock": 2200, "Concrete": 2400, "LightMetal": 4000}
MATERIAL_OF_COLOUR = {
    "Concrete": "Concrete", "Glass": "Concrete", "DarkConcrete": "Concrete", "CamoGreen": "Concrete",
    "Khaki": "Plant", "Wood": "Wood", "RoofRed": "Rock", "OchreWall": "Rock", "Terracotta": "Rock",
    "PaleStone": "Rock", "Rubble": "Rock", "Sandbag": "DEFAULT", "Rust": "LightMetal", "FenceGrey": "LightMetal",
    "DarkRed": "LightMetal",
}


def material_of(colour):
    return MATERIAL_OF_COLOUR.get(colour, "DEFAULT")


def splits(length, piece):
    return max(1, round(length / piece))


def piece(name, mesh, colour, pos, scale, world_volume, collider=None):
    material = material_of(colour)
    box = {"type": "BoxCollider"}
    if collider:
        box["Size"], box["Centre"] = collider
    return {"name": name, "layer": FRAGMENTS_LAYER, "static": True, "position": pos, "scale": scale,
            "components": [{"type": "MeshFilter", "Mesh": mesh}, {"type": "MeshRenderer", "Materials": [colour]}, box,
                           {"type": "FragmentProps", "MaterialType": material,
                            "Mass": round(world_volume * DENSITY[material], 1)}]}


def intact(name, mesh, colour, pos, scale, pieces, rot=None):
    # Not static: the cells hand static scenery to the mesh merger, and a merged intact model
    # would stay drawn after the building broke.
    o = {"name": name, "layer": STATIC_LAYER, "static": False, "position": pos, "scale": scale,
         "components": [{"type": "MeshFilter", "Mesh": "LevelBox" if mesh is None else mesh},
                        {"type": "MeshRenderer", "Materials": [colour]}, {"type": "FragParent"}],
         "children": pieces}
    if rot:
        o["rotation"] = rot
    return o


def box_pieces(w, h, d, piece_size, origin=(0, 0, 0), size=None, name="Piece", colour="Concrete", start=0, counts=None):
    # Pieces tiling the box origin..origin+size of a w x h x d parent (local units of the parent):
    # of about piece_size, or counts pieces along x, y and z.
    ox, oy, oz = origin
    sx, sy, sz = size or (w, h, d)
    nx, ny, nz = counts or (splits(sx, piece_size), splits(sy, piece_size), splits(sz, piece_size))
    if nx * ny * nz == 1 and piece_size < 1e9:
        # A block breaks into two at least, across its longest side.
        longest = max(sx, sy, sz)
        nx, ny, nz = (2 if sx == longest else 1), (2 if sy == longest and sx != longest else 1), \
            (2 if sz == longest and sx != longest and sy != longest else 1)
    out = []
    for i in range(nx):
        for j in range(ny):
            for k in range(nz):
                px, py, pz = sx / nx, sy / ny, sz / nz
                cx = ox + (i + 0.5) * px
                cy = oy + (j + 0.5) * py
                cz = oz + (k + 0.5) * pz
                gx, gy, gz = max(px - GAP, px * 0.9), max(py - GAP, py * 0.9), max(pz - GAP, pz * 0.9)
                out.append(piece(f"{name}{start + len(out)}", "LevelBox", colour,
                                 [round(cx / w, 5), round(cy / h, 5), round(cz / d, 5)],
                                 [round(gx / w, 5), round(gy / h, 5), round(gz / d, 5)], gx * gy * gz))
    return out


def broken_box(name, colour, cx, cz, w, h, d, y0=0, rot=None, piece_size=2.0, counts=None):
    # A solid block (a wall, a crate, a car's body) in pieces of about piece_size (or counts).
    pieces = box_pieces(w, h, d, piece_size, origin=(-w / 2, -h / 2, -d / 2), colour=colour, counts=counts)
    return intact(name, None, colour, [cx, y0 + h / 2, cz], [w, h, d], pieces, rot)


def hollow_walls(name, colour, w, h, d, thickness=0.5, piece_size=4.5, max_rows=3):
    # A building's outer walls: four slabs in columns of about piece_size and up to max_rows rows.
    rows = min(max_rows, splits(h, 3.0))
    row = h / rows
    t = thickness
    slabs = [((-w / 2, -h / 2, -d / 2), (w, h, t)), ((-w / 2, -h / 2, d / 2 - t), (w, h, t)),
             ((-w / 2, -h / 2, -d / 2 + t), (t, h, d - 2 * t)), ((w / 2 - t, -h / 2, -d / 2 + t), (t, h, d - 2 * t))]
    pieces = []
    for origin, size in slabs:
        long_side = max(size[0], size[2])
        columns = splits(long_side, piece_size)
        along = long_side / columns
        # piece_size per axis: one column along the slab, one row up, the whole thickness
        ox, oy, oz = origin
        for c in range(columns):
            for r in range(rows):
                if size[0] >= size[2]:
                    o, s = (ox + c * along, oy + r * row, oz), (along, row, size[2])
                else:
                    o, s = (ox, oy + r * row, oz + c * along), (size[0], row, along)
                pieces += box_pieces(w, h, d, 1e9, origin=o, size=s, name="Wall", colour=colour, start=len(pieces))
    return intact(name, None, colour, [0, h / 2, 0], [w, h, d], pieces)


def pitched_roof(name, colour, pos, scale, rot, segments=3):
    # The roof prism (LevelRoof: outline across x and z, extruded along y) in segments along
    # its ridge; each segment's collider is the lower body of the prism.
    sx, sy, sz = scale
    pieces = []
    for i in range(segments):
        volume = sx * (sy / segments) * sz * 0.25
        pieces.append(piece(f"Roof{i}", "LevelRoof", colour, [0, round(i / segments + GAP / sy, 5), 0],
                            [1, round(1 / segments - 2 * GAP / sy, 5), 1], volume,
                            collider=([0.8, 1, 0.3], [0, 0.5, 0.15])))
    return intact(name, "LevelRoof", colour, pos, scale, pieces, rot)


def ground_trigger(w, d):
    # Pieces lying on the ground touch this and are frozen sooner.
    return {"name": "GroundTrigger", "layer": GROUND_TRIGGER_LAYER, "position": [0, 0.1, 0], "scale": [w, 0.6, d],
            "components": [{"type": "BoxCollider", "IsTrigger": True}]}


def kill_zone(w, d, depth=12, margin=12):
    # Whatever falls off the chunk is removed; its own layer keeps it out of every shot and sight line.
    return {"name": "KillZone", "layer": KILL_ZONE_LAYER, "position": [0, -depth, 0], "scale": [w + margin, 2, d + margin],
            "components": [{"type": "BoxCollider"}, {"type": "KillZone", "Behaviour": "Destroy"}]}


def broken_cylinder(name, colour, pos, scale, slices=2):
    # A barrel, a tank or a silo (LevelCylinder, centred) in slices stacked along its axis.
    sx, sy, sz = scale
    pieces = []
    for i in range(slices):
        volume = 3.14159 * 0.25 * sx * sz * sy / slices
        pieces.append(piece(f"Slice{i}", "LevelCylinder", colour, [0, round((i + 0.5) / slices - 0.5, 5), 0],
                            [1, round(1 / slices - GAP / sy, 5), 1], volume))
    return intact(name, "LevelCylinder", colour, pos, scale, pieces)
