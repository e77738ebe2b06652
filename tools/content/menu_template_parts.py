# Pieces of the menu templates: layout rects, images, texts, buttons and the standard menu frame.
# Imported by the template scripts of this folder.
import json, os
import pathlib
OUT = str(pathlib.Path(__file__).resolve().parents[2] / "assets" / "templates")

class Ids:
    def __init__(self): self.n = 0
    def next(self):
        self.n += 1
        return self.n

def rect(amin=(0.5,0.5), amax=(0.5,0.5), pos=(0,0), size=(100,100), pivot=(0.5,0.5)):
    return {"type": "LayoutRect", "AnchorMin": list(amin), "AnchorMax": list(amax), "Pivot": list(pivot),
            "AnchoredPosition": list(pos), "SizeDelta": list(size)}

def stretch():
    return rect((0,0),(1,1),(0,0),(0,0))

def obj(name, comps, children=None, id=None, active=True):
    o = {"name": name}
    if id is not None: o["id"] = id
    if not active: o["active"] = False
    o["components"] = comps
    if children: o["children"] = children
    return o

def image(color, raycast=True, **kw):
    c = {"type": "Image", "Color": list(color)}
    if not raycast: c["RaycastTarget"] = False
    c.update(kw)
    return c

def text(t, size=24, color=(1,1,1,1), h=1, v=1, bold=False, wrap=True):
    c = {"type": "TextField", "Text": t, "FontSize": size, "Color": list(color),
         "HorizontalAlignment": h, "VerticalAlignment": v, "Wrap": wrap}
    if bold: c["Bold"] = True
    return c

def ref(i): return {"ref": i}

WHITE = (1,1,1,1)
PANEL = (0.13, 0.16, 0.19, 0.97)
HEADER = (0.36, 0.43, 0.22, 1)
TEXT = (0.93, 0.94, 0.92, 1)
DIM = (0.75, 0.78, 0.74, 1)
GREEN = "#A0B855FF"
RED = "#EF6A50FF"
GREY = "#EFEAE7FF"

def hexc(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i+2], 16) / 255.0 for i in (0, 2, 4, 6))

def darker(c, t): return tuple(c[i] + ((0,0,0,1)[i] - c[i]) * t for i in range(4))

def colors(normal):
    return {"Normal": list(normal), "Pressed": list(darker(normal, 0.4)), "Selected": list(normal),
            "Disabled": [0.6, 0.6, 0.6, 1], "FadeDuration": 0.1}

def button(ids, name, label, color_hex, pos, size=(220, 64), icon_text=True, bid=None, font=26):
    bid = bid or ids.next()
    normal = hexc(color_hex)
    comps = [rect(pos=pos, size=size), image(WHITE), {"type": "Button", "Colors": colors(normal)}]
    if icon_text: comps.append({"type": "IconTextButton"})
    kids = [obj("Text", [stretch(), text(label, font, darker(normal, 0.9), 1, 1, bold=True, wrap=False)])]
    return obj(name, comps, kids, id=bid), bid

def canvas(order):
    return {"type": "Canvas", "RenderMode": 0, "SortingOrder": order, "OverrideSorting": True,
            "ScaleMode": 1, "ReferenceResolution": [1280, 720], "MatchWidthOrHeight": 0.5}

def basic_menu(name, kind_fields, window_children, ids, order=10, window_size=(760, 520), close_on_bg=True,
               bg_button=True, close_button=False, extra_children=(), bg_alpha=0.8, window_color=PANEL,
               after_window=()):
    """Root with canvas, background, vignette, window and input blocker."""
    bg, vig, win, blk = ids.next(), ids.next(), ids.next(), ids.next()
    bgcomps = [stretch(), image((0, 0, 0, bg_alpha))]
    if bg_button: bgcomps.append({"type": "Button", "Colors": {"Normal": [1,1,1,1], "Highlighted": [1,1,1,1],
                                                              "Pressed": [1,1,1,1], "Selected": [1,1,1,1]}})
    wkids = list(window_children)
    fields = {"type": name, "FullScreenBackground": ref(bg), "CloseOnBackgroundTapped": close_on_bg,
              "Vignette": ref(vig), "Window": ref(win), "InputBlocker": ref(blk)}
    if close_button:
        cb = ids.next()
        wkids.append(obj("CloseButton", [rect((1,1),(1,1),(-34,-34),(48,48)), image((0.8,0.3,0.25,1)),
                                          {"type": "Button", "Colors": colors((0.8,0.3,0.25,1))}],
                         [obj("X", [stretch(), text("X", 28, WHITE, 1, 1, bold=True, wrap=False)])], id=cb))
        fields["CloseButton"] = ref(cb)
    fields.update(kind_fields)
    children = [
        obj("Background", bgcomps, id=bg),
        obj("Vignette", [stretch(), image((0, 0, 0, 0.35), raycast=False)], id=vig),
        *extra_children,
        obj("Window", [rect(size=window_size), {"type": "CanvasGroup"}, image(window_color)], wkids, id=win),
        *after_window,
        obj("InputBlocker", [stretch(), image((0, 0, 0, 0))], id=blk, active=False),
    ]
    return {"name": name, "components": [stretch(), canvas(order), fields], "children": children}

