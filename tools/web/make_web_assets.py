#!/usr/bin/python3
"""Makes the web build's data packs from the game's resources.

    tools/web/make_web_assets.py SRC_ASSETS OUT [--jobs N]

writes plain file trees under OUT (each replaced whole):

    common/    what every player needs for the menu: scenes and templates as they are, the
               sprites through pngquant, without the pictures made once per language and
               those only a level shows;
    level/     the sprites only a level shows (see level_names);
    sounds/    the sounds a player hears while a level runs and on the menu, as Ogg Vorbis
               (same paths, .ogg for .wav);
    music/     the same of the music and of every other sound: those a level plays as it ends,
               and those no code plays (at the lowest quality: nobody hears them);
    lang-CN/, lang-CTW/, lang-EN/
               the pictures of one language (names ending in _CN, _CTW, _EN), same paths:
               simplified Chinese shows lang-CN, traditional Chinese lang-CTW, every other
               language lang-EN (with the traditional logo, which it shows too); those only a
               level shows go to level-CN/, level-CTW/, level-EN/ instead;
    font-sc/fonts/Regular.otf, Bold.otf
    font-tc/fonts/Regular.otf, Bold.otf
               Noto Sans CJK's simplified and traditional faces cut down to the characters
               the game can show in that script;
    adverts-CN/, adverts-CTW/, adverts-EN/
               the house advert's picture in each language, loaded only where adverts show;
    menufont-sc/fonts/Menu.otf
    menufont-tc/fonts/Menu.otf
               the same faces cut down to what the menu's side can show before a level
               (its texts in every language, the scenes and templates, ASCII);
    meanings/meanings.txt
               the idioms' English meanings, one a line by dictionary position (empty where
               none is known), taken from the generated source the native build compiles;
    words/     the word lists of both scripts the native build compiles (playable idioms, the
               dictionary, its pinyin, former texts), each generated array as NAME.txt, one
               item a line.

A player loads common/, one language's pictures and one script's menu font before the menu:
the simplified script for simplified Chinese, the traditional for every other language; then
the word lists, the level's pictures, the language's level pictures, the whole font, the sounds, the meanings
and the music while the menu is on screen. The game draws every text with the Regular face (Menu until Regular is in);
Bold.otf is the same cut of the bold face.

The characters come from the game itself: the playable idioms of the script (the board shows
only their characters, and any idiom a player can find is spelled by the board), every string
literal of the C++ sources outside the word lists (menus, dialogs in every language, titles,
numbers), every string of the scenes and templates, and printable ASCII. When a face lacks a
character the tool names them all and fails, since the game would draw nothing there.

Needs Debian's python3-fonttools, sox (with libsox-fmt-base for Ogg Vorbis), pngquant, zopfli
and fonts-noto-cjk. The same input gives the same bytes: sox runs in its repeatable mode, the
fonts keep their source time stamps, and neither pngquant nor zopflipng has randomness.
"""

import argparse
import concurrent.futures
import gzip
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
FONT_DIR = Path("/usr/share/fonts/opentype/noto")
# The renderer opens the collection's face whose family names the script (not the Mono one).
FACES = {"sc": "CJK SC", "tc": "CJK TC"}
WEIGHTS = {"Regular": "NotoSansCJK-Regular.ttc", "Bold": "NotoSansCJK-Bold.ttc"}
LANGUAGE_SUFFIXES = ("CN", "CTW", "EN")
# Pictures that more languages show than their name says: the menu shows the traditional logo
# in every language but simplified Chinese (English, Japanese, ... get the _EN pictures).
ALSO_SHOWN_IN = {"M_Logo_CTW": ["lang-EN"]}
# The shaping features HarfBuzz applies to horizontal text, but 'locl' (see make_font).
SHAPING_FEATURES = ["abvm", "blwm", "ccmp", "mark", "mkmk", "rlig", "calt", "clig", "curs", "dist", "kern",
                    "liga", "rclt"]
