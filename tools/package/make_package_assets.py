#!/usr/bin/python3
"""Makes the resource tree an installed game ships, from the game's resources.

    tools/package/make_package_assets.py SRC_ASSETS OUT [--jobs N]

OUT (replaced whole) holds every file of SRC_ASSETS at the same path, with the sounds as Ogg
Vorbis (.ogg for .wav, which the game reads as well) and the sprites through pngquant and
zopflipng: the same encodings, by the same code, as the web build's data packs, so the installed
game sounds and looks as the site does at less than half the size. Scenes, templates and icons are copied as
they are. The same input gives the same bytes.

Needs Debian's sox (with libsox-fmt-base), pngquant and zopfli.
"""
import argparse
import concurrent.futures
import os
import shutil
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "web"))
from make_web_assets import copy_file, fail, make_sound, make_sprite  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description="Makes the installed game's resource tree.")
    parser.add_argument("src_assets", type=Path, help="the game's resource folder (assets/)")
    parser.add_argument("out", type=Path, help="the tree to write")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = parser.parse_args()
    src, out = args.src_assets.resolve(), args.out.resolve()
    if not src.is_dir():
        fail(f"no resource folder {args.src_assets}")
    if out == src or src in out.parents:
        fail("OUT must lie outside SRC_ASSETS")
    for tool in ("sox", "pngquant", "zopflipng"):
        if shutil.which(tool) is None:
            fail(f"{tool} is missing (scripts/setup installs it)")
    partial = out.with_name(out.name + ".partial")
    shutil.rmtree(partial, ignore_errors=True)
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        jobs = []
        for source in sorted(p for p in src.rglob("*") if p.is_file()):
            target = partial / source.relative_to(src)
            if source.suffix == ".wav":
                jobs.append(pool.submit(make_sound, source, target.with_suffix(".ogg")))
            elif source.suffix == ".png" and "Icon" not in source.parts:
                jobs.append(pool.submit(make_sprite, source, target))
            else:
                jobs.append(pool.submit(copy_file, source, target))
        errors = [e for e in (job.result() for job in jobs) if e]
    if errors:
        fail("\n".join(errors))
    shutil.rmtree(out, ignore_errors=True)
    partial.rename(out)


if __name__ == "__main__":
    main()
