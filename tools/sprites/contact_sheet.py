#!/usr/bin/python3
"""Review aids for the sprites: a contact sheet and mock-ups of the main screens.

Usage: tools/sprites/contact_sheet.py [PREFIX ...]
Writes /tmp/contact.png (every sprite, or those matching the prefixes) and
/tmp/mock_menu.png, /tmp/mock_game.png, /tmp/mock_result.png, /tmp/mock_pause.png,
/tmp/mock_info.png, /tmp/mock_dialog.png, /tmp/mock_ad.png at 1080 x 1920.
Nothing here is shipped; it only places the sprites roughly where the game puts them.
"""
import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

ROOT = Path(__file__).resolve().parents[2]
SPR = ROOT / "assets" / "GameRes" / "Sprite"
NOTO = "/usr/share/fonts/opentype/noto/"


def contact(prefixes, out="/tmp/contact.png", cell=200, cols=8):
    files = sorted(p for p in SPR.glob("*.png")
                   if not prefixes or any(p.stem.startswith(x) for x in prefixes))
    rows = (len(files) + cols - 1) // cols
    sheet = Image.new("RGBA", (cols * cell, rows * (cell + 24)), (255, 255, 255, 255))
    lab = ImageFont.truetype(NOTO + "NotoSansCJK-Regular.ttc", 13, index=2)
    d = ImageDraw.Draw(sheet)
    for i, p in enumerate(files):
        x, y = (i % cols) * cell, (i // cols) * (cell + 24)
        # checkerboard so white and transparent parts both show
        for cy in range(0, cell, 20):
            for cx in range(0, cell, 20):
                shade = (205, 214, 210, 255) if (cx // 20 + cy // 20) % 2 else (176, 190, 184, 255)
                d.rectangle([x + cx, y + cy, x + cx + 19, y + cy + 19], fill=shade)
        im = Image.open(p).convert("RGBA")
        k = min((cell - 8) / im.width, (cell - 8) / im.height, 1.0)
        im = im.resize((max(1, round(im.width * k)), max(1, round(im.height * k))), Image.LANCZOS)
        sheet.alpha_composite(im, (x + (cell - im.width) // 2, y + (cell - im.height) // 2))
        d.text((x + 4, y + cell + 3), f"{p.stem} {Image.open(p).size[0]}x{Image.open(p).size[1]}",
               fill=(40, 40, 40, 255), font=lab)
    sheet.convert("RGB").save(out)
    print(out, len(files), "sprites")


class Mock:
    """A 1080 x 1920 screen; positions in canvas units (origin at the centre, y up)."""

    def __init__(self, w=1080, h=1920):
        self.im = Image.new("RGBA", (w, h), (0, 0, 0, 255))
        self.k = h / 600.0
        self.W = 600.0 * w / h

    def px(self, x, y):
        return self.im.width / 2 + x * self.k, self.im.height / 2 - y * self.k

    def sprite(self, name, x, y, w=None, h=None, tint=None, angle=0, alpha=1.0, pivot=(0.5, 0.5), scale=1.0):
        im = Image.open(SPR / f"{name}.png").convert("RGBA")
        if w is None and h is None:
            w, h = im.width / 4 * scale, im.height / 4 * scale
        elif h is None:
            h = w * im.height / im.width
        elif w is None:
            w = h * im.width / im.height
        im = im.resize((max(1, round(w * self.k)), max(1, round(h * self.k))), Image.LANCZOS)
        if tint is not None or alpha != 1.0:
            r, g, b, a = im.split()
            t = tint or (255, 255, 255)
            r = r.point(lambda v: v * t[0] // 255)
            g = g.point(lambda v: v * t[1] // 255)
            b = b.point(lambda v: v * t[2] // 255)
            a = a.point(lambda v: int(v * alpha))
            im = Image.merge("RGBA", (r, g, b, a))
        px, py = self.px(x, y)
        if angle:
            # rotate about the pivot: pad so the pivot is the centre
            pw, ph = im.width, im.height
            cxp, cyp = pivot[0] * pw, (1 - pivot[1]) * ph
            big = Image.new("RGBA", (pw * 2, ph * 2))
            big.paste(im, (int(pw - cxp), int(ph - cyp)))
            im = big.rotate(angle, resample=Image.BICUBIC, expand=True)
            self.im.alpha_composite(im, (int(px - im.width / 2), int(py - im.height / 2)))
            return
        self.im.alpha_composite(im, (int(px - pivot[0] * im.width), int(py - (1 - pivot[1]) * im.height)))

    def text(self, s, x, y, size, fill, font="NotoSansCJK-Bold.ttc", index=2, anchor="mm"):
        f = ImageFont.truetype(NOTO + font if "/" not in font else font, max(1, round(size * self.k)), index=index)
        ImageDraw.Draw(self.im).text(self.px(x, y), s, font=f, fill=fill, anchor=anchor)

    def dim(self, a=0.55):
        ov = Image.new("RGBA", self.im.size, (20, 34, 30, int(255 * a)))
        self.im.alpha_composite(ov)

    def save(self, path):
        self.im.convert("RGB").save(path)
        print(path)


INK = (59, 47, 42, 255)
CAPSULE = [(0, 235, 216), (213, 113, 255), (255, 118, 131), (255, 168, 0), (98, 255, 150),
           (255, 234, 0), (255, 80, 220), (61, 184, 255), (166, 239, 138), (169, 125, 252)]
BOARD7 = ["一心一意画龙",
          "马到成功点目",
          "守株待兔睛光",
          "亡羊补牢天明",
          "风和日丽山水",
          "春暖花开海阔"]


def mock_game(path="/tmp/mock_game.png", tiles=True):
    m = Mock()
    W = m.W
    n, s_, b_ = 7, 30, 80
    bs = (W - 2 * s_) / n
    lb = (s_ - W / 2, b_ - 300)
    gp = lambda gx, gy: (lb[0] + bs * 0.5 + gx * bs, lb[1] + bs * 0.5 + gy * bs)
    m.sprite("BG_Game", 0, 0, 450, 600)
    side = W - 2 * s_ + 15
    m.sprite("UI_Board", lb[0] + n * bs / 2, lb[1] + n * bs / 2, side, side)
    chars = [list("一心一意画龙点"), list("马到成功宝目睛"), list("守株待兔山光水"),
             list("亡羊补牢天明色"), list("风和日丽云海阔"), list("春暖花开鸟语香"), list("百发百中金石开")]
    if tiles:
        for gx in range(n):
            for gy in range(n):
                m.sprite("UI_Cell", *gp(gx, gy), bs * 0.9, bs * 0.9)
    def capsule(x0, y0, x1, y1, col):
        (ax, ay), (bx, by) = gp(x0, y0), gp(x1, y1)
        w = bs * 0.65
        L = ((bx - ax) ** 2 + (by - ay) ** 2) ** 0.5
        import math
        ang = math.degrees(math.atan2(bx - ax, by - ay))   # from up axis, clockwise
        if L > 0:
            m.sprite("UI_CapsuleBody", ax, ay, w, L, tint=col, angle=-ang, pivot=(0.5, 0.0))
        m.sprite("UI_CapsuleCap", ax, ay, w, w, tint=col)
        m.sprite("UI_CapsuleCap", bx, by, w, w, tint=col)
    capsule(0, 6, 3, 6, CAPSULE[0])        # 一心一意 along the top row
    capsule(0, 4, 3, 4, CAPSULE[1])        # 守株待兔
    capsule(0, 5, 3, 5, CAPSULE[2])
    capsule(0, 3, 3, 0, CAPSULE[3])        # diagonal
    capsule(6, 6, 6, 3, CAPSULE[7])        # vertical, being dragged
    for gy, row in enumerate(chars):
        for gx, ch in enumerate(row):
            x, y = gp(gx, n - 1 - gy)
            m.text(ch, x, y + bs * 0.03, bs * 0.6, INK, font="NotoSerifCJK-Bold.ttc", index=2)
    # slots
    a, bm = 65, 25
    p = (W - 2 * bm) / 13
    c = p * 1.2
    T = gp(0, n - 0.5)[1]
    found = ["一心一意", "守株待兔", "马到成功", "亡羊补牢"]
    k = 0
    for j in range(3):
        y = T + a + 2.5 * c - j * c
        x = bm - W / 2 + p / 2
        for kk in range(12):
            if k >= 4 * 7:
                break
            idx = k // 4
            if idx < len(found):
                m.sprite("UI_Slot", x, y, 0.92 * p, 0.92 * p, tint=(64, 64, 64))
                m.text(found[idx][k % 4], x, y + 0.5, 0.92 * p * 0.64, (255, 244, 214, 255))
            else:
                m.sprite("UI_Slot", x, y, 0.92 * p, 0.92 * p)
            x += p + (p / 2 if kk in (3, 7) else 0)
            k += 1
    # bubble
    ow = 0.6 * bs
    by = gp(0, n + 0.25)[1]
    word = "点睛光色"
    bw = ow * len(word) * 0.75
    m.sprite("UI_BubbleBody", 0, by, bw, ow)
    m.sprite("UI_BubbleCapL", -bw / 2, by, ow, ow)
    m.sprite("UI_BubbleCapR", bw / 2, by, ow, ow)
    m.text(word, 0, by + 0.5, 0.48 * bs * 0.95, INK)
    hx, hy = gp(n - 0.75, n + 0.25)
    m.sprite("UI_HintButton", hx, hy, bs, bs)
    # HUD
    top = 268
    m.sprite("UI_PauseButton", -W / 2 + 30, top, 40, 40)
    m.sprite("UI_HudPill", -8, top, 118, 38)
    m.sprite("GL_Level_CN", -30, top, h=28)
    m.text(":12", 22, top + 1, 22, INK, anchor="mm")
    m.sprite("UI_HudPill", W / 2 - 62, top, 96, 38)
    m.sprite("UI_Heart", W / 2 - 90, top, 28, 28)
    m.text("x10", W / 2 - 56, top + 1, 20, INK)
    m.sprite("M_Word02_CN", 0, 228, h=30)
    # broken heart beside the bubble and the finger gliding over an idiom
    m.sprite("UI_HeartBroken", 2.75 * ow, by, 0.6 * bs, 0.6 * bs)
    fx, fy = gp(4, 2)
    m.sprite("UI_Finger", fx, fy, 56, 56, pivot=(15 / 64, 1 - 9 / 64))
    m.save(path)
    return m


def mock_menu(path="/tmp/mock_menu.png", lang="CN"):
    m = Mock()
    m.sprite("BG_Menu", 0, 0, 450, 600)
    m.sprite("M_Logo" if lang == "CN" else "M_Logo_CTW", 0, 170, 303 * 1.15 * 0.95 * 0.9)
    for i, (btn, cap) in enumerate((("UI_BtnEasy", "M_Word01"), ("UI_BtnMedium", "M_Word02"), ("UI_BtnHard", "M_Word03"))):
        y = 30 - i * 82
        m.sprite(btn, 0, y, 250 * 1.1 * 0.92)
        m.sprite(f"{cap}_{lang}", -16 * 1.1 * 0.92, y + 2, h=44 * 0.9)
    m.sprite("UI_SoundOn", -m.W / 2 + 40, -255, 50, 50)
    m.save(path)


def mock_result(path="/tmp/mock_result.png", win=True, lang="CN"):
    m = mock_game(path)
    m.dim()
    k = 1.1
    m.sprite("UI_PanelResult", 0, 0, scale=k)
    m.sprite(f"GO_{'Win' if win else 'Lose'}_{lang}", 0, 165 * k, 250 * k)
    for i, x in enumerate((-70, 0, 70)):
        y = 105 if i != 1 else 115
        m.sprite("UI_StarEmpty", x * k, y * k, 62 * k if i == 1 else 52 * k)
        if win and i < 2:
            m.sprite("UI_StarFull", x * k, y * k, 62 * k if i == 1 else 52 * k)
    lines = ["第 12 关", "用时 1 分 42 秒", "积分 +110   总积分: 1670", "白银骑士"]
    for i, t in enumerate(lines):
        m.text(t, 0, (48 - i * 32) * k, (17 if i < 3 else 20) * k, INK if i < 3 else (200, 80, 56, 255))
    m.sprite("UI_InfoButton", 88 * k, -48 * k, 30 * k, 30 * k)
    m.sprite("UI_BtnMenu", -55 * k, -130 * k, 64 * k)
    m.sprite("UI_BtnNext" if win else "UI_BtnReplay", 55 * k, -130 * k, 64 * k)
    m.save(path)


def mock_pause(path="/tmp/mock_pause.png", lang="CN"):
    m = mock_game(path)
    m.dim()
    m.sprite("UI_PanelPause", 0, 0)
    for i, (btn, cap) in enumerate((("UI_BtnRed", "P_Word01"), ("UI_BtnGold", "P_Word02"), ("UI_BtnJade", "P_Word03"))):
        y = 55 - i * 72
        m.sprite(btn, 0, y, 200)
        m.sprite(f"{cap}_{lang}", 0, y + 2.5, h=36)
    m.save(path)


def mock_dialog(path="/tmp/mock_dialog.png"):
    m = Mock()
    m.sprite("BG_Menu", 0, 0, 450, 600)
    m.sprite("M_Logo", 0, 170, 300)
    m.dim()
    m.sprite("UI_PanelDialog", 0, 0)
    m.sprite("UI_Ribbon", 0, 88, 200)
    m.text("游戏提示", 0, 91, 19, (255, 231, 168, 255))
    m.text("如果您喜欢我们的游戏，", 0, 35, 15, INK)
    m.text("请给个好评吧。", 0, 12, 15, INK)
    m.sprite("UI_BtnRed", -62, -48, 110)
    m.text("好的", -62, -46, 17, (255, 255, 255, 255))
    m.sprite("UI_BtnCream", 62, -48, 110)
    m.text("不了", 62, -46, 17, INK)
    m.save(path)


def mock_info(path="/tmp/mock_info.png"):
    m = mock_game(path)
    m.dim()
    k = 1.1
    m.sprite("UI_PanelInfo", 0, 0, scale=k)
    m.sprite("UI_Ribbon", 0, 198 * k, 200 * k)
    m.text("玩家信息", 0, 201 * k, 19 * k, (255, 231, 168, 255))
    m.sprite("UI_CloseButton", 128 * k, 182 * k, 34 * k)
    lines = ["普通难度胜利 10 次，得到积分 1000", "中等难度胜利 5 次，得到积分 550",
             "发狂难度胜利 1 次，得到积分 120", "您总积分为 1670，超过了全球 25 % 的玩家"]
    for i, t in enumerate(lines):
        m.text(t, 0, (150 - i * 24) * k, 12 * k, INK)
    ladder = ["青铜骑士:对应积分 0~999", "白银骑士:对应积分 1000~1999", "黄金骑士:对应积分 2000~4999",
              "铂金骑士:对应积分 5000~9999", "钻石骑士:对应积分 10000~49999", "至尊骑士:对应积分 50000~99999",
              "王者骑士:对应积分 100000~499999", "至尊王者:对应积分 500000及以上"]
    for i, t in enumerate(ladder):
        m.text(t, 0, (38 - i * 23) * k, 12.5 * k, (140, 122, 102, 255))
    m.save(path)


def mock_ad(path="/tmp/mock_ad.png", lang="CN"):
    m = Mock()
    m.sprite("BG_Game", 0, 0, 450, 600)
    m.dim(0.7)
    m.sprite(f"AD_House_{lang}", 0, 0, h=560)
    m.sprite("AD_Close", 125, 262, 34)
    m.save(path)


if __name__ == "__main__":
    contact(sys.argv[1:])
    mock_game(tiles="--notiles" not in sys.argv)
    mock_menu()
    mock_result()
    mock_result("/tmp/mock_lose.png", win=False, lang="EN")
    mock_menu("/tmp/mock_menu_en.png", lang="EN")
    mock_pause()
    mock_dialog()
    mock_info()
    if (SPR / "AD_House_CN.png").exists():
        mock_ad()