# Vorbis quality 3 keeps the music's high harmonics and the effects' attacks (quality 1 cuts
# everything above 15 kHz and blurs the attacks with noise) at a tenth of the wave's size.
OGG_QUALITY = "3"
# The sounds no code plays are still loaded with the others, and never heard: the lowest
# quality, at less than half the bytes. A sound the code comes to play gets OGG_QUALITY again.
UNHEARD_OGG_QUALITY = "-1"
# pngquant may only keep a palette that looks like the original: at least 80, aiming at 95.
PNG_QUALITY = "80-95"
# Pictures whose names the code makes at run time, or names on the menu's side, that only a
# level shows: the pause screen's words, and the advert's close button (it shows after a level).
LEVEL_PICTURE_PREFIXES = ("P_Word", "AD_Close")
# The house advert's picture: a pack of its own, which a site without adverts never loads.
ADVERT_PICTURE = "AD_House"
# The music, and the sounds a level plays only as it ends: they come last, after what a level
# shows and plays while it runs (a sound that has not arrived yet is simply not heard).
MUSIC = "Bk01_Sound"
END_SOUNDS = ("GL_Win_Sound", "GL_Fail_Sound")
SOUND_NAME = re.compile(r"SoundType::(\w+)")

# The code a player meets before a level starts (the menu, its dialogs, the book, the services
# and the engine under them), and the code of the level, its board and its screens.
MENU_CODE = ("app", "frame", "platform", "records", "services", "shell", "toolkit")
LEVEL_CODE = ("board", "level", "play", "results", "tools")
MENU_SCENES = ("Menu",)
NAME = re.compile(r"[A-Za-z0-9_]+")

STRING_LITERAL = re.compile(r'(?:u8|u|U|L)?"((?:[^"\\\n]|\\.)*)"')
ESCAPE = re.compile(r"\\(u[0-9a-fA-F]{4}|U[0-9a-fA-F]{8}|x[0-9a-fA-F]{1,2}|[0-7]{1,3}|.)")
SIMPLE_ESCAPES = {"n": "\n", "t": "\t", "r": "\r", "0": "\0", "\\": "\\", '"': '"', "'": "'", "?": "?",
                  "a": "\a", "b": "\b", "f": "\f", "v": "\v"}


def fail(message):
    print("make_web_assets: " + message, file=sys.stderr)
    sys.exit(1)


def unescape(text):
    def one(match):
        code = match.group(1)
        if code[0] in "uU":
            return chr(int(code[1:], 16))
        if code[0] == "x" or code[0] in "01234567" and len(code) > 1:
            return ""  # bytes of an encoding, not characters a player sees
        return SIMPLE_ESCAPES.get(code, code)
    return ESCAPE.sub(one, text)


def shown(text):
    """The characters of a text that are drawn (no controls)."""
    return {c for c in text if c >= " " and not "\x7f" <= c <= "\x9f"}


def literal_characters(path):
    chars = set()
    for line in path.read_text(encoding="utf-8").splitlines():
        for match in STRING_LITERAL.finditer(line):
            chars |= shown(unescape(match.group(1)))
    return chars


def json_characters(value):
    import json
    chars = set()
    for text in json_strings(json.loads(value)):
        chars.update(shown(text))
    return chars


def gather_characters(src_assets, sources):
    """The characters each script's font must draw, each with the first file that shows it:
    {"sc": {char: file}, "tc": {char: file}}."""
    lists = sources / "board" / "lists"
    for name in ("PlayableSimplified.cpp", "PlayableTraditional.cpp"):
        if not (lists / name).is_file():
            fail(f"no word list {lists / name}")
    common = {}

    def add(into, chars, origin):
        for c in sorted(chars):
            into.setdefault(c, origin)
    add(common, {chr(c) for c in range(0x20, 0x7f)}, "printable ASCII")
    for path in sorted(sources.rglob("*")):
        if path.suffix in (".cpp", ".h") and lists not in path.parents:
            add(common, literal_characters(path), str(path))
    for path in sorted(src_assets.rglob("*.json")):
        try:
            add(common, json_characters(path.read_text(encoding="utf-8")), str(path))
        except ValueError as e:
            fail(f"{path} is not valid JSON: {e}")
    scripts = {}
    for script, name in (("sc", "PlayableSimplified.cpp"), ("tc", "PlayableTraditional.cpp")):
        scripts[script] = dict(common)
        add(scripts[script], literal_characters(lists / name), str(lists / name))
    return scripts


def menu_characters(src_assets, sources):
    """The characters the menu's side can show (the texts of every code but the level's, every
    scene and template, printable ASCII), each with the first file that shows it."""
    chars = {}
    for c in (chr(c) for c in range(0x20, 0x7f)):
        chars.setdefault(c, "printable ASCII")
    level_code = [sources / folder for folder in LEVEL_CODE]
    for path in sorted(sources.rglob("*")):
        if path.suffix in (".cpp", ".h") and not any(folder in path.parents for folder in level_code):
            for c in sorted(literal_characters(path)):
                chars.setdefault(c, str(path))
    for path in sorted(src_assets.rglob("*.json")):
        for c in sorted(json_characters(path.read_text(encoding="utf-8"))):
            chars.setdefault(c, str(path))
    return chars