def header(title, ids, height=72, hid=None, comps_extra=()):
    comps = [rect((0,1),(1,1),(0,-height/2),(0,height)), image(HEADER), *comps_extra]
    return obj("Header", comps, [obj("Title", [stretch(), text(title, 32, WHITE, 1, 1, bold=True, wrap=False)])],
               id=hid)

def toggle(ids, name, label, pos):
    tid, cid = ids.next(), ids.next()
    return obj(name, [rect(pos=pos, size=(600, 56)), image((1, 1, 1, 0)),
                      {"type": "Toggle", "IsOn": False, "CheckGraphic": ref(cid),
                                                     "TargetGraphic": ref(ids.n + 1)}],
               [obj("Box", [rect((0,0.5),(0,0.5),(28,0),(44,44)), image((0.92,0.92,0.9,1))], id=ids.next()),
                obj("Check", [rect((0,0.5),(0,0.5),(28,0),(28,28)), image(hexc(GREEN), raycast=False)], id=cid),
                obj("Label", [rect((0,0),(1,1),(38,0),(-76,0)), text(label, 24, TEXT, 0, 1)])], id=tid)

def write(name, root):
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(root, f, indent=2)
        f.write("\n")


# ---- Settings panel (SoundAndMusicSettings) inside OptionsMenu -------------------------------
def slider(ids, name, label, y, sid):
    fill, handle = ids.next(), ids.next()
    return obj(name, [rect(pos=(60, y), size=(380, 36)),
                      {"type": "Slider", "FillRect": ref(fill), "HandleRect": ref(handle), "MinValue": 0,
                       "MaxValue": 1, "Value": 1, "TargetGraphic": ref(handle)}],
               [obj("Track", [stretch(), image((0.3, 0.33, 0.36, 1))]),
                obj("Fill", [rect((0,0),(0,1),(0,0),(0,0),(0,0.5)), image(hexc(GREEN), raycast=False)], id=fill),
                obj("Handle", [rect((0,0.5),(0,0.5),(0,0),(36,48)), image(WHITE)], id=handle),
                obj("Label", [rect((0,0.5),(0,0.5),(-120,0),(180,40)), text(label, 24, TEXT, 2, 1, wrap=False)])],
               id=sid)

def settings_panel(ids, y=0):
    ss, ms, so, mo, vt, vc = [ids.next() for _ in range(6)]
    pid = ids.next()
    comps = [rect(pos=(0, y), size=(640, 260)),
             {"type": "SoundAndMusicSettings", "SoundVolumeSlider": ref(ss), "MusicVolumeSlider": ref(ms),
              "SoundVolumeOffImage": ref(so), "MusicVolumeOffImage": ref(mo), "VibrationToggle": ref(vt)}]
    return obj("SoundAndMusicSettings", comps, [
        slider(ids, "SoundVolumeSlider", "Sound", 80, ss),
        obj("SoundVolumeOff", [rect(pos=(290, 80), size=(60, 36)), image((0.94, 0.42, 0.31, 1), raycast=False)],
            [obj("Text", [stretch(), text("OFF", 20, WHITE, 1, 1, bold=True, wrap=False)])],
            id=so),
        slider(ids, "MusicVolumeSlider", "Music", 10, ms),
        obj("MusicVolumeOff", [rect(pos=(290, 10), size=(60, 36)), image((0.94, 0.42, 0.31, 1), raycast=False)],
            [obj("Text", [stretch(), text("OFF", 20, WHITE, 1, 1, bold=True, wrap=False)])],
            id=mo),
        obj("VibrationToggle", [rect(pos=(60, -70), size=(380, 48)), image((1, 1, 1, 0)),
                                {"type": "Toggle", "IsOn": True, "CheckGraphic": ref(vc), "TargetGraphic": ref(ids.n + 1)}],
            [obj("Box", [rect((0,0.5),(0,0.5),(24,0),(40,40)), image((0.92,0.92,0.9,1))], id=ids.next()),
             obj("Check", [rect((0,0.5),(0,0.5),(24,0),(26,26)), image(hexc(GREEN), raycast=False)], id=vc),
             obj("Label", [rect((0,0),(1,1),(34,0),(-68,0)), text("Vibration", 24, TEXT, 0, 1)])], id=vt),
    ], id=pid)

