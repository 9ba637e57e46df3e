#!/usr/bin/env python3
"""Every third-party work the game compiles in or links is credited, in NOTICE and in the
Debian package's copyright file.

What the build really uses is read from the build, not from a list kept by hand: the shared
libraries the binary needs (its ELF NEEDED entries) and the headers the sources include. A
library or a header that no row below knows fails the check, so that a new dependency cannot
come in without its credit.

Usage: notices_test.py BUILD_DIR SOURCE_DIR
"""
import pathlib
import re
import subprocess
import sys

# A shared library's name (up to ".so") -> the work NOTICE credits for it.
LIBRARIES = {
    "libSDL2-2.0": "SDL2",
    "libSDL2_ttf-2.0": "SDL2_ttf",
    "libSDL2_image-2.0": "SDL2_image",
    "libopenal": "OpenAL Soft",
    "libsqlite3": "SQLite",
    "libX11": "libX11",
    "libfontconfig": "Fontconfig",
    "libfreetype": "FreeType",  # through SDL2_ttf; some linkers name it in the binary too
    "libstdc++": "libstdc++",
    "libgcc_s": "libgcc_s",
    "libm": "GNU C Library",
    "libc": "GNU C Library",
}

# A header's path, or the folder it is in -> the work it belongs to; None for the C and C++
# standard libraries and the system's own headers, which need no credit of their own.
HEADERS = {
    "SDL.h": "SDL2", "SDL_syswm.h": "SDL2", "SDL_ttf.h": "SDL2_ttf", "SDL_image.h": "SDL2_image",
    "AL/": "OpenAL Soft", "sqlite3.h": "SQLite", "X11/": "libX11", "fontconfig/": "Fontconfig",
    "nlohmann/": "nlohmann/json", "CLI/": "CLI11", "stb_vorbis.h": "stb_vorbis",
    "emscripten.h": "Emscripten",
    "fcntl.h": None, "unistd.h": None, "pwd.h": None, "strings.h": None, "stdio.h": None,
    "ifaddrs.h": None, "sys/": None, "net/": None, "netinet/": None,
}
STANDARD_HEADER = re.compile(r"^c?[a-z_]+$")  # <vector>, <cstdio>, <string_view>, ...
# The checking builds' sanitizer runtimes, which no shipped build links.
SANITIZER = re.compile(r"^lib(asan|ubsan|lsan|tsan|clang_rt\..*)$")


def needed_libraries(binary):
    dynamic = subprocess.run(["readelf", "-d", str(binary)], check=True, capture_output=True,
                             text=True).stdout
    return sorted(set(re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+?)\.so[^\]]*\]", dynamic)))


def included_headers(source_dir):
    headers = set()
    for path in (source_dir / "src").rglob("*"):
        if path.suffix in (".h", ".cpp"):
            headers.update(re.findall(r"^\s*#\s*include\s*<([^>]+)>", path.read_text(encoding="utf-8"),
                                      re.MULTILINE))
    return sorted(headers)


def work_of_header(header):
    if STANDARD_HEADER.match(header):
        return None
    for key, work in HEADERS.items():
        if header == key or (key.endswith("/") and header.startswith(key)):
            return work
    raise KeyError(header)


def main():
    build, source = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    notice = (source / "NOTICE").read_text(encoding="utf-8")
    copyright_in = (source / "packaging/copyright.in").read_text(encoding="utf-8")
    failures = []
    works = {}  # work -> what brought it in
    for library in needed_libraries(build / "idiom-hunt"):
        if SANITIZER.match(library):
            continue
        if library not in LIBRARIES:
            failures.append(f"the binary links {library}, which no row of LIBRARIES credits: "
                            "name it in NOTICE and packaging/copyright.in, then add its row")
            continue
        works[LIBRARIES[library]] = f"the binary links {library}"
    for header in included_headers(source):
        try:
            work = work_of_header(header)
        except KeyError:
            failures.append(f"src/ includes <{header}>, which no row of HEADERS knows: credit its "
                            "work in NOTICE (and the copyright file if the package carries it)")
            continue
        if work:
            works.setdefault(work, f"src/ includes <{header}>")
    for work, reason in sorted(works.items()):
        if work not in notice:
            failures.append(f"NOTICE does not credit {work} ({reason})")
        # The package holds the desktop binary only: the web runtime is not in it.
        if work != "Emscripten" and work not in copyright_in:
            failures.append(f"packaging/copyright.in does not credit {work} ({reason})")
    for text in (source / "LICENSE").read_text(encoding="utf-8"), notice:
        if "MIT License" not in text:
            failures.append("the game's MIT licence is not stated in LICENSE and NOTICE")
    for failure in failures:
        print("FAIL:", failure, file=sys.stderr)
    print(f"{len(works)} works credited: {', '.join(sorted(works))}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
