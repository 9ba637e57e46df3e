"""Drawing kit for the sprite generator: signed distance fields on numpy grids.

Every shape is a signed distance in canvas units (negative inside); coverage is
computed analytically from it, so edges are antialiased without supersampling and
the output is identical on every run. Colours are straight RGBA in 0..1; layers are
kept premultiplied while composing and written back as straight alpha.
"""
import math
from pathlib import Path

import numpy as np
from PIL import Image, ImageDraw, ImageFont

PX = 4  # pixels per canvas unit

NOTO = Path("/usr/share/fonts/opentype/noto")
LATO = Path("/usr/share/fonts/truetype/lato")
FONTS = {
    "sans_sc": (NOTO / "NotoSansCJK-Bold.ttc", 2),
    "sans_tc": (NOTO / "NotoSansCJK-Bold.ttc", 3),
    # the face the game draws its board characters with
    "board_sc": (NOTO / "NotoSansCJK-Regular.ttc", 2),
    "board_tc": (NOTO / "NotoSansCJK-Regular.ttc", 3),
    "serif_sc": (NOTO / "NotoSerifCJK-Bold.ttc", 2),
    "serif_tc": (NOTO / "NotoSerifCJK-Bold.ttc", 3),
    "latin": (LATO / "Lato-Black.ttf", 0),
    # the face the game draws its texts in, for pictures that must match a text beside them
    "text_sc": (NOTO / "NotoSansCJK-Regular.ttc", 2),
    "text_tc": (NOTO / "NotoSansCJK-Regular.ttc", 3),
    "latin_bold": (LATO / "Lato-Bold.ttf", 0),
}
_font_cache = {}


def font(name, size_units):
    px = max(1, int(round(size_units * PX)))
    key = (name, px)
    if key not in _font_cache:
        path, index = FONTS[name]
        if not path.exists():
            raise SystemExit(f"font {path} is missing: apt-get install fonts-noto-cjk fonts-lato")
        _font_cache[key] = ImageFont.truetype(str(path), px, index=index)
    return _font_cache[key]


def hexc(s, a=1.0):
    s = s.lstrip("#")
    return (int(s[0:2], 16) / 255, int(s[2:4], 16) / 255, int(s[4:6], 16) / 255, a)


def mix(c1, c2, t):
    return tuple(a + (b - a) * t for a, b in zip(c1, c2))


def with_alpha(c, a):
    return (c[0], c[1], c[2], a)


# ---- signed distances (units; X, Y are coordinate grids, y grows downwards) ----

def sd_circle(X, Y, cx, cy, r):
    return np.hypot(X - cx, Y - cy) - r


def sd_ellipse(X, Y, cx, cy, rx, ry):
    # Scaled circle: exact on the axes, close enough elsewhere for antialiasing.
    k = np.hypot((X - cx) / rx, (Y - cy) / ry)
    return (k - 1.0) * min(rx, ry)


def sd_rrect(X, Y, cx, cy, w, h, r):
    r = min(r, w / 2, h / 2)
    qx = np.abs(X - cx) - (w / 2 - r)
    qy = np.abs(Y - cy) - (h / 2 - r)
    out = np.hypot(np.maximum(qx, 0), np.maximum(qy, 0))
    return out + np.minimum(np.maximum(qx, qy), 0) - r


def sd_segment(X, Y, ax, ay, bx, by, r):
    px, py = X - ax, Y - ay
    ex, ey = bx - ax, by - ay
    ee = ex * ex + ey * ey
    t = np.clip((px * ex + py * ey) / ee, 0, 1) if ee > 0 else 0
    return np.hypot(px - ex * t, py - ey * t) - r


def sd_polyline(X, Y, pts, r):
    d = None
    for (ax, ay), (bx, by) in zip(pts[:-1], pts[1:]):
        s = sd_segment(X, Y, ax, ay, bx, by, r)
        d = s if d is None else np.minimum(d, s)
    return d


def sd_polygon(X, Y, pts):
    v = np.asarray(pts, np.float64)
    n = len(v)
    d = (X - v[0, 0]) ** 2 + (Y - v[0, 1]) ** 2
    s = np.ones_like(X)
    j = n - 1
    for i in range(n):
        ex, ey = v[j, 0] - v[i, 0], v[j, 1] - v[i, 1]
        wx, wy = X - v[i, 0], Y - v[i, 1]
        ee = ex * ex + ey * ey
        t = np.clip((wx * ex + wy * ey) / ee, 0, 1)
        bx, by = wx - ex * t, wy - ey * t
        d = np.minimum(d, bx * bx + by * by)
        c1 = Y >= v[i, 1]
        c2 = Y < v[j, 1]
        c3 = ex * wy > ey * wx
        flip = (c1 & c2 & c3) | (~c1 & ~c2 & ~c3)
        s = np.where(flip, -s, s)
        j = i
    return s * np.sqrt(d)


