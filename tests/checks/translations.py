#!/usr/bin/env python3
"""Every Japanese text of the program reaches the user through Tr, and the English translation
has it: python3 translations.py SRC_DIR TS_FILE.

The C++ sources under SRC_DIR are read token by token (comments, character literals and raw
strings stepped over). It fails for
- a string literal with a non-ASCII character that is not the text argument of a Tr or
  TINTORA_TR_NOOP call made of literals alone (the form lupdate extracts), unless ALLOWED names
  it;
- a text of such a call that the .ts file lacks (lupdate was not run after the change) or holds
  without a finished English translation (the .ts file is where the English texts are
  written)."""

import fnmatch
import os
import re
import sys
import xml.etree.ElementTree as ET

TR_CALLS = {"Tr", "TINTORA_TR_NOOP"}

# Non-ASCII literals that stay as they are, by file pattern (relative to SRC_DIR) and text.
ALLOWED = {
    # The Win32 font names the forms ask for; the platform layer maps them to the desktop's
    # fonts. Names, not texts the user reads.
    ("*", "ＭＳ Ｐゴシック"): "font name",
    ("*", "ＭＳ ゴシック"): "font name",
}

IDENT = re.compile(r"[A-Za-z_]\w*")
STRING_START = re.compile(r'(u8|u|U|L)?(R)?"')
ESCAPES = {"n": "\n", "r": "\r", "t": "\t", "\\": "\\", '"': '"', "'": "'", "?": "?",
           "a": "\a", "b": "\b", "f": "\f", "v": "\v", "0": "\0"}


class ParseError(Exception):
    pass


def unescape(body):
    out = []
    i = 0
    while i < len(body):
        c = body[i]
        if c != "\\":
            out.append(c)
            i += 1
            continue
        nxt = body[i + 1]
        if nxt == "x":
            m = re.match(r"[0-9A-Fa-f]+", body[i + 2:])
            out.append(chr(int(m.group(0), 16)))
            i += 2 + len(m.group(0))
        elif nxt in "uU":
            n = 4 if nxt == "u" else 8
            out.append(chr(int(body[i + 2:i + 2 + n], 16)))
            i += 2 + n
        elif nxt in "01234567":
            m = re.match(r"[0-7]{1,3}", body[i + 1:])
            out.append(chr(int(m.group(0), 8)))
            i += 1 + len(m.group(0))
        else:
            out.append(ESCAPES.get(nxt, nxt))
            i += 2
    return "".join(out)


class Frame:
    """An open bracket: the identifier before a '(' (None for other brackets) and its
    arguments, each a list of tokens ("lit", text, line, source spelling) or ("other",)."""

    def __init__(self, name):
        self.name = name
        self.args = [[]]


