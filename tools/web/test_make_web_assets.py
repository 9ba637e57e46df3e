#!/usr/bin/python3
"""Tests of make_web_assets.py on a small resource tree; CTest runs them as WebAssetsTool (skipped
without the tool's packages)."""

import shutil
import struct
import subprocess
import tempfile
import unittest
import zlib
from pathlib import Path

TOOL = Path(__file__).resolve().parent / "make_web_assets.py"


def png(width, height):
    """An opaque RGB gradient, enough for pngquant to work on."""
    rows = b"".join(b"\0" + bytes(v for x in range(width) for v in (x * 7 % 256, y * 5 % 256, (x + y) % 256))
                    for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


class MakeWebAssetsTest(unittest.TestCase):
    def setUp(self):
        self.dir = Path(tempfile.mkdtemp(prefix="web-assets-test"))
        self.assets = self.dir / "assets"
        self.src = self.dir / "src"
        (self.assets / "Scenes").mkdir(parents=True)
        (self.assets / "GameRes/Sprite").mkdir(parents=True)
        (self.assets / "GameRes/Sound").mkdir(parents=True)
        (self.src / "board/lists").mkdir(parents=True)
        (self.assets / "Scenes/Menu.json").write_text('{"name": "Menu", "text": "开始 ▶", "sprite": "GameRes/Sprite/BG"}',
                                                      encoding="utf-8")
        # The level's code names a picture the menu shows too, and two only a level shows.
        (self.src / "play").mkdir(parents=True)
        (self.src / "play/Board.cpp").write_text('Load("GameRes/Sprite/BG"); Load("Cell"); Load(Pic("Win")); Say("胜");\n',
                                                 encoding="utf-8")
        # The pause screen's words are named at run time, and only a level shows them.
        # The house advert's picture goes where only a site with adverts loads it.
        for name in ("BG", "Cell", "Win_CN", "Logo_CN", "Logo_CTW", "Logo_EN", "M_Logo_CTW", "P_Word01_CN",
                     "AD_House_CN"):
            (self.assets / f"GameRes/Sprite/{name}.png").write_bytes(png(40, 30))
        # The level plays one sound as it runs and one as it ends; the music, and a sound no code plays.
        for name in ("Beep_Sound", "GL_Win_Sound", "Bk01_Sound", "Hum_Sound"):
            subprocess.run(["sox", "-R", "-n", "-r", "44100", "-c", "1", str(self.assets / f"GameRes/Sound/{name}.wav"),
                            "synth", "1", "pinknoise"], check=True)
        (self.src / "play/Sound.cpp").write_text("Play(SoundType::Beep_Sound); Play(SoundType::GL_Win_Sound);\n"
                                                 "Play(SoundType::Bk01_Sound);\n", encoding="utf-8")
        # A group's text may be split over adjacent literals, even inside an idiom.
        (self.src / "board/lists/PlayableSimplified.cpp").write_text(
            'const char16_t* const k[] = {\n    // group 1: 2 entries\n    u"画龙点睛,一心"\n    u"一意",\n    u"守株待兔",\n};\n',
            encoding="utf-8")
        (self.src / "board/lists/PlayableTraditional.cpp").write_text('const char16_t* k = u"畫龍點睛";', encoding="utf-8")
        for name, items in (("DictionarySimplified", 'u"画龙点睛"'), ("DictionaryTraditional", 'u"畫龍點睛"'),
                            ("DictionaryPinyin", '"huà lóng diǎn jīng"'), ("RenamedIdioms", 'u"画龙点晴,画龙点睛"')):
            (self.src / f"board/lists/{name}.cpp").write_text(f'#include "x.h"\nconst auto k[] = {{\n    {items},\n}};\n',
                                                             encoding="utf-8")
        # The meanings as the generated source holds them: escaped, and empty where none is known.
        (self.src / "board/lists/DictionaryMeanings.cpp").write_text(
            'constexpr const char* kDictionaryMeanings[] = {\n    "to add the \\"eyes\\"",\n    "",\n'
            '    "a\\\\b; c",\n};\n', encoding="utf-8")
        (self.src / "Menu.cpp").write_text('Show("暂停\\u7ee7续\\n");\n', encoding="utf-8")

    def tearDown(self):
        shutil.rmtree(self.dir)

    def make(self, out):
        return subprocess.run([str(TOOL), str(self.assets), str(out), "--sources", str(self.src), "--jobs", "2"],
                              capture_output=True, text=True)

    def test_packs_hold_every_resource_once_per_player_and_repeat_byte_for_byte(self):
        first, second = self.dir / "out1", self.dir / "out2"
        run = self.make(first)
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(self.make(second).returncode, 0)
        files = sorted(str(p.relative_to(first)) for p in first.rglob("*") if p.is_file())
        self.assertEqual(files, [
            "adverts-CN/GameRes/Sprite/AD_House_CN.png", "common/GameRes/Sprite/BG.png", "common/Scenes/Menu.json",
            "font-sc/fonts/Bold.otf", "font-sc/fonts/Regular.otf", "font-tc/fonts/Bold.otf", "font-tc/fonts/Regular.otf",
            "lang-CN/GameRes/Sprite/Logo_CN.png",
            "lang-CTW/GameRes/Sprite/Logo_CTW.png", "lang-CTW/GameRes/Sprite/M_Logo_CTW.png",
            "lang-EN/GameRes/Sprite/Logo_EN.png", "lang-EN/GameRes/Sprite/M_Logo_CTW.png",
            "level-CN/GameRes/Sprite/P_Word01_CN.png", "level-CN/GameRes/Sprite/Win_CN.png",
            "level/GameRes/Sprite/Cell.png", "meanings/meanings.txt", "menufont-sc/fonts/Menu.otf", "menufont-tc/fonts/Menu.otf",
            "music/GameRes/Sound/Bk01_Sound.ogg", "music/GameRes/Sound/GL_Win_Sound.ogg",
            "music/GameRes/Sound/Hum_Sound.ogg", "sounds/GameRes/Sound/Beep_Sound.ogg",
            "words/DictionaryPinyin.txt", "words/DictionarySimplified.txt", "words/DictionaryTraditional.txt",
            "words/PlayableSimplified.txt", "words/PlayableTraditional.txt", "words/RenamedIdioms.txt"])
        self.assertEqual((first / "words/PlayableSimplified.txt").read_text(encoding="utf-8"), "画龙点睛,一心一意\n守株待兔\n")
        self.assertEqual((first / "words/DictionaryPinyin.txt").read_text(encoding="utf-8"), "huà lóng diǎn jīng\n")
        self.assertEqual((first / "meanings/meanings.txt").read_text(encoding="utf-8"),
                         'to add the "eyes"\n\na\\b; c\n')
        for name in files:
            self.assertEqual((first / name).read_bytes(), (second / name).read_bytes(), name)
        info = subprocess.run(["sox", "--i", str(first / "sounds/GameRes/Sound/Beep_Sound.ogg")], capture_output=True,
                              text=True)
        self.assertIn("Vorbis", info.stdout)
        # The same noise as a sound nobody hears takes far fewer bytes than as one the game plays.
        sound = first / "music/GameRes/Sound"
        self.assertLess((sound / "Hum_Sound.ogg").stat().st_size, 0.7 * (sound / "GL_Win_Sound.ogg").stat().st_size)

        from fontTools.ttLib import TTFont
        for script, own, other in (("sc", "画龙", "畫龍"), ("tc", "畫龍", "画龙")):
            font = TTFont(str(first / f"font-{script}/fonts/Regular.otf"))
            cmap = font.getBestCmap()
            self.assertIn(f"CJK {script.upper()}", font["name"].getDebugName(1))
            # The cut keeps the font's copyright, licence and licence URL.
            self.assertIn("Adobe", font["name"].getDebugName(0))
            self.assertIn("Open Font License", font["name"].getDebugName(13))
            self.assertIn("scripts.sil.org/OFL", font["name"].getDebugName(14))
            # Its script's idioms, every text of the code and scenes (escapes read), ASCII.
            for c in own + "暂停继续开始▶Az09!":
                self.assertIn(ord(c), cmap, c)
            for c in other:
                self.assertNotIn(ord(c), cmap, c)
            # The menu's cut: the texts outside the level's code, without the idioms or the level's own.
            menu = TTFont(str(first / f"menufont-{script}/fonts/Menu.otf")).getBestCmap()
            for c in "暂停继续开始▶Az09!":
                self.assertIn(ord(c), menu, c)
            for c in own + "胜":
                self.assertNotIn(ord(c), menu, c)

    def test_a_character_no_face_has_is_named_and_nothing_passes(self):
        (self.src / "Dialog.cpp").write_text('Show("OK \U0001F600 \u0800");\n', encoding="utf-8")
        run = self.make(self.dir / "out")
        self.assertNotEqual(run.returncode, 0)
        self.assertIn("U+1F600", run.stderr)
        self.assertIn("U+0800", run.stderr)
        self.assertIn("CJK SC", run.stderr)


if __name__ == "__main__":
    try:
        import fontTools  # noqa: F401
        missing = [tool for tool in ("sox", "pngquant", "zopflipng") if shutil.which(tool) is None]
    except ImportError:
        missing = ["python3-fonttools"]
    if missing:
        print("skipped: " + ", ".join(missing) + " missing (scripts/setup --tools)")
        raise SystemExit(77)
    unittest.main()
