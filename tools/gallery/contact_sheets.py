#!/usr/bin/python3
"""Lays the gallery's screenshots of one screen shape out on one contact sheet.

Usage: tools/gallery/contact_sheets.py SHOT_DIR SHEET.png
SHOT_DIR holds STATE_LANGUAGE.png files as the gallery program writes them; the sheet has one
row of three languages per state, two states side by side, each picture labelled.
"""
import sys
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

LANGUAGES = ["ChineseSimplified", "ChineseTraditional", "English"]
SHORT = {"ChineseSimplified": "简", "ChineseTraditional": "繁", "English": "EN"}
FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
THUMB_HEIGHT = 560
LABEL = 30
GAP = 12
STATES_PER_ROW = 2


def main(shot_dir, sheet_file):
    shots = sorted(Path(shot_dir).glob("*.png"))
    states = []
    for shot in shots:
        for language in LANGUAGES:
            if shot.stem.endswith("_" + language):
                state = shot.stem[: -len(language) - 1]
                if state not in states:
                    states.append(state)
    if not states:
        sys.exit(f"contact_sheets: no screenshots in {shot_dir}")
    first = Image.open(shots[0])
    thumb_w = round(first.width * THUMB_HEIGHT / first.height)
    cell_w, cell_h = thumb_w + GAP, THUMB_HEIGHT + LABEL + GAP
    cols = STATES_PER_ROW * len(LANGUAGES)
    rows = (len(states) + STATES_PER_ROW - 1) // STATES_PER_ROW
    sheet = Image.new("RGB", (cols * cell_w + GAP * STATES_PER_ROW, rows * cell_h + GAP), (40, 44, 48))
    draw = ImageDraw.Draw(sheet)
    font = ImageFont.truetype(FONT, 20, index=2)
    order = {s: i for i, s in enumerate(ORDER)}
    states.sort(key=lambda s: order.get(s, len(order)))
    for i, state in enumerate(states):
        row, group = divmod(i, STATES_PER_ROW)
        for j, language in enumerate(LANGUAGES):
            x = GAP + group * (len(LANGUAGES) * cell_w + GAP) + j * cell_w
            y = GAP + row * cell_h
            draw.text((x, y), f"{state} · {SHORT[language]}", fill=(235, 235, 235), font=font)
            path = Path(shot_dir) / f"{state}_{language}.png"
            if path.exists():
                im = Image.open(path).convert("RGB").resize((thumb_w, THUMB_HEIGHT), Image.LANCZOS)
                sheet.paste(im, (x, y + LABEL))
            else:
                draw.rectangle([x, y + LABEL, x + thumb_w, y + LABEL + THUMB_HEIGHT], outline=(200, 60, 60), width=3)
    sheet.save(sheet_file, optimize=True)


# The order a player meets the screens in.
ORDER = ["menu", "menu_developer", "rating_dialog", "start_easy", "start_medium", "start_hard", "play_capsules", "wrong_run",
         "hint", "tap_hint_level2", "no_network", "pause", "lost", "celebration", "won", "player_info", "house_advert",
         "checking_tool"]

if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