def scan(src):
    """The literals with non-ASCII characters outside a Tr text, as (line, text), and the
    (context, text) pairs of the Tr calls made of literals."""
    loose = []
    calls = []
    stack = []
    last_ident = None
    line = 1
    i = 0
    n = len(src)

    def token(tok):
        if stack:
            stack[-1].args[-1].append(tok)
        elif tok[0] == "lit":
            loose.append(tok)

    while i < n:
        c = src[i]
        if c == "\n":
            line += 1
            i += 1
            continue
        if src.startswith("//", i):
            j = src.find("\n", i)
            i = n if j < 0 else j
            continue
        if src.startswith("/*", i):
            j = src.find("*/", i + 2)
            if j < 0:
                raise ParseError("line %d: comment not closed" % line)
            line += src.count("\n", i, j)
            i = j + 2
            continue
        at_token_start = i == 0 or not (src[i - 1].isalnum() or src[i - 1] == "_")
        m = STRING_START.match(src, i) if at_token_start else None
        if m:
            start_line = line
            if m.group(2):  # raw string R"delim( ... )delim"
                open_paren = src.find("(", m.end())
                delim = src[m.end():open_paren]
                end = src.find(")" + delim + '"', open_paren)
                if open_paren < 0 or end < 0:
                    raise ParseError("line %d: raw string not closed" % line)
                raw = text = src[open_paren + 1:end]
                i = end + len(delim) + 2
            else:
                j = m.end()
                while j < n and src[j] != '"':
                    if src[j] == "\n":
                        raise ParseError("line %d: string not closed" % line)
                    j += 2 if src[j] == "\\" else 1
                if j >= n:
                    raise ParseError("line %d: string not closed" % line)
                raw = src[m.end():j]
                text = unescape(raw)
                i = j + 1
            line += text.count("\n") if m.group(2) else 0
            token(("lit", text, start_line, raw))
            last_ident = None
            continue
        if c == "'":
            # A digit separator (1'000, 0xFF'FF) or a character literal ('a', u'\n').
            if not at_token_start and last_ident not in ("u8", "u", "U", "L"):
                i += 1
                continue
            j = i + 1
            while j < n and src[j] != "'":
                if src[j] == "\n":
                    raise ParseError("line %d: character literal not closed" % line)
                j += 2 if src[j] == "\\" else 1
            token(("other",))
            i = j + 1
            last_ident = None
            continue
        m = IDENT.match(src, i) if at_token_start else None
        if m:
            last_ident = m.group(0)
            token(("other",))
            i = m.end()
            continue
        if c in "([{":
            stack.append(Frame(last_ident if c == "(" else None))
        elif c in ")]}":
            if stack:
                frame = stack.pop()
                finish(frame, loose, calls)
            token(("other",))
        elif c == "," and stack:
            stack[-1].args.append([])
        elif not c.isspace():
            token(("other",))
        if not c.isspace():
            last_ident = None
        i += 1
    while stack:
        finish(stack.pop(), loose, calls)
    return loose, calls


def finish(frame, loose, calls):
    """A closed bracket: the literals of a Tr call's text are translated when both arguments
    are literals alone; every other literal is loose."""
    args = frame.args
    pure = [a and all(t[0] == "lit" for t in a) for a in args]
    if frame.name in TR_CALLS and len(args) == 2 and pure[1]:
        if pure[0]:
            calls.append(("".join(t[1] for t in args[0]), "".join(t[1] for t in args[1]),
                          args[1][0][2]))
        args = args[:1]
    for arg in args:
        loose.extend(t for t in arg if t[0] == "lit")


def full_text(element):
    """An element's text with the characters lupdate writes as <byte value="xd"/>."""
    parts = [element.text or ""]
    for child in element:
        if child.tag == "byte":
            parts.append(chr(int(child.get("value").lstrip("x"), 16)))
        parts.append(child.tail or "")
    return "".join(parts)


def main(src_dir, ts_file):
    translated = {}
    for context in ET.parse(ts_file).getroot().findall("context"):
        name = context.find("name").text
        for message in context.findall("message"):
            translation = message.find("translation")
            done = (translation is not None and translation.get("type") is None and
                    full_text(translation) != "")
            translated[(name, full_text(message.find("source")))] = done

    problems = []
    files = 0
    for root, dirs, names in os.walk(src_dir):
        dirs.sort()
        for name in sorted(names):
            if not name.endswith((".cpp", ".h", ".h.in")):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, src_dir)
            files += 1
            with open(path, encoding="utf-8") as f:
                try:
                    loose, calls = scan(f.read())
                except ParseError as e:
                    problems.append("%s: cannot read: %s" % (rel, e))
                    continue
            for _, text, ln, raw in loose:
                # Written in the source as it reads (escapes such as a byte order mark's
                # "\xEF\xBB\xBF" are bytes, not a text).
                if all(ord(ch) < 128 for ch in raw):
                    continue
                if any(fnmatch.fnmatch(rel, pattern) and text == allowed
                       for pattern, allowed in ALLOWED):
                    continue
                problems.append("%s:%d: Japanese text not passed through Tr: %r" % (rel, ln, text))
            for context, text, ln in calls:
                done = translated.get((context, text))
                if done is None:
                    problems.append("%s:%d: %s %r is not in %s (run lupdate)" %
                                    (rel, ln, context, text, os.path.basename(ts_file)))
                elif not done:
                    problems.append("%s:%d: %s %r has no English text (write it in the .ts file)"
                                    % (rel, ln, context, text))
    for p in problems:
        print(p)
    print("%d source files checked, %d problems" % (files, len(problems)))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
