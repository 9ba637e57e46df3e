#!/usr/bin/python3
"""Draws every sprite of the game into assets/GameRes/Sprite/<Name>.png.

Usage: tools/sprites/make_sprites.py [NAME_PREFIX ...]
With no argument every sprite is drawn; with prefixes only the matching ones.
The palette and the shape rules are described in tools/sprites/VISUAL.md.
"""
import math
import sys
from pathlib import Path

import numpy as np
from PIL import Image, ImageDraw

sys.dont_write_bytecode = True  # keep the tools folder free of caches
sys.path.insert(0, str(Path(__file__).resolve().parent))
import draw  # noqa: E402
from draw import (PX, Canvas, blur_mask, hexc, mix, with_alpha, text_size, shift,  # noqa: E402
                  sd_circle, sd_ellipse, sd_rrect, sd_segment, sd_polyline, sd_polygon,
                  sd_arc, union, subtract, intersect, stroke, rotate, smooth_union,
                  star_points, heart_points)

ROOT = Path(__file__).resolve().parents[2]
OUT = ROOT / "assets" / "GameRes" / "Sprite"

# ---- palette (keep in step with VISUAL.md) ----
C = {k: hexc(v) for k, v in {
    "bg_top": "#FBF4E4", "bg_mid": "#E2F2E9", "bg_bot": "#B0DECE",
    "mount_far": "#C4E6D9", "mount_mid": "#A3D7C5", "mount_near": "#7FC4AE",
    "paper": "#FFF8EC", "paper_shade": "#F6EAD3", "paper_line": "#E8D0A4",
    "ink": "#3B2F2A", "ink_soft": "#8C7A66",
    "wood_hi": "#F0CD92", "wood": "#DCA862", "wood_lo": "#C0853F",
    "red_hi": "#F7775B", "red": "#E6513B", "red_lo": "#B23A2C",
    # deeper vermilion for surfaces that carry text: white or gold letters read at 4.5 : 1
    "cinnabar_hi": "#C94F3A", "cinnabar": "#B23A2C", "cinnabar_lo": "#8A2A20",
    "deep_jade_hi": "#197F68", "deep_jade": "#146C58", "deep_jade_lo": "#0D4F40",
    "jade_hi": "#48CBA8", "jade": "#22A386", "jade_lo": "#177761",
    "gold_hi": "#FFD56A", "gold": "#F4AC30", "gold_lo": "#C47D16",
    "slate_hi": "#9AA9C2", "slate": "#7385A3", "slate_lo": "#56657F",
    "cream_hi": "#FFFFFF", "cream": "#F5EBD8", "cream_lo": "#D9C4A1",
    "heart_hi": "#FF8080", "heart": "#EE4747", "heart_lo": "#B92832",
    "star_hi": "#FFE676", "star": "#FFB61E", "star_lo": "#D9870A",
    "star_off": "#E9DFCF", "star_off_lo": "#CDBDA4",
    "plum": "#F48FA6", "plum_hi": "#FFD3DD", "branch": "#6E4B3A",
    "white": "#FFFFFF", "gold_text": "#FFE7A8",
}.items()}
SHADOW = hexc("#1F4A40", 0.28)
WHITE = C["white"]

LANGS = ("CN", "CTW", "EN")
SANS = {"CN": "sans_sc", "CTW": "sans_tc", "EN": "latin"}
SERIF = {"CN": "serif_sc", "CTW": "serif_tc", "EN": "latin"}

REGISTRY = []


def sprite(fn):
    REGISTRY.append(fn)
    return fn


def save(c, name):
    OUT.mkdir(parents=True, exist_ok=True)
    c.save(OUT / f"{name}.png")
    print(f"{name:28s} {c.W:5d} x {c.H:<5d}")


def tone(t):
    return C[t + "_hi"], C[t], C[t + "_lo"]


# ---- icons: signed distances in a box of side s centred at (cx, cy) ----

def icon_sdf(kind, X, Y, cx, cy, s):
    U, V = (X - cx) / s, (Y - cy) / s
    d = ICONS[kind](U, V)
    return d * s


def _tri(U, V, pts, r):
    return sd_polygon(U, V, pts) - r


def ic_pause(U, V):
    return union(sd_rrect(U, V, -0.16, 0, 0.17, 0.58, 0.06), sd_rrect(U, V, 0.16, 0, 0.17, 0.58, 0.06))


def ic_play(U, V):
    return _tri(U, V, [(-0.17, -0.27), (0.29, 0.0), (-0.17, 0.27)], 0.06)


def ic_next(U, V):
    return union(_tri(U, V, [(-0.27, -0.24), (0.11, 0.0), (-0.27, 0.24)], 0.06),
                 sd_rrect(U, V, 0.24, 0, 0.13, 0.6, 0.06))


def ic_home(U, V):
    roof = _tri(U, V, [(0, -0.33), (0.36, 0.0), (-0.36, 0.0)], 0.05)
    body = sd_rrect(U, V, 0, 0.16, 0.5, 0.38, 0.06)
    door = sd_rrect(U, V, 0, 0.24, 0.15, 0.26, 0.05)
    return subtract(union(roof, body), door)


def ic_replay(U, V):
    R, a0, a1 = 0.25, 10.0, 285.0
    arc = sd_arc(U, V, 0, 0.02, R, a0, a1, 0.068)
    a = math.radians(a1)
    px, py = R * math.cos(a), 0.02 + R * math.sin(a)
    tx, ty = -math.sin(a), math.cos(a)
    nx, ny = math.cos(a), math.sin(a)
    head = _tri(U, V, [(px + tx * 0.21, py + ty * 0.21),
                       (px + nx * 0.16 - tx * 0.03, py + ny * 0.16 - ty * 0.03),
                       (px - nx * 0.16 - tx * 0.03, py - ny * 0.16 - ty * 0.03)], 0.03)
    return union(arc, head)


def ic_bulb(U, V):
    glass = smooth_union(sd_circle(U, V, 0, -0.08, 0.22), sd_rrect(U, V, 0, 0.12, 0.2, 0.16, 0.04), 0.08)
    base = union(sd_rrect(U, V, 0, 0.25, 0.2, 0.055, 0.027), sd_rrect(U, V, 0, 0.33, 0.13, 0.055, 0.027))
    d = union(glass, base)
    rays = None
    for ang in (-90, -140, -40, 180, 0):
        a = math.radians(ang)
        r0, r1 = 0.34, 0.44
        s = sd_segment(U, V, r0 * math.cos(a), -0.08 + r0 * math.sin(a),
                       r1 * math.cos(a), -0.08 + r1 * math.sin(a), 0.035)
        rays = s if rays is None else union(rays, s)
    return union(d, rays)


def ic_info(U, V):
    return union(sd_circle(U, V, 0, -0.25, 0.075), sd_rrect(U, V, 0, 0.09, 0.15, 0.42, 0.06))


def ic_close(U, V):
    return union(sd_segment(U, V, -0.2, -0.2, 0.2, 0.2, 0.075), sd_segment(U, V, -0.2, 0.2, 0.2, -0.2, 0.075))


def _speaker(U, V, ox):
    return _tri(U, V, [(ox - 0.33, -0.1), (ox - 0.17, -0.1), (ox + 0.02, -0.27),
                       (ox + 0.02, 0.27), (ox - 0.17, 0.1), (ox - 0.33, 0.1)], 0.035)


