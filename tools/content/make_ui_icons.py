# Writes assets/textures/ui_icons.png, 64 x 64 cells in one row: the "Coins" currency icon, a
# star, the six player weapons (heavy machine gun, rocket pods, autocannon, cluster bombs,
# heavy minigun, homing missiles) and the three kinds of enemy the in-level counters count
# (soldier, vehicle, structure) as light metal shapes with a dark outline, the three kinds of
# the kill tables (soldier, vehicle, building) in white with a dark outline so that an image's
# colour tints them, and the gift of a special level reward.
# Run from anywhere: python3 tools/content/make_ui_icons.py
import math, pathlib, struct, zlib

OUT = pathlib.Path(__file__).resolve().parents[2] / "assets" / "textures" / "ui_icons.png"
CELL = 64
WEAPONS = ["hmg", "pods", "cannon", "bombs", "minigun", "missiles"]
ENEMIES = ["soldier", "vehicle", "structure"]
KINDS = ["human", "vehicle", "structure"]
W, H = CELL * (2 + len(WEAPONS) + len(ENEMIES) + len(KINDS) + 1), CELL

def coin(x, y):
    cx, cy, r = 31.5, 31.5, 30.0
    d = math.hypot(x - cx, y - cy)
    if d > r: return (0, 0, 0, 0)
    a = 255 if d < r - 1 else int(255 * (r - d))
    if d > r - 5: return (176, 118, 24, a)            # rim
    if abs(d - (r - 12)) < 1.5: return (214, 160, 40, a)  # inner ring
    shade = 1.0 - 0.25 * (y - cy + x - cx) / (2 * r)
    return (min(255, int(250 * shade)), min(255, int(205 * shade)), int(60 * shade), a)

def star(x, y):
    cx, cy = 31.5, 33.0
    ang = math.atan2(y - cy, x - cx) + math.pi / 2
    d = math.hypot(x - cx, y - cy)
    k = (ang % (2 * math.pi / 5)) / (2 * math.pi / 5)
    edge = 12 + 18 * abs(1 - 2 * k) ** 1.6
    if d > edge: return (0, 0, 0, 0)
    return (255, 255, 255, 255 if d < edge - 1 else int(255 * (edge - d)))

# ---- weapons: signed distances (negative inside), in cell pixels --------------------------------
def box(cx, cy, w, h, r=0.0, angle=0.0):
    ca, sa = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    def d(x, y):
        px, py = x - cx, y - cy
        px, py = px * ca + py * sa, -px * sa + py * ca
        qx, qy = abs(px) - w / 2 + r, abs(py) - h / 2 + r
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return d

def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r

def triangle(a, b, c):
    pts = [a, b, c]
    def d(x, y):
        best, inside = 1e9, True
        for i in range(3):
            (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % 3]
            ex, ey = x1 - x0, y1 - y0
            t = max(0, min(1, ((x - x0) * ex + (y - y0) * ey) / (ex * ex + ey * ey)))
            best = min(best, math.hypot(x - x0 - ex * t, y - y0 - ey * t))
            if (x - x0) * ey - (y - y0) * ex > 0: inside = False
        return -best if inside else best
    return d

METAL, DARK, ACCENT, RED = (214, 220, 224), (28, 32, 30), (232, 190, 70), (226, 92, 70)

def icon_shapes(kind):
    """(distance function, colour) layers, back to front."""
    if kind == "hmg":
        return [(box(26, 22, 44, 7, 2), METAL), (box(26, 36, 44, 7, 2), METAL), (box(12, 29, 18, 26, 4), METAL),
                (box(50, 22, 6, 10, 1), METAL), (box(50, 36, 6, 10, 1), METAL), (box(10, 46, 8, 12, 2, -15), METAL)]
    if kind == "pods":
        layers = [(box(30, 32, 42, 30, 8), METAL)]
        for y in (23, 32, 41):
            layers.append((circle(52, y, 4.5), DARK))
            layers.append((triangle((54, y - 3), (54, y + 3), (61, y)), RED))
        return layers
    if kind == "cannon":
        return [(box(34, 30, 46, 9, 2), METAL), (box(57, 30, 8, 15, 2), METAL), (box(14, 32, 22, 22, 5), METAL),
                (box(14, 48, 10, 10, 2), METAL), (box(57, 30, 8, 3), DARK)]
    if kind == "bombs":
        return [(circle(24, 28, 15), METAL), (triangle((36, 19), (36, 37), (50, 28)), METAL),
                (box(50, 28, 6, 22, 1), METAL), (circle(44, 50, 5), ACCENT), (circle(56, 46, 4), ACCENT),
                (circle(32, 53, 4), ACCENT)]
    if kind == "minigun":
        layers = [(box(12, 32, 18, 30, 5), METAL)]
        for y in (22, 27, 32, 37, 42):
            layers.append((box(37, y, 40, 3.6, 1.5), METAL))
        layers += [(box(28, 32, 5, 26, 2), METAL), (box(50, 32, 5, 24, 2), METAL)]
        return layers
    if kind == "missiles":
        return [(box(30, 36, 38, 9, 4.5), METAL), (triangle((49, 31.5), (49, 40.5), (58, 36)), RED),
                (triangle((10, 36), (18, 26), (20, 36)), METAL), (triangle((10, 36), (18, 46), (20, 36)), METAL),
                (circle(48, 16, 9), None), (box(48, 16, 2.5, 24), ACCENT), (box(48, 16, 24, 2.5), ACCENT)]
    # The enemies: a helmeted soldier's bust, a tank from the side, a fort with a gun slit.
    if kind == "soldier":
        return [(box(32, 52, 40, 24, 11), METAL), (circle(32, 32, 8), METAL), (circle(32, 20, 12), METAL),
                (box(32, 24, 34, 5, 2.5), METAL), (box(32, 27.5, 30, 2.5, 1.2), DARK), (box(45, 49, 4, 22, 1.5, 25), DARK)]
    if kind == "vehicle":
        layers = [(box(32, 45, 52, 14, 7), METAL), (box(30, 33, 40, 9, 2), METAL), (box(28, 24, 20, 11, 4), METAL),
                  (box(48, 23, 26, 4, 1.5), METAL)]
        for x in (14, 25, 36, 47):
            layers.append((circle(x + 1.5, 45, 3.5), DARK))
        return layers
    if kind == "structure":
        layers = [(box(32, 42, 44, 30, 2), METAL)]
        for x in (14, 26, 38, 50):
            layers.append((box(x, 25, 8, 8, 1), METAL))
        layers += [(box(32, 36, 28, 4, 1.5), DARK), (box(32, 51, 10, 12, 1), DARK)]
        return layers
    raise ValueError(kind)

