# Writes assets/textures/ui_icons.png: the "Coins" currency icon and a star, 64 x 64 each.
# Run from anywhere: python3 tools/content/make_ui_icons.py
import math, pathlib, struct, zlib

OUT = pathlib.Path(__file__).resolve().parents[2] / "assets" / "textures" / "ui_icons.png"
W, H = 128, 64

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

rows = []
for py in range(H):
    row = bytearray([0])
    for px in range(W):
        row += bytes(coin(px, py) if px < 64 else star(px - 64, py))
    rows.append(bytes(row))

def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)

png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")
OUT.write_bytes(png)
print("ok", OUT)