def sd_arc(X, Y, cx, cy, R, a0, a1, r, steps=48):
    # A stroked arc from angle a0 to a1 (degrees, 0 = right, growing clockwise on screen).
    pts = [(cx + R * math.cos(math.radians(a)), cy + R * math.sin(math.radians(a)))
           for a in np.linspace(a0, a1, steps)]
    return sd_polyline(X, Y, pts, r)


def union(*ds):
    out = ds[0]
    for d in ds[1:]:
        out = np.minimum(out, d)
    return out


def smooth_union(a, b, k):
    h = np.clip(0.5 + 0.5 * (b - a) / k, 0, 1)
    return b * (1 - h) + a * h - k * h * (1 - h)


def subtract(a, b):
    return np.maximum(a, -b)


def intersect(a, b):
    return np.maximum(a, b)


def stroke(d, w):
    return np.abs(d) - w / 2


def rotate(X, Y, cx, cy, deg):
    a = math.radians(deg)
    ca, sa = math.cos(a), math.sin(a)
    dx, dy = X - cx, Y - cy
    return cx + dx * ca + dy * sa, cy - dx * sa + dy * ca


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for k in range(2 * n):
        r = r_out if k % 2 == 0 else r_in
        a = math.radians(rot + k * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def heart_points(cx, cy, size, n=160):
    # Classic parametric heart, size = overall width in units.
    pts = []
    for k in range(n):
        t = 2 * math.pi * k / n
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((cx + x * size / 34, cy - (y + 2.5) * size / 34))
    return pts


class Canvas:
    """A premultiplied RGBA layer measured in canvas units."""

    def __init__(self, w, h):
        self.W = int(round(w * PX))
        self.H = int(round(h * PX))
        self.w = self.W / PX
        self.h = self.H / PX
        self.px = np.zeros((self.H, self.W, 4), np.float32)
        ys, xs = np.mgrid[0:self.H, 0:self.W]
        self.X = ((xs + 0.5) / PX).astype(np.float64)
        self.Y = ((ys + 0.5) / PX).astype(np.float64)

    # ---- coverage ----
    @staticmethod
    def cov(d, soft=0.0):
        if soft > 0:
            return np.clip(0.5 - d / soft, 0, 1).astype(np.float32)
        return np.clip(0.5 - d * PX, 0, 1).astype(np.float32)

    # ---- colour fields ----
    def vgrad(self, stops, y0=0.0, y1=None):
        return self._grad(self.Y, stops, y0, self.h if y1 is None else y1)

    def hgrad(self, stops, x0=0.0, x1=None):
        return self._grad(self.X, stops, x0, self.w if x1 is None else x1)

    def rgrad(self, stops, cx, cy, r):
        t = np.hypot(self.X - cx, self.Y - cy) / r
        return self._grad(t, stops, 0.0, 1.0)

    def _grad(self, V, stops, v0, v1):
        t = np.clip((V - v0) / (v1 - v0), 0, 1)
        out = np.zeros(V.shape + (4,), np.float32)
        ts = [s[0] for s in stops]
        for ch in range(4):
            out[..., ch] = np.interp(t, ts, [s[1][ch] for s in stops])
        return out

    # ---- compositing ----
    def paint(self, cov, col):
        col = np.asarray(col, np.float32)
        cov = np.broadcast_to(np.asarray(cov, np.float32), (self.H, self.W))
        # work only inside the box that the coverage touches
        rows = np.flatnonzero(cov.any(axis=1))
        if rows.size == 0:
            return
        cols = np.flatnonzero(cov[rows[0]:rows[-1] + 1].any(axis=0))
        ys, xs = slice(rows[0], rows[-1] + 1), slice(cols[0], cols[-1] + 1)
        cv = cov[ys, xs]
        if col.ndim == 1:
            a = cv * col[3]
            rgb = col[:3]
        else:
            a = cv * col[ys, xs, 3]
            rgb = col[ys, xs, :3]
        a = a[..., None]
        dst = self.px[ys, xs]
        dst[..., :3] = rgb * a + dst[..., :3] * (1 - a)
        dst[..., 3:] = a + dst[..., 3:] * (1 - a)

    def fill(self, d, col):
        self.paint(self.cov(d), col)

    def erase(self, cov):
        self.px *= (1 - np.asarray(cov, np.float32))[..., None]

    def clip_to(self, cov):
        self.px *= np.asarray(cov, np.float32)[..., None]

    def shadow(self, d, col, dx=0.0, dy=3.0, blur=4.0):
        m = shift(self.cov(d), dx, dy)
        self.paint(blur_mask(m, blur), col)

    def glow(self, cov, col, blur):
        self.paint(blur_mask(cov, blur), col)

    def composite(self, other, x, y):
        """Draw another canvas with its top-left corner at (x, y) units."""
        ox, oy = int(round(x * PX)), int(round(y * PX))
        x0, y0 = max(ox, 0), max(oy, 0)
        x1, y1 = min(ox + other.W, self.W), min(oy + other.H, self.H)
        if x0 >= x1 or y0 >= y1:
            return
        src = other.px[y0 - oy:y1 - oy, x0 - ox:x1 - ox]
        dst = self.px[y0:y1, x0:x1]
        a = src[..., 3:]
        self.px[y0:y1, x0:x1] = src + dst * (1 - a)

    def alpha(self):
        return self.px[..., 3].copy()

    # ---- text ----
    def text_mask(self, s, fname, size, cx, cy, stroke_w=0.0, tracking=0.0):
        """Mask of text centred on its ink box at (cx, cy)."""
        f = font(fname, size)
        sw = int(round(stroke_w * PX))
        im = Image.new("L", (self.W, self.H), 0)
        dr = ImageDraw.Draw(im)
        if tracking == 0:
            l, t, r, b = dr.textbbox((0, 0), s, font=f, anchor="ls", stroke_width=sw)
            dr.text((cx * PX - (l + r) / 2, cy * PX - (t + b) / 2), s, font=f, fill=255,
                    anchor="ls", stroke_width=sw, stroke_fill=255)
        else:
            widths = [dr.textlength(ch, font=f) for ch in s]
            total = sum(widths) + tracking * PX * (len(s) - 1)
            l, t, r, b = dr.textbbox((0, 0), s, font=f, anchor="ls", stroke_width=sw)
            x = cx * PX - total / 2
            for ch, wch in zip(s, widths):
                dr.text((x, cy * PX - (t + b) / 2), ch, font=f, fill=255, anchor="ls",
                        stroke_width=sw, stroke_fill=255)
                x += wch + tracking * PX
        return np.asarray(im, np.float32) / 255

    def save(self, path):
        a = self.px[..., 3]
        safe = np.maximum(a, 1e-6)[..., None]
        rgb = np.where(a[..., None] > 1e-6, self.px[..., :3] / safe, 0.0)
        rgb = np.clip(rgb, 0, 1)
        a8 = np.clip(np.round(a * 255), 0, 255).astype(np.uint8)
        rgb = bleed(rgb, a8 > 0)
        out = np.dstack([np.round(rgb * 255).astype(np.uint8), a8])
        Image.fromarray(out, "RGBA").save(path, optimize=True)


def text_size(s, fname, size, stroke_w=0.0):
    """Ink width and height of a text in units."""
    f = font(fname, size)
    sw = int(round(stroke_w * PX))
    im = Image.new("L", (4, 4))
    l, t, r, b = ImageDraw.Draw(im).textbbox((0, 0), s, font=f, anchor="ls", stroke_width=sw)
    return (r - l) / PX, (b - t) / PX


def shift(m, dx, dy):
    ox, oy = int(round(dx * PX)), int(round(dy * PX))
    out = np.zeros_like(m)
    H, W = m.shape
    xs0, xs1 = max(0, -ox), min(W, W - ox)
    ys0, ys1 = max(0, -oy), min(H, H - oy)
    if xs0 < xs1 and ys0 < ys1:
        out[ys0 + oy:ys1 + oy, xs0 + ox:xs1 + ox] = m[ys0:ys1, xs0:xs1]
    return out


def _box1d(m, r, axis):
    # Box filter of radius r (pixels) along one axis, by running sums; edges clamp to zero.
    if r < 1:
        return m
    n = m.shape[axis]
    pad = [(0, 0), (0, 0)]
    pad[axis] = (r + 1, r)
    c = np.cumsum(np.pad(m, pad), axis=axis, dtype=np.float64)
    hi = np.take(c, np.arange(2 * r + 1, 2 * r + 1 + n), axis=axis)
    lo = np.take(c, np.arange(0, n), axis=axis)
    return ((hi - lo) / (2 * r + 1)).astype(np.float32)


def blur_mask(m, sigma_units):
    """Approximate Gaussian blur (three box passes) of a float mask, sigma in units."""
    if sigma_units <= 0:
        return m
    sigma = sigma_units * PX
    r = max(1, int(round(math.sqrt(12 * sigma * sigma / 3 + 1) / 2 - 0.5)))
    out = np.asarray(m, np.float32)
    for _ in range(3):
        out = _box1d(_box1d(out, r, 0), r, 1)
    return out


def bleed(rgb, solid, steps=3):
    """Spread edge colours into fully transparent pixels so filtering never pulls in black."""
    rgb = rgb.copy()
    have = solid.copy()
    for _ in range(steps):
        acc = np.zeros_like(rgb)
        cnt = np.zeros(have.shape, np.float32)
        for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
            sh = np.roll(np.roll(have, dy, 0), dx, 1)
            if dy == 1:
                sh[0, :] = False
            if dy == -1:
                sh[-1, :] = False
            if dx == 1:
                sh[:, 0] = False
            if dx == -1:
                sh[:, -1] = False
            col = np.roll(np.roll(rgb, dy, 0), dx, 1)
            acc += col * sh[..., None]
            cnt += sh
        grow = (~have) & (cnt > 0)
        rgb[grow] = acc[grow] / cnt[grow][:, None]
        have = have | grow
    return rgb