def ic_sound_on(U, V):
    waves = union(sd_arc(U, V, 0.0, 0, 0.17, -42, 42, 0.045), sd_arc(U, V, 0.0, 0, 0.31, -45, 45, 0.045))
    return union(_speaker(U, V, 0.0), waves)


def ic_sound_off(U, V):
    x = union(sd_segment(U, V, 0.15, -0.11, 0.37, 0.11, 0.05), sd_segment(U, V, 0.15, 0.11, 0.37, -0.11, 0.05))
    return union(_speaker(U, V, 0.0), x)


def ic_trophy(U, V):
    bowl = intersect(sd_circle(U, V, 0, -0.2, 0.25), -(V + 0.3))
    bowl = union(bowl, sd_rrect(U, V, 0, -0.285, 0.5, 0.05, 0.02))
    handles = union(stroke(sd_circle(U, V, -0.25, -0.16, 0.1), 0.06), stroke(sd_circle(U, V, 0.25, -0.16, 0.1), 0.06))
    stem = sd_rrect(U, V, 0, 0.13, 0.09, 0.2, 0.02)
    base = sd_rrect(U, V, 0, 0.27, 0.36, 0.09, 0.03)
    return union(bowl, handles, stem, base)


def ic_star(U, V):
    return sd_polygon(U, V, star_points(0, 0.02, 0.42, 0.19)) - 0.02


def ic_book(U, V):
    # An open book: two pages that rise from the spine, a gap between them.
    left = _tri(U, V, [(-0.37, -0.2), (-0.05, -0.13), (-0.05, 0.27), (-0.37, 0.2)], 0.035)
    right = _tri(U, V, [(0.05, -0.13), (0.37, -0.2), (0.37, 0.2), (0.05, 0.27)], 0.035)
    return union(left, right)


ICONS = {
    "book": ic_book,
    "pause": ic_pause, "play": ic_play, "next": ic_next, "home": ic_home, "replay": ic_replay,
    "bulb": ic_bulb, "info": ic_info, "close": ic_close, "sound_on": ic_sound_on,
    "sound_off": ic_sound_off, "trophy": ic_trophy, "star": ic_star,
}


# ---- shared pieces ----

def draw_round_button(c, cx, cy, D, t, icon=None, icon_scale=0.56):
    hi, mid, lo = tone(t)
    lip = 0.065 * D
    R = D / 2 - lip / 2
    by = cy - lip / 2
    body = sd_circle(c.X, c.Y, cx, by, R)
    c.fill(sd_circle(c.X, c.Y, cx, cy + lip / 2, R), lo)
    c.fill(body, c.vgrad([(0, hi), (1, mid)], by - R, by + R))
    rim = intersect(stroke(sd_circle(c.X, c.Y, cx, by, R - 0.05 * R), 0.05 * R), body)
    c.paint(c.cov(rim), c.vgrad([(0, with_alpha(WHITE, 0.45)), (0.55, with_alpha(WHITE, 0.0))], by - R, by + R))
    gloss = intersect(sd_ellipse(c.X, c.Y, cx, by - 0.5 * R, 0.62 * R, 0.32 * R), body)
    c.paint(c.cov(gloss), with_alpha(WHITE, 0.15))
    if icon:
        s = D * icon_scale
        d = icon_sdf(icon, c.X, c.Y, cx, by, s)
        c.paint(shift(c.cov(d), 0, 0.035 * D), with_alpha(lo, 0.75))
        c.fill(d, WHITE if t != "cream" else C["ink"])
    return by


def draw_pill_button(c, cx, cy, w, h, t):
    """A wide button filling a w x h box; the lip takes the bottom 8 %."""
    hi, mid, lo = tone(t)
    lip = 0.08 * h
    bh = h - lip
    r = 0.3 * h
    top = cy - h / 2
    bcy = top + bh / 2
    c.fill(sd_rrect(c.X, c.Y, cx, bcy + lip, w, bh, r), lo)
    body = sd_rrect(c.X, c.Y, cx, bcy, w, bh, r)
    c.fill(body, c.vgrad([(0, hi), (1, mid)], top, top + bh))
    rim = intersect(stroke(sd_rrect(c.X, c.Y, cx, bcy, w - 2.4, bh - 2.4, r - 1.2), 1.6), body)
    c.paint(c.cov(rim), c.vgrad([(0, with_alpha(WHITE, 0.5)), (0.6, with_alpha(WHITE, 0.0))], top, top + bh))
    gloss = intersect(sd_rrect(c.X, c.Y, cx, top + bh * 0.27, w - 0.3 * h, bh * 0.34, bh * 0.17), body)
    c.paint(c.cov(gloss), with_alpha(WHITE, 0.16))
    return bcy


def white_text(c, s, fname, size, cx, cy, edge, edge_w=None, shadow=True, fill=WHITE):
    ew = edge_w if edge_w is not None else size * 0.09
    if shadow:
        m = c.text_mask(s, fname, size, cx, cy + size * 0.06, stroke_w=ew)
        c.paint(blur_mask(m, size * 0.05), with_alpha(edge, 0.55))
    if ew > 0:
        c.paint(c.text_mask(s, fname, size, cx, cy, stroke_w=ew), edge)
    c.paint(c.text_mask(s, fname, size, cx, cy), fill)


# ---- buttons ----

ROUND_BUTTONS = {
    # name: (tone, icon, diameter in units)
    "UI_HintButton": ("gold", "bulb", 64),
    "UI_PauseButton": ("jade", "pause", 64),
    "UI_InfoButton": ("jade", "info", 64),
    "UI_CloseButton": ("red", "close", 64),
    "UI_SoundOn": ("jade", "sound_on", 64),
    "UI_SoundOff": ("slate", "sound_off", 64),
    "UI_GameCenter": ("gold", "trophy", 64),
    "UI_BookButton": ("red", "book", 64),
    "UI_BtnMenu": ("jade", "home", 80),
    "UI_BtnReplay": ("gold", "replay", 80),
    "UI_BtnNext": ("red", "next", 80),
}


@sprite
def round_buttons():
    for name, (t, icon, D) in ROUND_BUTTONS.items():
        c = Canvas(D, D)
        draw_round_button(c, D / 2, D / 2, D, t, icon)
        save(c, name)
    for t in ("red", "jade", "gold", "slate", "cream"):  # every tone of the palette
        c = Canvas(64, 64)
        draw_round_button(c, 32, 32, 64, t)
        save(c, f"UI_BtnRound_{t.capitalize()}")


@sprite
def icons():
    for kind in ICONS:
        c = Canvas(48, 48)
        c.fill(icon_sdf(kind, c.X, c.Y, 24, 24, 46), WHITE)
        name = "".join(p.capitalize() for p in kind.split("_"))
        save(c, f"UI_Icon_{name}")


@sprite
def pill_buttons():
    for name, t in (("red", "cinnabar"), ("jade", "deep_jade"), ("gold", "gold"), ("cream", "cream")):
        c = Canvas(200, 60)
        draw_pill_button(c, 100, 30, 200, 60, t)
        save(c, f"UI_Btn{name.capitalize()}")


# ---- board pieces ----