def json_strings(value):
    strings = []

    def walk(v):
        if isinstance(v, str):
            strings.append(v)
        elif isinstance(v, list):
            for item in v:
                walk(item)
        elif isinstance(v, dict):
            for item in v.values():
                walk(item)
    walk(value)
    return strings


def names_in(texts):
    return {name for text in texts for name in NAME.findall(text)}


def side_names(src_assets, sources, folders, scenes):
    """The names (runs of letters, digits and _) that one side of the game uses: the string
    literals of its code, its scenes, and every template those name, and so on."""
    import json
    names = set()
    for folder in folders:
        for path in sorted((sources / folder).rglob("*")):
            if path.suffix in (".cpp", ".h") and "lists" not in path.parts:
                names |= names_in(m.group(1) for line in path.read_text(encoding="utf-8").splitlines()
                                  for m in STRING_LITERAL.finditer(line))
    templates = {}
    for path in sorted(src_assets.rglob("*.json")):
        templates[path] = names_in(json_strings(json.loads(path.read_text(encoding="utf-8"))))
    names |= {"Scenes"}
    for scene in scenes:
        names |= templates.get(src_assets / "Scenes" / f"{scene}.json", set())
    grown = True
    while grown:
        grown = False
        for path, inside in templates.items():
            if "Scenes" not in path.parts and path.stem in names and not inside <= names:
                names |= inside
                grown = True
    return names


def level_names(src_assets, sources):
    """The pictures only a level shows: named by the level's code, scene or templates and by
    nothing the menu's side runs. A picture whose name is made at run time (named by neither
    side) stays with the menu, and so do the menu's own pictures (M_...), which the menu names
    by making them from a prefix and a number."""
    menu = side_names(src_assets, sources, MENU_CODE, MENU_SCENES)
    level = side_names(src_assets, sources, LEVEL_CODE, ("GameLayer",))
    return {name for name in level - menu if not name.startswith("M_")}


def is_level(stem, level):
    return stem in level or stem.startswith(LEVEL_PICTURE_PREFIXES)


def find_face(collection, wanted):
    for index, font in enumerate(collection.fonts):
        family = font["name"].getDebugName(1) or ""
        if wanted in family and "Mono" not in family:
            return index
    return None


def make_font(task):
    """One subset; returns (out path, missing characters or None)."""
    from fontTools import subset
    from fontTools.ttLib import TTCollection
    script, weight, chars, out = task
    source = FONT_DIR / WEIGHTS[weight]
    if not source.is_file():
        return out, f"no font {source} (Debian's fonts-noto-cjk)"
    collection = TTCollection(str(source), lazy=True)
    index = find_face(collection, FACES[script])
    if index is None:
        return out, f"{source} has no {FACES[script]} face"
    font = collection.fonts[index]
    cmap = font.getBestCmap()
    missing = sorted(c for c in chars if ord(c) not in cmap)
    if missing:
        listed = "".join(f"\n  {c} U+{ord(c):04X} (in {chars[c]})" for c in missing)
        return out, f"{len(missing)} character(s) the game shows are not in the {FACES[script]} {weight} face of {source}:{listed}"
    options = subset.Options()
    # SDL_ttf draws horizontal text through FreeType and, where it has HarfBuzz, shapes it with
    # HarfBuzz's default features. The hints go: at a phone's pixel ratio the text looks the
    # same without them (at ratio 1 a few strokes sit half a pixel softer), and they are a
    # seventh of the face. 'locl' is left out:
    # it applies only for a language the game never sets, and it alone would pull in the
    # Japanese, Korean and Hong Kong forms of every character, doubling the size.
    options.layout_features = SHAPING_FEATURES
    options.drop_tables += ["VORG", "DSIG"]
    # The cut keeps the font's names, and its copyright (0), licence (13) and licence URL (14),
    # which the SIL Open Font License asks to travel with every copy.
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]
    options.name_languages = [0x409]
    options.notdef_outline = True
    options.hinting = False
    # Each glyph's outline written out in full rather than through shared subroutines: the same
    # shapes, a little fewer bytes, and far fewer once compressed (the compressor finds the
    # repeats itself).
    options.desubroutinize = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in chars])
    subsetter.subset(font)
    font.recalcTimestamp = False
    out.parent.mkdir(parents=True, exist_ok=True)
    font.save(str(out))
    return out, None