WHITE = (246, 246, 246)

def kind_shapes(kind):
    """The kill tables' kinds, white so that the badge's colour shows through."""
    if kind == "human":
        return [(circle(32, 13, 7.5), WHITE), (box(32, 32, 17, 22, 5), WHITE),
                (box(21, 31, 5.5, 19, 2.5, 12), WHITE), (box(43, 31, 5.5, 19, 2.5, -12), WHITE),
                (box(27.5, 50, 6.5, 18, 2.5), WHITE), (box(36.5, 50, 6.5, 18, 2.5), WHITE)]
    if kind == "vehicle":
        layers = [(box(32, 45, 54, 12, 6), WHITE), (box(32, 36, 46, 10, 2), WHITE), (box(27, 26, 22, 11, 4), WHITE),
                  (box(47, 25, 22, 4, 1.5), WHITE)]
        layers += [(circle(x, 45, 3.2), DARK) for x in (12, 22, 32, 42, 52)]
        return layers
    if kind == "structure":
        return [(box(32, 39, 40, 30, 1), WHITE), (triangle((8, 26), (32, 7), (56, 26)), WHITE),
                (box(32, 47, 9, 14, 1), DARK), (box(20, 34, 7, 7, 1), DARK), (box(44, 34, 7, 7, 1), DARK)]
    raise ValueError(kind)

def gift_shapes():
    gold, lid = (236, 178, 52), (250, 204, 84)
    return [(box(32, 42, 40, 28, 2), gold), (box(32, 25, 48, 10, 2), lid), (box(32, 37, 8, 38, 1), RED),
            (ring(circle(24, 13, 6), 3.5), RED), (ring(circle(40, 13, 6), 3.5), RED)]

def ring(d, width):
    return lambda x, y: abs(d(x, y)) - width / 2

def weapon(kind):
    return drawn(icon_shapes(kind))

def drawn(shapes):
    layers = []
    for d, color in shapes:
        layers.append((ring(d, 2.2) if color is None else d, ACCENT if color is None else color))
    def px(x, y):
        cx, cy = x + 0.5, y + 0.5
        out = [0.0, 0.0, 0.0, 0.0]
        # The outline: every shape grown by 2 px in the dark colour, under all fills.
        dist = min(d(cx, cy) for d, _ in layers) - 2.0
        cover = max(0.0, min(1.0, 0.5 - dist))
        out = [DARK[0] * cover, DARK[1] * cover, DARK[2] * cover, cover]
        for d, color in layers:
            a = max(0.0, min(1.0, 0.5 - d(cx, cy)))
            if a <= 0: continue
            for i in range(3): out[i] = out[i] * (1 - a) + color[i] * a
            out[3] = out[3] + (1 - out[3]) * a
        if out[3] <= 0: return (0, 0, 0, 0)
        # Stored straight, not premultiplied.
        return tuple(int(min(255, round(c / out[3]))) for c in out[:3]) + (int(round(255 * out[3])),)
    return px

cells = [coin, star] + [weapon(k) for k in WEAPONS + ENEMIES] + [drawn(kind_shapes(k)) for k in KINDS] + [drawn(gift_shapes())]
rows = []
for py in range(H):
    row = bytearray([0])
    for px in range(W):
        row += bytes(cells[px // CELL](px % CELL, py))
    rows.append(bytes(row))

def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)

png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")
OUT.write_bytes(png)
print("ok", OUT)
