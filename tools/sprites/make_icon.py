#!/usr/bin/python3
"""Draws the application icon into packaging/icons/idiom-hunt-<size>.png.

Usage: tools/sprites/make_icon.py [OUT_DIR]
Also draws the maskable icons (idiom-hunt-maskable-<size>.png: opaque to the edges, the
tile inside the middle circle a launcher's mask keeps) and writes the sizes the game's
window shows into assets/GameRes/Icon/ (OUT_DIR/window/ when OUT_DIR is given).

The icon is a red seal tile carrying 寻 ("to seek") over a rice-paper-and-jade sky with
misty mountains, the same pieces as the menu logo and backgrounds. Every size is drawn
natively from the signed distances (no downscaling), and the small sizes drop the detail
that would turn to mush: below 48 pixels the tile fills the square, stands upright and
keeps only its body, its lip and a bolder character.
"""
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # keep the tools folder free of caches
sys.path.insert(0, str(Path(__file__).resolve().parent))
import draw  # noqa: E402
import make_sprites as ms  # noqa: E402
from draw import Canvas, hexc, mix, with_alpha, sd_rrect, sd_circle, stroke, intersect  # noqa: E402

ROOT = Path(__file__).resolve().parents[2]
SIZES = (16, 24, 32, 48, 64, 128, 192, 256, 512)
UNITS = 64           # the icon is designed on a 64 x 64 unit square
CHAR = "寻"
C, WHITE = ms.C, ms.WHITE


def set_scale(px_per_unit):
    # The kit and the sprite module both read the scale when they build grids and sample.
    draw.PX = ms.PX = px_per_unit


def draw_small(c, size):
    """The tile alone, filling the square: a flat vermilion body, a lip and a big character."""
    hi, mid, lo = ms.tone("red")
    inset = 0.0 if size <= 16 else 1.0
    S = UNITS - 2 * inset
    cx = cy = UNITS / 2
    lip = 0.08 * S
    r = 0.2 * S
    c.fill(sd_rrect(c.X, c.Y, cx, cy + lip / 2, S, S - lip, r), lo)
    body_cy = cy - lip / 2
    c.fill(sd_rrect(c.X, c.Y, cx, body_cy, S, S - lip, r), c.vgrad([(0, hi), (1, mid)], cy - S / 2, cy + S / 2))
    # a touch larger than the logo's 0.62, and sans below 32 pixels, where the serif's thin
    # horizontal strokes would fade
    m = c.text_mask(CHAR, "sans_sc" if size <= 24 else "serif_sc", S * 0.74, cx, body_cy)
    c.paint(m, C["gold_text"] if size > 16 else hexc("#FFF4DA"))


def draw_large(c):
    """A rounded sky tile with mountains, and the seal tile standing in front of it."""
    cx = cy = UNITS / 2
    S, r = 58.0, 13.0
    plate = sd_rrect(c.X, c.Y, cx, cy, S, S, r)
    c.shadow(plate, with_alpha(ms.SHADOW, 0.9), dy=1.2, blur=1.2)
    sky = Canvas(UNITS, UNITS)
    sky.paint(1.0, sky.vgrad([(0, C["bg_top"]), (0.55, C["bg_mid"]), (1, C["bg_bot"])], cy - S / 2, cy + S / 2))
    sky.glow(sky.cov(sd_circle(sky.X, sky.Y, 47, 15, 7.5)), with_alpha(hexc("#FFE3A0"), 0.8), 2.5)
    sky.fill(sd_circle(sky.X, sky.Y, 47, 15, 6.5), hexc("#FFE7B3"))
    ms.mountain_layer(sky, 54, [(8, 18, 9), (24, 11, 8), (50, 20, 10)], C["mount_far"], 20)
    ms.mountain_layer(sky, 58, [(2, 10, 9), (20, 13, 9), (40, 8, 9), (60, 14, 9)], C["mount_mid"], 14)
    ms.mountain_layer(sky, 62, [(12, 6, 10), (44, 7, 11)], C["mount_near"], 9, mist=0.4)
    sky.clip_to(sky.cov(plate))
    c.composite(sky, 0, 0)
    # the honey-wood rim of the game's panels, thin so the sky stays open
    c.fill(intersect(stroke(sd_rrect(c.X, c.Y, cx, cy, S - 1.4, S - 1.4, r - 0.7), 0.7), plate), C["wood"])
    ms.draw_seal_tile(c, cx - 1, cy + 1.5, 40, -6, CHAR, "serif_sc")
    ms.draw_sparkle(c, 48.5, 14.5, 5.2, WHITE)
    ms.draw_sparkle(c, 12.5, 48, 3.2, WHITE)


def draw_maskable(c):
    """The sky to every edge and the seal tile inside the middle circle that every launcher's
    mask keeps (four fifths of the side), for home screens that cut icons to their own shape."""
    cx = cy = UNITS / 2
    c.paint(1.0, c.vgrad([(0, C["bg_top"]), (0.55, C["bg_mid"]), (1, C["bg_bot"])], 0, UNITS))
    c.glow(c.cov(sd_circle(c.X, c.Y, 46, 16, 6.5)), with_alpha(hexc("#FFE3A0"), 0.8), 2.5)
    c.fill(sd_circle(c.X, c.Y, 46, 16, 5.5), hexc("#FFE7B3"))
    ms.mountain_layer(c, 52, [(8, 18, 9), (24, 11, 8), (50, 20, 10)], C["mount_far"], 20)
    ms.mountain_layer(c, 57, [(2, 10, 9), (20, 13, 9), (40, 8, 9), (60, 14, 9)], C["mount_mid"], 14)
    ms.mountain_layer(c, 62, [(12, 6, 10), (44, 7, 11)], C["mount_near"], 9, mist=0.4)
    # a 32-unit tile turned by 6 degrees reaches 24 units from the middle, inside the 25.6 kept
    ms.draw_seal_tile(c, cx, cy + 0.5, 32, -6, CHAR, "serif_sc")


def render_maskable(size):
    set_scale(size / UNITS)
    c = Canvas(UNITS, UNITS)
    draw_maskable(c)
    return c


MASKABLE_SIZES = (192, 512)  # the web app's icons for masking launchers


def render(size):
    set_scale(size / UNITS)
    c = Canvas(UNITS, UNITS)
    if size < 48:
        draw_small(c, size)
    else:
        draw_large(c)
    return c


WINDOW_SIZES = (16, 32, 48, 128)  # the window's own icon, read by the game from its resources


def main(argv):
    out = Path(argv[1]) if len(argv) > 1 else ROOT / "packaging" / "icons"
    window = out / "window" if len(argv) > 1 else ROOT / "assets" / "GameRes" / "Icon"
    for folder in (out, window):
        folder.mkdir(parents=True, exist_ok=True)
    for size in SIZES:
        icon = render(size)
        icon.save(out / f"idiom-hunt-{size}.png")
        if size in WINDOW_SIZES:
            icon.save(window / f"idiom-hunt-{size}.png")
        print(f"idiom-hunt-{size}.png")
    for size in MASKABLE_SIZES:
        render_maskable(size).save(out / f"idiom-hunt-maskable-{size}.png")
        print(f"idiom-hunt-maskable-{size}.png")


if __name__ == "__main__":
    main(sys.argv)