def draw_board(c, cx, cy, S):
    k = S / 320
    frame = sd_rrect(c.X, c.Y, cx, cy, S, S, 18 * k)
    c.fill(frame, c.vgrad([(0, C["wood_hi"]), (0.5, C["wood"]), (1, C["wood_lo"])], cy - S / 2, cy + S / 2))
    rim = intersect(stroke(sd_rrect(c.X, c.Y, cx, cy, S - 2 * k, S - 2 * k, 17 * k), 1.6 * k), frame)
    c.paint(c.cov(rim), c.vgrad([(0, with_alpha(WHITE, 0.55)), (0.5, with_alpha(WHITE, 0.1)),
                                 (1, with_alpha(WHITE, 0))], cy - S / 2, cy + S / 2))
    f = 5.5 * k
    paper = sd_rrect(c.X, c.Y, cx, cy, S - 2 * f, S - 2 * f, 13 * k)
    c.fill(paper, c.vgrad([(0, C["paper"]), (1, mix(C["paper"], C["paper_shade"], 0.7))], cy - S / 2, cy + S / 2))
    # inner shadow along the top and sides of the paper, as if the frame stood a little above it
    inside = c.cov(paper)
    c.paint(blur_mask(shift(1 - inside, 0, 1.6 * k), 1.6 * k) * inside, with_alpha(C["wood_lo"], 0.35))


def draw_cell(c, cx, cy, S):
    k = S / 48
    lip, r = 2.5 * k, 8 * k
    c.fill(sd_rrect(c.X, c.Y, cx, cy + lip / 2, S, S - lip, r), hexc("#EBDDC0"))
    body = sd_rrect(c.X, c.Y, cx, cy - lip / 2, S, S - lip, r)
    c.fill(body, c.vgrad([(0, WHITE), (1, hexc("#FFF7E6"))], cy - S / 2, cy + S / 2 - lip))


@sprite
def board():
    c = Canvas(320, 320)
    draw_board(c, 160, 160, 320)
    save(c, "UI_Board")


@sprite
def cell():
    c = Canvas(48, 48)
    draw_cell(c, 24, 24, 48)
    save(c, "UI_Cell")


@sprite
def capsule():
    c = Canvas(32, 32)
    c.fill(np.abs(c.X - 16) - 16, WHITE)
    save(c, "UI_CapsuleBody")
    c = Canvas(32, 32)
    c.fill(sd_circle(c.X, c.Y, 16, 16, 16), WHITE)
    save(c, "UI_CapsuleCap")
    c = Canvas(96, 32)
    c.fill(sd_rrect(c.X, c.Y, 48, 16, 96, 32, 16), WHITE)
    save(c, "UI_Capsule")


# A target slot is two pictures: a honey-wood tile (UI_SlotBase) under a translucent paper face
# (UI_Slot, the picture the game tints). Empty, the face shows as warm paper over the wood; once
# the slot is filled the game darkens the face to black at its own alpha, which leaves the wood
# darkened to a warm walnut brown, never near-black.
SLOT_FACE_ALPHA = 0.6


def slot_shape(c, S, lip):
    return (sd_rrect(c.X, c.Y, S / 2, S / 2 + lip / 2, S, S - lip, 5),
            sd_rrect(c.X, c.Y, S / 2, S / 2 - lip / 2, S, S - lip, 5))


@sprite
def slot():
    S, lip = 28, 1.8
    c = Canvas(S, S)
    under, body = slot_shape(c, S, lip)
    c.fill(under, hexc("#C98D4E"))
    c.fill(body, c.vgrad([(0, hexc("#FFD29A")), (1, hexc("#F0B878"))], 0, S - lip))
    save(c, "UI_SlotBase")
    c = Canvas(S, S)
    under, body = slot_shape(c, S, lip)
    c.fill(under, hexc("#F1E2C6"))
    c.fill(body, c.vgrad([(0, WHITE), (1, hexc("#FFF5E2"))], 0, S - lip))
    c.fill(intersect(stroke(sd_rrect(c.X, c.Y, S / 2, S / 2 - lip / 2, S - 0.8, S - lip - 0.8, 4.6), 0.8), body),
           hexc("#F3E6CC"))
    c.px *= SLOT_FACE_ALPHA  # the whole face evenly translucent (the pixels are premultiplied)
    save(c, "UI_Slot")


BUBBLE_EDGE = hexc("#E2BF82")


def bubble_fill(c):
    return c.vgrad([(0, WHITE), (1, hexc("#FFF2D9"))])


@sprite
def bubble():
    S, e = 32, 1.8
    c = Canvas(S, S)
    c.paint(1.0, bubble_fill(c))
    c.fill(np.minimum(c.Y - e, S - e - c.Y), BUBBLE_EDGE)
    save(c, "UI_BubbleBody")
    for side, name in ((-1, "UI_BubbleCapL"), (1, "UI_BubbleCapR")):
        c = Canvas(S, S)
        disc = sd_circle(c.X, c.Y, S / 2, S / 2, S / 2)
        # the outer half-disc, plus a short strip under the body so the join never shows a gap
        lap = 3.0
        outer = intersect(disc, side * (S / 2 - c.X))
        strip = np.maximum(-side * (c.X - S / 2) - lap, side * (c.X - S / 2))
        cap = union(outer, strip)
        c.paint(c.cov(cap), bubble_fill(c))
        ring = intersect(stroke(sd_circle(c.X, c.Y, S / 2, S / 2, S / 2 - e / 2), e), outer)
        c.fill(ring, BUBBLE_EDGE)
        c.fill(intersect(np.minimum(c.Y - e, S - e - c.Y), strip), BUBBLE_EDGE)
        save(c, name)


def draw_heart(c, X, Y, cx, cy, size, part=None):
    d = sd_polygon(X, Y, heart_points(cx, cy, size - 3)) - 1.5
    if part is not None:
        d = intersect(d, part - 0.6)
    c.fill(d, C["heart_lo"])
    c.fill(d + 1.3, c.vgrad([(0, C["heart_hi"]), (1, C["heart"])], cy - size * 0.4, cy + size * 0.45))
    gloss = intersect(sd_ellipse(X, Y, cx - size * 0.2, cy - size * 0.2, size * 0.11, size * 0.07), d + 2)
    c.paint(c.cov(gloss), with_alpha(WHITE, 0.75))


def crack_points(cx, cy, size):
    top, bot = cy - size * 0.27, cy + size * 0.5
    xs = [0.0, -0.06, 0.05, -0.05, 0.03, 0.0]
    return [(cx + x * size, top + (bot - top) * k / (len(xs) - 1)) for k, x in enumerate(xs)]


@sprite
def hearts():
    S = 48
    c = Canvas(S, S)
    draw_heart(c, c.X, c.Y, S / 2, S / 2, 44)
    save(c, "UI_Heart")
    zig = crack_points(S / 2, S / 2, 44)
    left = [(-10, -10)] + zig + [(-10, S + 10)]
    right = [(S + 10, -10)] + zig + [(S + 10, S + 10)]
    for name, poly in (("UI_HeartBroken_L", left), ("UI_HeartBroken_R", right)):
        c = Canvas(S, S)
        draw_heart(c, c.X, c.Y, S / 2, S / 2, 44, part=sd_polygon(c.X, c.Y, poly))
        save(c, name)
    # the two halves tipped apart, for the one-picture broken heart
    c = Canvas(S, S)
    k = 38 / 44
    pts = lambda poly: [(S / 2 + (x - S / 2) * k, S / 2 + 1 + (y - S / 2) * k) for x, y in poly]
    pivot = (S / 2, S / 2 + 18)
    for poly, ang, dx in ((left, -7, -1.2), (right, 7, 1.2)):
        X, Y = rotate(c.X - dx, c.Y, pivot[0], pivot[1], ang)
        draw_heart(c, X, Y, S / 2, S / 2 + 1, 38, part=sd_polygon(X, Y, pts(poly)))
    save(c, "UI_HeartBroken")