def run(command):
    return subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                          env=dict(os.environ, OMP_NUM_THREADS="1"))


def make_sound(source, out, quality=OGG_QUALITY):
    out.parent.mkdir(parents=True, exist_ok=True)
    done = run(["sox", "-R", str(source), "-C", quality, "--comment", "", str(out)])
    if done.returncode != 0:
        return f"sox could not encode {source}: {done.stderr.strip()}"
    return None


def make_sprite(source, out):
    out.parent.mkdir(parents=True, exist_ok=True)
    # One thread each: the pool keeps the cores busy, and pngquant's own threads would only
    # compete with it.
    done = run(["pngquant", "--quality=" + PNG_QUALITY, "--speed", "1", "--strip", "--skip-if-larger",
                "--force", "--output", str(out), "--", str(source)])
    # 98: no smaller; 99: a palette would show. Either way the picture stays as it is.
    if done.returncode in (98, 99):
        shutil.copyfile(source, out)
    elif done.returncode != 0:
        return f"pngquant could not read {source}: {done.stderr.strip()}"
    # zopflipng packs the same pixels in fewer bytes (a seventh off the menu's pictures): it
    # tries every row filter and deflates harder, and keeps the input when it finds nothing
    # smaller. It is lossless: no pixel, nor a transparent pixel's colour, changes.
    # One deflate pass a filter: its default fifteen take twice the time for a hundredth less.
    done = run(["zopflipng", "-y", "--iterations=1", str(out), str(out)])
    if done.returncode != 0:
        return f"zopflipng could not pack {out}: {done.stderr.strip() or done.stdout.strip()}"
    return None


def copy_file(source, out):
    out.parent.mkdir(parents=True, exist_ok=True)
    shutil.copyfile(source, out)
    return None


def sounds_played(sources):
    """The sounds the code plays: those it names as SoundType::..."""
    names = set()
    for path in sorted(p for p in sources.rglob("*") if p.suffix in (".cpp", ".h")):
        names |= set(SOUND_NAME.findall(path.read_text(encoding="utf-8")))
    return names


def packs_of(relative, level_only, played):
    if relative.suffix == ".wav":
        return ["sounds" if relative.stem in played - {MUSIC, *END_SOUNDS} else "music"]
    for suffix in LANGUAGE_SUFFIXES:
        if relative.suffix == ".png" and relative.stem.endswith("_" + suffix):
            base = relative.stem[:-len(suffix) - 1]
            if base == ADVERT_PICTURE:
                return ["adverts-" + suffix]
            first = "level-" if is_level(relative.stem, level_only) or is_level(base, level_only) else "lang-"
            return [first + suffix] + ALSO_SHOWN_IN.get(relative.stem, [])
    if relative.suffix == ".png" and is_level(relative.stem, level_only):
        return ["level"]
    return ["common"]


MEANINGS_SOURCE = Path("board/lists/DictionaryMeanings.cpp")
MEANING_LINE = re.compile(r'^    "((?:[^"\\]|\\.)*)",$')


def write_meanings(sources, out):
    """The generated array's texts (its only escapes are \\ and \"), one a line."""
    lines = (sources / MEANINGS_SOURCE).read_text(encoding="utf-8").splitlines()
    meanings = [re.sub(r"\\(.)", r"\1", m.group(1)) for m in map(MEANING_LINE.match, lines) if m]
    if not any(meanings):
        return f"no meanings in {sources / MEANINGS_SOURCE}"
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text("".join(m + "\n" for m in meanings), encoding="utf-8")
    return None


# The generated word lists the browser reads from the words pack (the keywords stay in the code).
WORD_LISTS = ("PlayableSimplified", "PlayableTraditional", "DictionarySimplified", "DictionaryTraditional",
              "DictionaryPinyin", "RenamedIdioms")
ARRAY_ITEM = re.compile(r'(?:u8|u)?"((?:[^"\\\n]|\\.)*)"|(,)|//[^\n]*')


