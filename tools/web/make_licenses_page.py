#!/usr/bin/python3
"""Writes the web site's licences page: the game's licence, NOTICE (every third-party work the
site carries, with its licence) and the licence texts NOTICE refers to, as one HTML page.

    tools/web/make_licenses_page.py REPOSITORY OUT.html
"""
import html
import sys
from pathlib import Path

PAGE = """<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Licences · 成语寻宝 Idiom Hunt</title>
<style>
  body {{ margin: 0; background: #f6efdf; color: #4a3a2a; font: 15px/1.5 system-ui, sans-serif; }}
  main {{ max-width: 46rem; margin: 0 auto; padding: 1.5rem 1rem 3rem; }}
  h1 {{ font-size: 1.4rem; }}
  h2 {{ font-size: 1.1rem; margin-top: 2rem; }}
  pre {{ white-space: pre-wrap; overflow-wrap: anywhere; font: 13px/1.45 ui-monospace, monospace;
        background: #fffaf0; border: 1px solid #e3d5b8; border-radius: 8px; padding: 0.8rem; }}
  a {{ color: #2f7d6d; }}
</style>
</head>
<body>
<main>
<h1>成语寻宝 · Idiom Hunt: licences</h1>
<p><a href="./">Back to the game</a></p>
{sections}
</main>
</body>
</html>
"""


# The idiom cards' English meanings are CC-CEDICT's, adapted: shared alike, with the licence linked.
MEANINGS = """<h2 id="meanings">The idioms' English meanings: CC BY-SA 4.0</h2>
<p>The English meanings on the idiom cards are adapted from
<a href="https://cc-cedict.org/wiki/">CC-CEDICT</a> (MDBG and the CC-CEDICT editors and contributors)
and are shared under the same licence,
<a href="https://creativecommons.org/licenses/by-sa/4.0/">Creative Commons Attribution-ShareAlike 4.0
International</a>; the changes made are listed under Third-party works above.</p>
"""


def section(title, text, anchor):
    return (f'<h2 id="{anchor}">{html.escape(title)}</h2>\n'
            f"<pre>{html.escape(text.strip())}</pre>\n")


def main():
    repository, out = Path(sys.argv[1]), Path(sys.argv[2])
    parts = [section("The game: MIT License", (repository / "LICENSE").read_text(encoding="utf-8"), "game"),
             section("Third-party works", (repository / "NOTICE").read_text(encoding="utf-8"), "notice"),
             MEANINGS]
    titles = {"OFL-1.1.txt": "SIL Open Font License 1.1 (the Noto Sans CJK cuts)",
              "FTL.txt": "The FreeType License"}
    for text in sorted((repository / "licenses").glob("*.txt")):
        parts.append(section(titles.get(text.name, text.stem), text.read_text(encoding="utf-8"), text.stem))
    out.write_text(PAGE.format(sections="".join(parts)), encoding="utf-8")


if __name__ == "__main__":
    main()