def draw_star(c, cx, cy, R, full):
    pts = star_points(cx, cy + R * 0.06, R * 0.9, R * 0.9 * 0.5)
    d = sd_polygon(c.X, c.Y, pts) - R * 0.1
    if full:
        c.fill(d, C["star_lo"])
        inner = d + R * 0.08
        c.fill(inner, c.vgrad([(0, C["star_hi"]), (1, C["star"])], cy - R, cy + R))
        # upper-left facets lighter, a classic faceted star
        facet = intersect(inner, (c.X - cx) * 0.5 + (c.Y - cy) * 0.9)
        c.paint(c.cov(facet), with_alpha(WHITE, 0.2))
        gloss = intersect(sd_ellipse(c.X, c.Y, cx - R * 0.22, cy - R * 0.2, R * 0.13, R * 0.08), inner)
        c.paint(c.cov(gloss), with_alpha(WHITE, 0.7))
    else:
        c.fill(d, C["star_off_lo"])
        c.fill(d + R * 0.08, c.vgrad([(0, mix(C["star_off"], C["star_off_lo"], 0.35)), (1, C["star_off"])], cy - R, cy + R))


@sprite
def stars():
    for full, name in ((True, "UI_StarFull"), (False, "UI_StarEmpty")):
        c = Canvas(64, 64)
        draw_star(c, 32, 32, 32, full)
        save(c, name)


# ---- hint finger and tap hint ----

FINGER_TIP = (15.0, 9.0)  # fingertip inside the 64 x 64 finger sprite, units from its top-left


@sprite
def finger():
    c = Canvas(64, 64)
    finger_into(c)
    save(c, "UI_Finger")


def finger_into(c):
    S = 64
    # Build the hand upright in local coordinates, then tilt it so the arm comes from lower right.
    tx, ty = FINGER_TIP
    X, Y = rotate(c.X, c.Y, tx, ty, -30)
    U, V = X - tx, Y - ty          # tip at (0, 0), finger along +V
    index = sd_segment(U, V, 0, 6.0, 0, 24, 6.0)
    palm = sd_rrect(U, V, 8, 32, 28, 24, 8)
    curled = [sd_segment(U, V, 10, v, 19.5, v, 4.7) for v in (22.0, 29.2, 36.4)]
    thumb = sd_segment(U, V, -2.5, 37, -8.5, 28.5, 4.9)
    hand = union(smooth_union(index, palm, 2.5), *curled, thumb)
    cuff = sd_rrect(U, V, 8.5, 47.5, 25, 8.5, 3)
    ink = C["ink"]
    whole = union(hand, cuff)
    c.shadow(whole, with_alpha(SHADOW, 0.5), dx=1.5, dy=2.5, blur=2.0)
    c.fill(whole - 1.4, ink)
    c.fill(hand, c.vgrad([(0, WHITE), (1, hexc("#F1F4F7"))], 0, S))
    c.fill(cuff, c.vgrad([(0, C["red_hi"]), (1, C["red"])], 0, S))
    # creases between the curled fingers
    for v0 in (25.6, 32.8):
        c.fill(intersect(sd_segment(U, V, 13.5, v0, 26, v0, 0.6), hand + 0.2), ink)
    c.fill(sd_ellipse(U, V, -2.3, 8.5, 1.3, 2.6), hexc("#DCE7F1"))


@sprite
def tap_hint():
    c = Canvas(40, 56)
    cx = 20
    # the tip of the filled arrow lies at (20, 52.5): 3.5 units above the bottom edge
    body = union(sd_rrect(c.X, c.Y, cx, 17, 14, 26, 4),
                 sd_polygon(c.X, c.Y, [(cx - 17, 25), (cx + 17, 25), (cx, 50)]) - 2.5)
    c.fill(body - 2.6, WHITE)
    c.fill(body, c.vgrad([(0, C["red_hi"]), (1, C["red"])], 0, 52))
    c.fill(intersect(sd_rrect(c.X, c.Y, cx - 3, 13, 3, 20, 1.5), body), with_alpha(WHITE, 0.35))
    save(c, "UI_Arrow")
    c = Canvas(48, 48)
    ring = stroke(sd_circle(c.X, c.Y, 24, 24, 21), 3.4)
    c.glow(c.cov(ring), with_alpha(WHITE, 0.9), 1.2)
    c.fill(ring, C["gold"])
    save(c, "UI_Ring")


# ---- captions (language variants) ----

TEXTS = {
    "GL_Level": {"CN": "关卡", "CTW": "關卡", "EN": "Level"},
    "M_Word01": {"CN": "普通", "CTW": "普通", "EN": "Easy"},
    "M_Word02": {"CN": "中等", "CTW": "中等", "EN": "Medium"},
    "M_Word03": {"CN": "发狂", "CTW": "發狂", "EN": "Crazy"},
    "GO_Win": {"CN": "恭喜过关", "CTW": "恭喜過關", "EN": "Level Clear!"},
    "GO_Lose": {"CN": "挑战失败", "CTW": "挑戰失敗", "EN": "Try Again"},
    "P_Word01": {"CN": "继续游戏", "CTW": "繼續遊戲", "EN": "Continue"},
    "P_Word02": {"CN": "重新开始", "CTW": "重新開始", "EN": "Restart"},
    "P_Word03": {"CN": "返回菜单", "CTW": "返回選單", "EN": "Menu"},
}
DIFF_TONE = {"M_Word01": "jade", "M_Word02": "gold", "M_Word03": "red"}


def bend(c, amount):
    """Arch a finished canvas: the middle rises by `amount` units relative to the ends."""
    H, W = c.H, c.W
    u = (np.arange(W) + 0.5 - W / 2) / (W / 2)
    sh = amount * PX * (u * u - 1.0 / 3.0)      # keep the average height in place
    ys = np.arange(H)[:, None] - sh[None, :]
    y0 = np.floor(ys).astype(int)
    f = (ys - y0)[..., None].astype(np.float32)
    def take(yy):
        valid = (yy >= 0) & (yy < H)
        out = np.take_along_axis(c.px, np.clip(yy, 0, H - 1)[..., None].repeat(4, 2), axis=0)
        return out * valid[..., None]
    c.px = take(y0) * (1 - f) + take(y0 + 1) * f


def caption_canvas(tw, th, pad_x, pad_y):
    return Canvas(math.ceil(tw + 2 * pad_x), math.ceil(th + 2 * pad_y))


# The level caption reads as one label with the number the game writes after it (":12"): the
# same face, weight and ink as that text, laid out as the game lays out a line (the baseline
# 0.38 em below the middle of the picture), and exactly as wide as the caption's advance, so
# the number placed against its right edge follows as the next letter would.
LEVEL_EM = 24              # drawn at this em size; the game shows it at its text's em size
LEVEL_HEIGHT_EM = 1.3      # the picture's height, in ems
TEXT_FACE = {"CN": "text_sc", "CTW": "text_tc", "EN": "text_tc"}  # non-simplified texts use TC


@sprite
def level_caption():
    for lang in LANGS:
        s, f = TEXTS["GL_Level"][lang], TEXT_FACE[lang]
        face = draw.font(f, LEVEL_EM)
        c = Canvas(face.getlength(s) / PX, LEVEL_EM * LEVEL_HEIGHT_EM)
        baseline = (c.H / 2 + 0.38 * LEVEL_EM * PX)
        im = Image.new("L", (c.W, c.H), 0)
        ImageDraw.Draw(im).text((0, baseline), s, font=face, fill=255, anchor="ls")
        c.paint(np.asarray(im, np.float32) / 255, C["ink"])
        save(c, f"GL_Level_{lang}")