def write_word_list(sources, name, out):
    """A generated list, one item of its array a line, the adjacent literals of an item joined as
    the compiler joins them."""
    path = sources / "board/lists" / f"{name}.cpp"
    if not path.is_file():
        return f"no word list {path}"
    text = path.read_text(encoding="utf-8")
    groups, group = [], None
    for m in ARRAY_ITEM.finditer(text.split("[] = {", 1)[-1].split("};", 1)[0]):
        if m.group(1) is not None:
            group = (group or "") + unescape(m.group(1))
        elif m.group(2) and group is not None:
            groups.append(group)
            group = None
    groups += [group] if group is not None else []
    if not groups:
        return f"no items in {path}"
    target = out / "words" / f"{name}.txt"
    target.parent.mkdir(parents=True, exist_ok=True)
    target.write_text("".join(g + "\n" for g in groups), encoding="utf-8")
    return None


def pack_sizes(out, packs):
    lines = [f"{'pack':<11} {'files':>5} {'bytes':>10} {'gzip -9':>10}"]
    for pack in packs:
        files = sorted(p for p in (out / pack).rglob("*") if p.is_file())
        raw = sum(p.stat().st_size for p in files)
        packed = sum(len(gzip.compress(p.read_bytes(), 9, mtime=0)) for p in files)
        lines.append(f"{pack:<11} {len(files):>5} {raw:>10} {packed:>10}")
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description="Makes the web build's data packs from the game's resources.")
    parser.add_argument("src_assets", type=Path, help="the game's resource folder (assets/)")
    parser.add_argument("out", type=Path, help="where the packs go")
    parser.add_argument("--sources", type=Path, default=REPO / "src",
                        help="the game's C++ sources, for the texts and word lists (default: this repository's)")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    args = parser.parse_args()
    src = args.src_assets.resolve()
    if not src.is_dir():
        fail(f"no resource folder {args.src_assets}")
    for tool in ("sox", "pngquant", "zopflipng"):
        if shutil.which(tool) is None:
            fail(f"{tool} is missing (scripts/setup --tools installs it)")
    try:
        import fontTools  # noqa: F401
    except ImportError:
        fail("fontTools is missing (Debian's python3-fonttools; run with /usr/bin/python3)")

    chars = gather_characters(src, args.sources.resolve())
    out = args.out.resolve()
    if out == src or src in out.parents:
        fail("OUT must lie outside SRC_ASSETS")
    level_only = level_names(src, args.sources.resolve())
    played = sounds_played(args.sources.resolve())
    packs = (["common", "level", "sounds", "music"] + ["lang-" + s for s in LANGUAGE_SUFFIXES] +
             ["level-" + s for s in LANGUAGE_SUFFIXES] + ["font-" + s for s in FACES] +
             ["menufont-" + s for s in FACES] + ["adverts-" + s for s in LANGUAGE_SUFFIXES] + ["meanings", "words"])
    for pack in packs:
        shutil.rmtree(out / pack, ignore_errors=True)

    errors = [e for e in [write_meanings(args.sources.resolve(), out / "meanings" / "meanings.txt")] +
              [write_word_list(args.sources.resolve(), name, out) for name in WORD_LISTS] if e]
    font_tasks = [(script, weight, chars[script], out / f"font-{script}" / "fonts" / f"{weight}.otf")
                  for script in FACES for weight in WEIGHTS]
    menu_chars = menu_characters(src, args.sources.resolve())
    font_tasks += [(script, "Regular", menu_chars, out / f"menufont-{script}" / "fonts" / "Menu.otf")
                   for script in FACES]
    with concurrent.futures.ProcessPoolExecutor(max_workers=max(1, min(args.jobs, len(font_tasks)))) as fonts, \
            concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as files:
        # The fonts are the longest tasks: they start first, the files fill the other cores.
        font_jobs = [fonts.submit(make_font, task) for task in font_tasks]
        file_jobs = []
        for source in sorted(p for p in src.rglob("*") if p.is_file()):
            relative = source.relative_to(src)
            for pack in packs_of(relative, level_only, played):
                target = out / pack / relative
                if source.suffix == ".wav":
                    quality = OGG_QUALITY if source.stem in played else UNHEARD_OGG_QUALITY
                    file_jobs.append(files.submit(make_sound, source, target.with_suffix(".ogg"), quality))
                elif source.suffix == ".png":
                    file_jobs.append(files.submit(make_sprite, source, target))
                else:
                    file_jobs.append(files.submit(copy_file, source, target))
        errors += [e for e in (job.result() for job in file_jobs) if e]
        errors += [e for _, e in (job.result() for job in font_jobs) if e]
    if errors:
        fail("\n".join(errors))
    print(f"characters: {len(chars['sc'])} simplified, {len(chars['tc'])} traditional")
    print(pack_sizes(out, packs))


if __name__ == "__main__":
    main()
