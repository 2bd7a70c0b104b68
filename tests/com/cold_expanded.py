#!/usr/bin/env python3
"""The cold code as the real ZEMBRIX.COM expands it on the CPU emulator: in
runs that reach it, the program's segment at the end must hold the cold code
as the packer's own expansion gives it from the same file, and the image
below __image_constant_end, from which the expansion copies, must be as the
file has it.

    cold_expanded.py ZEMBRIX COM MAP pack_cold_code.py
"""
import importlib.util
import os
import re
import subprocess
import sys
import tempfile

zembrix, com, map_file, packer = sys.argv[1:5]
module_spec = importlib.util.spec_from_file_location("pack", packer)
pack = importlib.util.module_from_spec(module_spec)
module_spec.loader.exec_module(pack)

place = {}
for line in open(map_file):
    match = re.match(r"^\s+0x([0-9a-f]+)\s+(__cold_packed|__cold_start|__cold_end|__image_constant_end) = \.",
                     line)
    if match:
        place[match.group(2)] = int(match.group(1), 16)
image = open(com, "rb").read()
start, end, packed_at = place["__cold_start"], place["__cold_end"], place["__cold_packed"]
expected = pack.expand_in_place(image[:packed_at - pack.IMAGE_BASE], image[packed_at - pack.IMAGE_BASE:],
                                packed_at, start, end - start)
constant = image[:place["__image_constant_end"] - pack.IMAGE_BASE]

# Each reaches the cold code another way: its first call, two, a pointer.
runs = [("", ["EDEBUG", "/7"]), ("", ["DEBUG", "+E", "+SYS"]), ("", ["A=B"]),
        ("m", ["VIDEO", "+P"])]
failures = 0
with tempfile.TemporaryDirectory() as work:
    dump = os.path.join(work, "segment")
    for keys, arguments in runs:
        machine = "dosbox-cga" if "+P" in arguments else "dosbox-svga_s3"
        subprocess.run([zembrix, "--com=" + com, "--machine=" + machine, "--", *arguments],
                       input=keys.encode(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       env=dict(os.environ, ZEMBRIX_COM_MEMORY=dump), check=False)
        segment = open(dump, "rb").read()
        name = " ".join(arguments)
        problems = []
        if segment[start:end] != expected:
            first = next(i for i in range(end - start) if segment[start + i] != expected[i])
            problems.append(f"the cold code differs first at {start + first:#x}")
        if segment[pack.IMAGE_BASE:pack.IMAGE_BASE + len(constant)] != constant:
            problems.append("the image below __image_constant_end changed")
        if problems:
            failures += 1
            print(f"FAIL {name}: " + ", ".join(problems))
        else:
            print(f"ok   {name}: {end - start} bytes expanded as packed")
sys.exit(1 if failures else 0)