@sprite
def difficulty_captions():
    for key in ("M_Word01", "M_Word02", "M_Word03"):
        hi, mid, lo = tone(DIFF_TONE[key])
        for lang in LANGS:
            s, f = TEXTS[key][lang], SANS[lang]
            size = 32 if lang != "EN" else 30
            tw, th = text_size(s, f, size, 3.0)
            c = caption_canvas(tw, size, 4, 6)
            white_text(c, s, f, size, c.w / 2, c.h / 2, mix(lo, C["ink"], 0.25), edge_w=3.0)
            save(c, f"{key}_{lang}")


PAUSE_ICON = {"P_Word01": "play", "P_Word02": "replay", "P_Word03": "home"}
# Each caption sits on its own button: white on the cinnabar and deep-jade ones, ink on the
# gold one, where white would not read.
PAUSE_INK = {"P_Word01": "white", "P_Word02": "ink", "P_Word03": "white"}


@sprite
def pause_captions():
    for key, icon in PAUSE_ICON.items():
        for lang in LANGS:
            s, f = TEXTS[key][lang], SANS[lang]
            size, isz, gap = 26, 28, 8
            tw, th = text_size(s, f, size)
            c = caption_canvas(isz + gap + tw, 32, 4, 4)
            x0 = 4
            ic = icon_sdf(icon, c.X, c.Y, x0 + isz / 2, c.h / 2, isz)
            tm = c.text_mask(s, f, size, x0 + isz + gap + tw / 2, c.h / 2)
            both = np.maximum(c.cov(ic), tm)
            if PAUSE_INK[key] == "ink":
                c.paint(blur_mask(shift(both, 0, 1.2), 0.8), with_alpha(C["gold_hi"], 0.6))
                c.paint(both, C["ink"])
            else:
                c.paint(blur_mask(shift(both, 0, 1.4), 0.8), hexc("#000000", 0.22))
                c.paint(both, WHITE)
            save(c, f"{key}_{lang}")


def draw_ribbon(c, cx, cy, w, h, t, trim):
    hi, mid, lo = tone(t)
    tail, drop = 0.17 * w, 0.24 * h
    back = mix(mid, lo, 0.45)
    for side in (-1, 1):
        xe = cx + side * w / 2                    # end of the band
        xo = xe + side * tail * 0.8               # outer end of the tail
        xi = xe - side * tail * 0.55              # inner end, hidden behind the band
        top, bot = cy - h / 2 + drop, cy + h / 2 + drop
        notch = side * tail * 0.32
        pts = [(xi, top), (xo, top), (xo - notch, (top + bot) / 2), (xo, bot), (xi, bot)]
        c.fill(sd_polygon(c.X, c.Y, pts) - 0.6, c.vgrad([(0, back), (1, lo)], top, bot))
        fold = [(xe, cy + h / 2 - 0.5), (xe - side * tail * 0.55, cy + h / 2 - 0.5), (xe - side * tail * 0.55, bot)]
        c.fill(sd_polygon(c.X, c.Y, fold), mix(lo, C["ink"], 0.35))
    band = sd_rrect(c.X, c.Y, cx, cy, w, h, 3)
    c.fill(band, c.vgrad([(0, hi), (0.55, mid), (1, mix(mid, lo, 0.3))], cy - h / 2, cy + h / 2))
    for yy in (cy - h / 2 + 4, cy + h / 2 - 4):
        c.fill(intersect(np.abs(c.Y - yy) - 0.6, band + 0.0), trim)


def ribbon_size(w, h):
    return w + 2 * 0.17 * w * 0.8 + 4, h + 0.24 * h + 6


@sprite
def verdicts():
    for key, t in (("GO_Win", "red"), ("GO_Lose", "slate")):
        for lang in LANGS:
            s, f = TEXTS[key][lang], SERIF[lang]
            size = 40 if lang != "EN" else 36
            tw, th = text_size(s, f, size, 3)
            w, h = max(200, tw + 56), 60
            W, H = ribbon_size(w, h)
            H += 10
            c = Canvas(W, H)
            cx, cy = c.w / 2, 4 + h / 2 + 5
            trim = with_alpha(C["gold_hi"], 0.95) if t == "red" else with_alpha(WHITE, 0.55)
            draw_ribbon(c, cx, cy, w, h, t, trim)
            fill = C["gold_text"] if t == "red" else WHITE
            white_text(c, s, f, size, cx, cy, mix(C[t + "_lo"], C["ink"], 0.3), edge_w=2.6, fill=fill)
            bend(c, 8)
            save(c, f"{key}_{lang}")


@sprite
def ribbon():
    w, h = 220, 46
    W, H = ribbon_size(w, h)
    c = Canvas(W, H)
    draw_ribbon(c, c.w / 2, 3 + h / 2, w, h, "cinnabar", with_alpha(C["gold_hi"], 0.95))
    save(c, "UI_Ribbon")


# ---- logo ----

LOGO = {"M_Logo": ("成语寻宝", "serif_sc"), "M_Logo_CTW": ("成語尋寶", "serif_tc")}


def draw_seal_tile(c, cx, cy, T, ang, ch, fname, t="red"):
    hi, mid, lo = tone(t)
    X, Y = rotate(c.X, c.Y, cx, cy, ang)
    lip = 0.07 * T
    c.shadow(sd_rrect(X, Y, cx, cy + lip, T, T, 0.2 * T), with_alpha(SHADOW, 0.35), dy=2.5, blur=3)
    c.fill(sd_rrect(X, Y, cx, cy + lip / 2, T, T - lip, 0.2 * T), lo)
    body = sd_rrect(X, Y, cx, cy - lip / 2, T, T - lip, 0.2 * T)
    c.fill(body, c.vgrad([(0, hi), (1, mid)], cy - T / 2, cy + T / 2))
    c.fill(stroke(sd_rrect(X, Y, cx, cy - lip / 2, T - 0.16 * T, T - lip - 0.16 * T, 0.13 * T), 0.025 * T),
           with_alpha(C["gold_hi"], 0.9))
    gloss = intersect(sd_rrect(X, Y, cx, cy - T * 0.3, T * 0.8, T * 0.25, T * 0.12), body)
    c.paint(c.cov(gloss), with_alpha(WHITE, 0.12))
    # the character is drawn upright on its own layer, then turned with the tile
    size = T * 0.62
    sub = Canvas(T * 1.3, T * 1.3)
    m = sub.text_mask(ch, fname, size, sub.w / 2, sub.h / 2 - lip / 2, stroke_w=0)
    sub.paint(blur_mask(shift(m, 0, T * 0.03), T * 0.01), with_alpha(mix(lo, C["ink"], 0.4), 0.8))
    sub.paint(m, sub.vgrad([(0, hexc("#FFF8E6")), (1, C["gold_text"])], sub.h * 0.2, sub.h * 0.8))
    rot = Canvas(T * 1.3, T * 1.3)
    RX, RY = rotate(rot.X, rot.Y, rot.w / 2, rot.h / 2, ang)
    # nearest-pixel turn of the premultiplied layer with bilinear weights
    rot.px = sample(sub.px, RX * PX - 0.5, RY * PX - 0.5)
    c.composite(rot, cx - rot.w / 2, cy - rot.h / 2)


