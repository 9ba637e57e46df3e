#!/usr/bin/env python3
"""Fails when a function in src/ runs over 60 lines and the comment just above it does not say
why it is long on purpose.

Usage: function_length.py CHECKOUT

A function's lines run from the first line of its signature to its closing brace, members
written inside their class and lambdas at namespace scope included. The code is read with a
small lexer (comments, strings and preprocessor lines removed) rather than a compiler, so the
check stays a second long; it only needs braces, parentheses and semicolons to be balanced.
"""
import pathlib
import re
import sys

LIMIT = 60
QUALIFIERS = {"const", "noexcept", "override", "final", "mutable", "volatile", "&", "&&"}
LABELS = {"public", "private", "protected"}

TOKEN = re.compile(r"""
    (?P<newline>\n)
  | (?P<comment>//[^\n]*|/\*.*?\*/)
  | (?P<raw>R"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)")
  | (?P<string>"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])*')
  | (?P<directive>^[ \t]*\#(?:\\\n|[^\n])*)
  | (?P<word>[A-Za-z_][A-Za-z0-9_]*)
  | (?P<punct>->|::|&&|[{}()\[\];:,<>=&])
  | (?P<other>.)
""", re.VERBOSE | re.DOTALL | re.MULTILINE)


def tokens(text):
    """(kind, text, line) for each token that matters; line numbers count from 1."""
    line = 1
    for match in TOKEN.finditer(text):
        kind = match.lastgroup if match.lastgroup != "delim" else "raw"
        value = match.group()
        if kind in ("word", "punct"):
            yield kind, value, line
        line += value.count("\n")


def is_function_body(before):
    """Whether a brace opened after these tokens starts a function's (or a lambda's) body."""
    i = len(before) - 1
    while i >= 0 and before[i][1] in QUALIFIERS:
        i -= 1
    if i >= 0 and before[i][1] in (")", "]"):
        return True
    # A trailing return type: ") -> Type {".
    j = i
    while j >= 0 and (before[j][0] == "word" or before[j][1] in ("::", "<", ">", ",", "&")):
        j -= 1
    return j >= 1 and j < i and before[j][1] == "->"


def functions(text):
    """(first line, last line, signature) of every outermost function body in the text."""
    seen = []        # the tokens since the last statement or brace outside functions
    stack = []       # True for a function body, False for any other brace
    start = None
    for kind, value, line in tokens(text):
        inside = any(stack)
        if value == "{":
            if not inside and is_function_body(seen):
                first = seen[0][2] if seen else line
                start = (first, " ".join(t[1] for t in seen[:12]))
                stack.append(True)
            else:
                stack.append(False)
            if not inside:
                seen = []
        elif value == "}":
            if not stack:
                continue
            was_function = stack.pop()
            if was_function and not any(stack):
                yield start[0], line, start[1]
            if not any(stack):
                seen = []
        elif not inside:
            if value == ";":
                seen = []
            elif value == ":" and len(seen) == 1 and seen[0][1] in LABELS:
                seen = []
            else:
                seen.append((kind, value, line))


def explained(lines, first):
    """Whether the comment block right above line `first` says the length is on purpose."""
    index = first - 2
    while index >= 0 and lines[index].lstrip().startswith("//"):
        if "on purpose" in lines[index]:
            return True
        index -= 1
    return False


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    failures = []
    for path in sorted(list(root.glob("src/**/*.cpp")) + list(root.glob("src/**/*.h"))):
        text = path.read_text(encoding="utf-8")
        lines = text.split("\n")
        for first, last, signature in functions(text):
            count = last - first + 1
            if count > LIMIT and not explained(lines, first):
                failures.append(f"{path.relative_to(root)}:{first}: {signature} ... is {count} lines; "
                                f"split it, or say above it why it is long on purpose")
    if failures:
        print(f"Functions over {LIMIT} lines:\n  " + "\n  ".join(failures))
        return 1
    print(f"No function in src/ runs over {LIMIT} lines without its reason")
    return 0


if __name__ == "__main__":
    sys.exit(main())
