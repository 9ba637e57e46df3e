#!/usr/bin/python3
"""Makes the gallery's contact sheets and the README's screenshots, or checks that the committed
ones are those the current code makes.

    tools/gallery/pictures.py make  GALLERY_BINARY [STATE ...]   writes docs/gallery/, docs/screenshots/
    tools/gallery/pictures.py check GALLERY_BINARY               fails with the list of changed pictures

The pictures come from the headless game (tools/gallery/gallery.cpp), which draws the same pixels
wherever it runs; the browser's pictures (docs/screenshots/web-*.png) come from
tests/web/screenshots.mjs and are not checked here. Needs python3-pil.
"""
import subprocess
import sys
import tempfile
from pathlib import Path

from PIL import Image, ImageChops

REPO = Path(__file__).resolve().parents[2]
SHAPES = ["1080x1920", "1536x2048", "1080x2400"]
README_SIZE = (360, 640)
sys.path.insert(0, str(Path(__file__).resolve().parent))
import contact_sheets  # noqa: E402


def render(gallery, out, states):
    """Every picture into out/ as it would be committed: {relative path: file}."""
    made = {}
    failed = []
    for shape in SHAPES:
        shots = out / shape
        run = subprocess.run([gallery, shape, str(shots), *states], capture_output=True, text=True)
        if run.returncode != 0:
            failed += [line for line in run.stderr.splitlines() if line.startswith("gallery:")]
        sheet = out / f"gallery_{shape}.png"
        contact_sheets.main(shots, sheet)
        made[f"docs/gallery/gallery_{shape}.png"] = sheet
    if not states:
        shots = out / "readme"
        run = subprocess.run([gallery, "--readme", str(shots)], capture_output=True, text=True)
        if run.returncode != 0:
            failed += [line for line in run.stderr.splitlines() if line.startswith("gallery:")]
        for shot in sorted(shots.glob("*.png")):
            small = out / "screenshots" / shot.name
            small.parent.mkdir(parents=True, exist_ok=True)
            Image.open(shot).convert("RGB").resize(README_SIZE, Image.LANCZOS).save(small, optimize=True)
            made[f"docs/screenshots/{shot.name}"] = small
    return made, failed


def same_pixels(a, b):
    with Image.open(a) as first, Image.open(b) as second:
        if first.size != second.size:
            return False
        return ImageChops.difference(first.convert("RGB"), second.convert("RGB")).getbbox() is None


def main():
    if len(sys.argv) < 3 or sys.argv[1] not in ("make", "check"):
        sys.exit(__doc__)
    mode, gallery, states = sys.argv[1], sys.argv[2], sys.argv[3:]
    with tempfile.TemporaryDirectory() as scratch:
        made, failed = render(gallery, Path(scratch), states)
        for line in failed:
            print(line, file=sys.stderr)
        if mode == "make":
            for relative, file in made.items():
                (REPO / relative).parent.mkdir(parents=True, exist_ok=True)
                (REPO / relative).write_bytes(file.read_bytes())
                print("wrote", relative)
            return 1 if failed else 0
        changed = [r for r, f in sorted(made.items()) if not (REPO / r).exists() or not same_pixels(REPO / r, f)]
        for relative in changed:
            print("changed:", relative, file=sys.stderr)
        if changed:
            print(f"{len(changed)} of {len(made)} committed pictures are not what the code makes now: "
                  "take them again with tools/gallery/make_gallery", file=sys.stderr)
        else:
            print(f"{len(made)} committed pictures are what the code makes")
        return 1 if changed or failed else 0


if __name__ == "__main__":
    sys.exit(main())
