#!/usr/bin/env python3
"""The cold code's packing, expanded in place the way ColdUnpack does it, on
a table of codes that reach each kind of step: plain bytes, copies that
overlap what they write, copies longer than any gamma width so far, copies
from the image, and codes that do not pack at all.

    pack_cold_test.py pack_cold_code.py
"""
import importlib.util
import random
import sys

module_spec = importlib.util.spec_from_file_location("pack", sys.argv[1])
pack = importlib.util.module_from_spec(module_spec)
module_spec.loader.exec_module(pack)

MARGIN = 32  # as in zembrix.ld
shuffled = random.Random(23)
image = bytes(shuffled.randrange(256) for _ in range(9000)) + b"Insufficient environment space"
noise = bytes(shuffled.randrange(256) for _ in range(700))
# Name, code, the most bytes it may pack to, and the room below the code
# (noise packs larger than itself: expanded over itself it could not work).
cases = [
    ("one byte", b"\x90", None),
    ("a run of one byte, copied over itself", b"\0" * 600, 20),
    ("a short repeat", b"ab" * 3 + b"c", None),
    ("text repeated near", b"Errorlevel = \0Doserror = 0\0Errorlevel = 0\0" * 4, None),
    ("the image's bytes, copied from there", image[4000:4300] + b"x" + image[100:140], 60),
    ("the image's last bytes", image[-30:], 10),
    ("noise does not pack", noise, None, 200),
    ("noise, then a run", noise[:300] + b"\xff" * 300, None, 200),
    ("a repeat beyond a near copy's reach, 1,000 bytes back", noise[:40] + bytes(1000) + noise[:40], None),
]
failures = 0
packed_at = pack.IMAGE_BASE + len(image)
for name, code, most, *room in cases:
    packed = pack.pack(code, image, packed_at)
    start = packed_at + (room[0] if room else MARGIN)
    got = pack.expand_in_place(image, packed, packed_at, start, len(code))
    problems = []
    if got != code:
        problems.append("expands to other bytes")
    if most is not None and len(packed) > most:
        problems.append(f"packs to {len(packed)} bytes, more than {most}")
    if problems:
        failures += 1
        print(f"FAIL {name}: " + ", ".join(problems))
    else:
        print(f"ok   {name}: {len(code)} -> {len(packed)} bytes")

# Expanded over its own packed bytes with no room between, a code that packs
# well at its top overtakes the bytes not yet read: the check must see it.
code = noise[:400] + bytes(400)
packed = pack.pack(code, image, packed_at)
if pack.expand_in_place(image, packed, packed_at, packed_at, len(code)) == code:
    failures += 1
    print("FAIL expanded with no margin, the overtaken bytes went unnoticed")
else:
    print("ok   expanded with no margin, the overtaken bytes are noticed")
sys.exit(1 if failures else 0)
