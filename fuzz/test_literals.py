#!/usr/bin/env python3
"""Writes every string literal of the given C++ test sources into FOLDER, one
file each, as seeds for a fuzzer: the cases the tests already have.

  test_literals.py FOLDER SOURCE...
"""

import hashlib
import os
import re
import sys

LITERAL = re.compile(r'(?<![A-Za-z0-9_])"((?:[^"\\\n]|\\.)*)"')
ESCAPES = {"n": b"\n", "r": b"\r", "t": b"\t", "0": b"\0", "\\": b"\\", '"': b'"', "'": b"'"}


def unescape(text):
    out = bytearray()
    i = 0
    while i < len(text):
        c = text[i]
        if c != "\\":
            out += c.encode()
            i += 1
            continue
        code = text[i + 1]
        if code == "x":
            digits = re.match(r"[0-9A-Fa-f]{1,2}", text[i + 2:]).group()
            out.append(int(digits, 16))
            i += 2 + len(digits)
        else:
            out += ESCAPES.get(code, code.encode())
            i += 2
    return bytes(out)


def main(folder, sources):
    os.makedirs(folder, exist_ok=True)
    for source in sources:
        with open(source, encoding="utf-8") as f:
            for literal in LITERAL.findall(f.read()):
                seed = unescape(literal)
                if seed:
                    name = hashlib.sha1(seed).hexdigest()
                    with open(os.path.join(folder, name), "wb") as out:
                        out.write(seed)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2:])