def sample(img, fx, fy):
    H, W = img.shape[:2]
    x0, y0 = np.floor(fx).astype(int), np.floor(fy).astype(int)
    ax, ay = (fx - x0)[..., None].astype(np.float32), (fy - y0)[..., None].astype(np.float32)
    def at(x, y):
        ok = (x >= 0) & (x < W) & (y >= 0) & (y < H)
        return img[np.clip(y, 0, H - 1), np.clip(x, 0, W - 1)] * ok[..., None]
    return (at(x0, y0) * (1 - ax) * (1 - ay) + at(x0 + 1, y0) * ax * (1 - ay)
            + at(x0, y0 + 1) * (1 - ax) * ay + at(x0 + 1, y0 + 1) * ax * ay)


def draw_sparkle(c, cx, cy, r, col):
    d = sd_polygon(c.X, c.Y, star_points(cx, cy, r, r * 0.28, n=4, rot=-90))
    c.glow(c.cov(d), with_alpha(col, 0.6), r * 0.25)
    c.fill(d, col)


def draw_logo(c, chars, fname, ox, oy, T=66, gap=5):
    angs, dys = (-5, 3, -3, 5), (3, -3, 3, -3)
    tones = ("red", "red", "red", "red")
    x = ox + T / 2
    for ch, a, dy, t in zip(chars, angs, dys, tones):
        draw_seal_tile(c, x, oy + T / 2 + dy, T, a, ch, fname, t)
        x += T + gap
    # subtitle plaque
    w, h = 150, 26
    pcx, pcy = ox + (4 * T + 3 * gap) / 2, oy + T + 24
    c.shadow(sd_rrect(c.X, c.Y, pcx, pcy, w, h, h / 2), with_alpha(SHADOW, 0.3), dy=1.5, blur=2)
    c.fill(sd_rrect(c.X, c.Y, pcx, pcy + 1.5, w, h, h / 2), C["jade_lo"])
    c.fill(sd_rrect(c.X, c.Y, pcx, pcy, w, h, h / 2), c.vgrad([(0, C["jade_hi"]), (1, C["jade"])], pcy - h / 2, pcy + h / 2))
    c.paint(c.text_mask("IDIOM HUNT", "latin", 15, pcx, pcy, tracking=2.2), WHITE)
    draw_sparkle(c, ox + 4 * T + 3 * gap - 4, oy + 2, 7, WHITE)
    draw_sparkle(c, ox + 6, oy + T + 6, 5, WHITE)


@sprite
def logo():
    for name, (chars, fname) in LOGO.items():
        T, gap = 66, 5
        c = Canvas(4 * T + 3 * gap + 24, T + 60)
        draw_logo(c, chars, fname, 12, 10, T, gap)
        save(c, name)


# ---- backgrounds ----

BG_W, BG_H = 450, 600   # wide enough for 3:4 tablets; narrower phones show the middle
# The backgrounds fill the screen and carry no fine detail: 3.4 pixels a unit is enough for
# 1536 x 2048 tablets (3.41) and above a 1080 x 1920 phone's 3.2, and decodes 28% faster.
BG_PX = 3.4


def mountain_layer(c, base, peaks, col, depth, mist=0.65):
    X = c.X[0]
    top = np.full_like(X, base)
    for px_, h, w in peaks:
        t = np.abs((X - px_) / w)
        top = top - h * np.exp(-t ** 1.6)
    cov = np.clip((c.Y - top[None, :]) * PX + 0.5, 0, 1).astype(np.float32)
    y0 = float(top.min())
    c.paint(cov, c.vgrad([(0, col), (1, mix(col, C["bg_bot"], mist))], y0, y0 + depth))


def draw_cloud(c, cx, cy, k, alpha):
    d = union(sd_circle(c.X, c.Y, cx - 14 * k, cy + 2 * k, 9 * k), sd_circle(c.X, c.Y, cx, cy - 4 * k, 13 * k),
              sd_circle(c.X, c.Y, cx + 15 * k, cy + 1 * k, 10 * k),
              sd_rrect(c.X, c.Y, cx, cy + 6 * k, 52 * k, 12 * k, 6 * k))
    c.fill(d, with_alpha(WHITE, alpha))
    # a xiangyun curl on the big puff
    curl = sd_arc(c.X, c.Y, cx + 1 * k, cy - 2 * k, 5.5 * k, 150, 420, 1.0 * k)
    c.fill(curl, with_alpha(hexc("#D7EDE4"), alpha))


def draw_blossom(c, cx, cy, r, ang):
    for k in range(5):
        a = math.radians(ang + k * 72)
        c.fill(sd_circle(c.X, c.Y, cx + r * 0.55 * math.cos(a), cy + r * 0.55 * math.sin(a), r * 0.5),
               c.rgrad([(0, C["plum_hi"]), (1, C["plum"])], cx, cy, r * 1.05))
    c.fill(sd_circle(c.X, c.Y, cx, cy, r * 0.22), C["gold"])
    for k in range(5):
        a = math.radians(ang + 36 + k * 72)
        c.fill(sd_circle(c.X, c.Y, cx + r * 0.38 * math.cos(a), cy + r * 0.38 * math.sin(a), r * 0.07), C["gold_lo"])


def draw_plum_branch(c, flip=False):
    # main branch from the top-left corner, with two twigs
    pts = [(-6, 44), (30, 52), (62, 46), (96, 58), (126, 54)]
    tw1 = [(62, 46), (78, 28), (96, 20)]
    tw2 = [(30, 52), (44, 70), (52, 84)]
    if flip:
        pts, tw1, tw2 = ([(c.w - x, y) for x, y in p] for p in (pts, tw1, tw2))
    for line, r in ((pts, 3.2), (tw1, 2.0), (tw2, 1.8)):
        c.fill(sd_polyline(c.X, c.Y, line, r), C["branch"])
    spots = [(30, 50, 8), (62, 44, 9), (96, 20, 7), (110, 56, 8), (52, 84, 6.5), (84, 58, 5), (126, 54, 5)]
    for i, (x, y, r) in enumerate(spots):
        x = c.w - x if flip else x
        draw_blossom(c, x, y - 2, r, 17 * i)
    for x, y in ((44, 66), (78, 30), (138, 50)):
        x = c.w - x if flip else x
        c.fill(sd_circle(c.X, c.Y, x, y, 2.6), C["plum"])


def background_base(menu):
    c = Canvas(BG_W, BG_H)
    c.paint(1.0, c.vgrad([(0, C["bg_top"]), (0.5, C["bg_mid"]), (1, C["bg_bot"])]))
    # a soft sun behind the haze
    if not menu:
        return c
    sx, sy = 330, 120
    sun = Canvas(200, 200)
    sun.glow(sun.cov(sd_circle(sun.X, sun.Y, 100, 100, 44)), with_alpha(hexc("#FFE3A0"), 0.7), 14)
    sun.fill(sd_circle(sun.X, sun.Y, 100, 100, 40), hexc("#FFE7B3", 0.95))
    c.composite(sun, sx - 100, sy - 100)
    return c


@sprite
def backgrounds():
    global PX
    saved = PX
    PX = draw.PX = BG_PX
    try:
        draw_backgrounds()
    finally:
        PX = draw.PX = saved


def draw_backgrounds():
    # game scene: quiet, so the board stays the centre of attention
    c = background_base(False)
    for cx, cy, k, a in ((120, 150, 1.2, 0.55), (350, 205, 0.9, 0.45)):
        sub = Canvas(90 * k, 50 * k)
        draw_cloud(sub, sub.w / 2, sub.h / 2, k, a)
        c.composite(sub, cx - sub.w / 2, cy - sub.h / 2)
    mountain_layer(c, 560, [(60, 120, 60), (170, 80, 50), (300, 130, 70), (420, 90, 50)], C["mount_far"], 120)
    mountain_layer(c, 590, [(0, 70, 60), (120, 95, 55), (250, 60, 60), (380, 105, 60)], C["mount_mid"], 90)
    mountain_layer(c, 610, [(60, 45, 70), (230, 55, 80), (420, 50, 70)], C["mount_near"], 60, mist=0.4)
    save(c, "BG_Game")

    c = background_base(True)
    for cx, cy, k, a in ((150, 250, 1.3, 0.6), (345, 205, 1.0, 0.5), (110, 400, 0.9, 0.45), (360, 380, 1.1, 0.45)):
        sub = Canvas(90 * k, 50 * k)
        draw_cloud(sub, sub.w / 2, sub.h / 2, k, a)
        c.composite(sub, cx - sub.w / 2, cy - sub.h / 2)
    mountain_layer(c, 520, [(70, 150, 55), (190, 95, 45), (310, 170, 60), (420, 110, 50)], C["mount_far"], 150)
    mountain_layer(c, 560, [(10, 90, 60), (140, 120, 55), (260, 70, 60), (400, 125, 60)], C["mount_mid"], 110)
    # the pagoda stands on the ridge below and right of the difficulty buttons, where no
    # button or switch covers it on any screen shape
    draw_pagoda(c, 322, 536, 0.85)
    mountain_layer(c, 600, [(70, 60, 70), (240, 75, 80), (430, 65, 70)], C["mount_near"], 70, mist=0.4)
    br = Canvas(160, 110)
    draw_plum_branch(br)
    big = Canvas(224, 154)
    big.px = sample(br.px, big.X * PX / 1.4 - 0.5, big.Y * PX / 1.4 - 0.5)
    c.composite(big, 50, -8)
    save(c, "BG_Menu")


def draw_pagoda(c, cx, base_y, k=1.0):
    """A small pagoda silhouette standing on a peak, k times its full size."""
    sub = Canvas(60, 90)
    ox, col = 30, with_alpha(mix(C["mount_far"], C["jade_lo"], 0.35), 1.0)
    y = 88
    tiers = [(34, 10), (28, 9), (23, 8), (18, 7), (14, 6)]
    for w, h in tiers:
        body = sd_rrect(sub.X, sub.Y, ox, y - h / 2, w * 0.55, h, 0.5)
        roof_y = y - h
        roof = sd_polygon(sub.X, sub.Y, [(ox - w / 2 - 3, roof_y + 1.5), (ox - w / 2 + 3, roof_y - 3.2),
                                          (ox + w / 2 - 3, roof_y - 3.2), (ox + w / 2 + 3, roof_y + 1.5),
                                          (ox + w / 2 - 2, roof_y), (ox - w / 2 + 2, roof_y)])
        sub.fill(union(body, roof), col)
        y = roof_y - 3.2
    sub.fill(sd_segment(sub.X, sub.Y, ox, y, ox, y - 9, 0.9), col)
    small = Canvas(60 * k, 90 * k)
    small.px = sample(sub.px, small.X * PX / k - 0.5, small.Y * PX / k - 0.5)
    c.composite(small, cx - 30 * k, base_y - 88 * k)


# ---- panels ----

PANEL_MARGIN = 10    # transparent margin around every panel card, taken by its shadow
PAUSE_MEDAL_TOP = 30  # the pause panel's medallion stands over its top edge


def draw_panel(c, cx, cy, w, h, ornament=True):
    r = 20
    c.shadow(sd_rrect(c.X, c.Y, cx, cy, w, h, r), SHADOW, dy=4, blur=4.5)
    frame = sd_rrect(c.X, c.Y, cx, cy, w, h, r)
    c.fill(frame, c.vgrad([(0, C["wood_hi"]), (1, C["wood"])], cy - h / 2, cy + h / 2))
    f = 4.5
    paper = sd_rrect(c.X, c.Y, cx, cy, w - 2 * f, h - 2 * f, r - f)
    c.fill(paper, c.vgrad([(0, C["paper"]), (1, mix(C["paper"], C["paper_shade"], 0.8))], cy - h / 2, cy + h / 2))
    inside = c.cov(paper)
    c.paint(blur_mask(shift(1 - inside, 0, 1.4), 1.4) * inside, with_alpha(C["wood_lo"], 0.3))
    if ornament:
        ins = 11
        line = stroke(sd_rrect(c.X, c.Y, cx, cy, w - 2 * ins, h - 2 * ins, 9), 1.1)
        c.fill(line, with_alpha(C["paper_line"], 0.9))
        for sx in (-1, 1):
            for sy in (-1, 1):
                x, y = cx + sx * (w / 2 - ins - 2), cy + sy * (h / 2 - ins - 2)
                dia = sd_polygon(c.X, c.Y, [(x, y - 4.5), (x + 4.5, y), (x, y + 4.5), (x - 4.5, y)])
                c.fill(dia, C["wood"])


PANELS = {"UI_PanelResult": (236, 340), "UI_PanelInfo": (236, 400), "UI_PanelDialog": (236, 172),
          "UI_PanelPause": (236, 290), "UI_PanelList": (262, 486)}


@sprite
def panels():
    m = PANEL_MARGIN
    for name, (w, h) in PANELS.items():
        top = PAUSE_MEDAL_TOP if name == "UI_PanelPause" else m
        c = Canvas(w + 2 * m, h + top + m + 4)
        draw_panel(c, c.w / 2, top + h / 2, w, h)
        if name == "UI_PanelPause":
            draw_round_button(c, c.w / 2, top + 2, 56, "jade", "pause")
        save(c, name)
    c = Canvas(64, 64)
    c.paint(blur_mask(c.cov(sd_rrect(c.X, c.Y, 32, 32, 40, 40, 10)), 6), hexc("#0F2A24", 0.5))
    save(c, "UI_Shadow")
    Image.new("RGBA", (4, 4), (255, 255, 255, 255)).save(OUT / "UI_White.png", optimize=True)
    print(f"{'UI_White':28s}     4 x 4")


@sprite
def hud_pill():
    c = Canvas(120, 40)
    body = sd_rrect(c.X, c.Y, 60, 20, 118, 38, 19)
    c.fill(body + 1, with_alpha(C["paper_line"], 0.9))
    c.fill(body, c.vgrad([(0, with_alpha(WHITE, 0.92)), (1, with_alpha(C["paper"], 0.92))]))
    save(c, "UI_HudPill")


GRID_CHIP = {"UI_BtnEasy": ("jade", "6×6"), "UI_BtnMedium": ("gold", "7×7"), "UI_BtnHard": ("red", "8×8")}
DIFF_BTN = (250, 74)
DIFF_CAPTION_X = -16   # where the caption sits, units from the button centre


@sprite
def difficulty_buttons():
    w, h = DIFF_BTN
    for name, (t, chip) in GRID_CHIP.items():
        c = Canvas(w, h)
        bcy = draw_pill_button(c, w / 2, h / 2, w, h, t)
        hi, mid, lo = tone(t)
        ccx = w - 38
        c.fill(sd_rrect(c.X, c.Y, ccx, bcy, 50, 30, 15), with_alpha(lo, 0.35))
        c.paint(c.text_mask(chip, "latin", 15, ccx, bcy), with_alpha(WHITE, 0.95))
        # a little plum-blossom mark on the left balances the chip
        c.fill(sd_polygon(c.X, c.Y, star_points(24, bcy, 8, 3.4, n=4)), with_alpha(WHITE, 0.55))
        save(c, name)


# ---- particles ----

@sprite
def particles():
    c = Canvas(16, 16)
    c.paint(1.0, c.rgrad([(0, WHITE), (0.5, with_alpha(WHITE, 0.8)), (1, with_alpha(WHITE, 0))], 8, 8, 8))
    save(c, "UI_Dot")
    c = Canvas(32, 32)
    draw_sparkle(c, 16, 16, 14, WHITE)
    save(c, "UI_Sparkle")
    c = Canvas(16, 16)
    petal = smooth_union(sd_circle(c.X, c.Y, 8, 9, 5.5), sd_polygon(c.X, c.Y, [(8, 1.5), (12.5, 8), (3.5, 8)]) - 0.5, 2)
    c.fill(petal, WHITE)
    c.fill(sd_ellipse(c.X, c.Y, 8, 9.5, 1.6, 3), hexc("#F2F2F2"))
    save(c, "UI_Petal")


# ---- house advert ----

AD = {
    "CN": ("M_Logo", "找出隐藏的四字成语", "三种难度 · 关卡无尽 · 轻松益智", "立即开玩"),
    "CTW": ("M_Logo_CTW", "找出隱藏的四字成語", "三種難度 · 關卡無盡 · 輕鬆益智", "立即開玩"),
    "EN": ("M_Logo_CTW", "Find the hidden idioms!", "3 difficulties · endless levels", "Play Now"),
}
AD_BOARD = {"CN": ["画龙点睛春", "一马当先风", "心花到放和", "一帆风成日", "意气风发功"],
            "CTW": ["畫龍點睛春", "一馬當先風", "心花到放和", "一帆風成日", "意氣風發功"]}
AD_SIZE = (300, 520)


def draw_mini_board(c, bx, by, S, n, lang):
    """The game's board in small: paper inside the wooden frame, characters straight on it in
    the game's own face, each found idiom under a capsule wider than its characters."""
    draw_board(c, bx, by, S)
    cs = (S - 16) / n
    x0, y0 = bx - cs * n / 2, by - cs * n / 2
    cc = lambda i, j: (x0 + cs * (i + 0.5), y0 + cs * (j + 0.5))
    caps = [((0, 0), (3, 0), hexc("#00EBD8")), ((0, 1), (0, 4), hexc("#FFA800")),
            ((1, 1), (4, 4), hexc("#D571FF"))]
    for (i0, j0), (i1, j1), col in caps:
        (ax, ay), (bx2, by2) = cc(i0, j0), cc(i1, j1)
        c.fill(sd_segment(c.X, c.Y, ax, ay, bx2, by2, cs * 0.7 / 2), col)
    rows = AD_BOARD["CN" if lang == "CN" else "CTW"]
    sfont = "board_sc" if lang == "CN" else "board_tc"
    for j, row in enumerate(rows):
        for i, ch in enumerate(row):
            x, y = cc(i, j)
            c.paint(c.text_mask(ch, sfont, cs * 0.5, x, y), C["ink"])
    # the hint finger resting on the board
    fx, fy = cc(3, 2)
    fc = Canvas(64, 64)
    finger_into(fc)
    small = Canvas(46, 46)
    small.px = sample(fc.px, small.X * PX * 64 / 46 - 0.5, small.Y * PX * 64 / 46 - 0.5)
    c.composite(small, fx - FINGER_TIP[0] * 46 / 64, fy - FINGER_TIP[1] * 46 / 64)


@sprite
def house_ad():
    w, h = AD_SIZE
    for lang in LANGS:
        logo_key, tagline, features, cta = AD[lang]
        c = Canvas(w, h)
        card = sd_rrect(c.X, c.Y, w / 2, h / 2, w, h, 24)
        art = Canvas(w, h)
        art.paint(1.0, art.vgrad([(0, C["bg_top"]), (0.55, C["bg_mid"]), (1, C["bg_bot"])]))
        sun = Canvas(140, 140)
        sun.glow(sun.cov(sd_circle(sun.X, sun.Y, 70, 70, 32)), with_alpha(hexc("#FFE3A0"), 0.7), 10)
        sun.fill(sd_circle(sun.X, sun.Y, 70, 70, 29), hexc("#FFE7B3", 0.95))
        art.composite(sun, 240 - 70, 44 - 70)
        for cx, cy, k, a in ((52, 170, 0.8, 0.6), (262, 205, 0.7, 0.5)):
            sub = Canvas(90 * k, 50 * k)
            draw_cloud(sub, sub.w / 2, sub.h / 2, k, a)
            art.composite(sub, cx - sub.w / 2, cy - sub.h / 2)
        mountain_layer(art, 470, [(40, 110, 45), (150, 70, 40), (250, 120, 50)], C["mount_far"], 120)
        mountain_layer(art, 505, [(0, 70, 45), (110, 85, 45), (220, 60, 50), (300, 80, 40)], C["mount_mid"], 90)
        mountain_layer(art, 530, [(60, 45, 55), (230, 50, 60)], C["mount_near"], 60, mist=0.4)
        c.composite(art, 0, 0)
        c.clip_to(c.cov(card))
        # logo, then a small board with three found idioms, each on its own layer; the logo
        # stands low enough that the close button in the top-right corner never covers a tile
        chars, fname = LOGO[logo_key]
        T, gap = 52, 5
        lw = 4 * T + 3 * gap
        lg = Canvas(lw + 24, T + 60)
        draw_logo(lg, chars, fname, 12, 10, T, gap)
        c.composite(lg, (w - lw) / 2 - 12, 54)
        S, n = 184, 5
        bd = Canvas(S + 8, S + 8)
        draw_mini_board(bd, bd.w / 2, bd.h / 2, S, n, lang)
        c.composite(bd, w / 2 - bd.w / 2, 264 - bd.h / 2)
        # texts
        tf = SANS[lang]
        c.paint(c.text_mask(tagline, tf, 21 if lang != "EN" else 22, w / 2, 385, stroke_w=2.2), WHITE)
        c.paint(c.text_mask(tagline, tf, 21 if lang != "EN" else 22, w / 2, 385), C["ink"])
        c.paint(c.text_mask(features, tf if lang != "EN" else "latin_bold", 13, w / 2, 414), mix(C["ink"], C["jade_lo"], 0.6))
        bcy = draw_pill_button(c, w / 2, 462, 190, 54, "red")
        white_text(c, cta, tf, 24 if lang != "EN" else 23, w / 2, bcy, C["red_lo"], edge_w=0)
        c.fill(stroke(card, 1.5) , with_alpha(C["wood"], 0.9))
        save(c, f"AD_House_{lang}")
    c = Canvas(40, 40)
    c.fill(sd_circle(c.X, c.Y, 20, 20, 19.5), hexc("#1E2A27", 0.55))
    c.fill(stroke(sd_circle(c.X, c.Y, 20, 20, 18.3), 2.0), with_alpha(WHITE, 0.9))
    c.fill(icon_sdf("close", c.X, c.Y, 20, 20, 24), WHITE)
    save(c, "AD_Close")


def main(argv):
    wanted = argv[1:]
    for fn in REGISTRY:
        if wanted and not any(fn.__name__.startswith(w) for w in wanted):
            continue
        fn()


if __name__ == "__main__":
    main(sys.argv)
