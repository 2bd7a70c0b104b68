#!/usr/bin/env python3
"""Writes ZEMBRIX.COM from the linked program: the image without its cold
code, then the cold code packed, in the stream that ColdUnpack
(src/platform/dos/cold_unpack.S) expands in place the first time a cold
function is called. Before it writes, it expands the result the way
ColdUnpack does, in one 64 KiB memory, and fails unless that gives the cold
code back.

    pack_cold_code.py ZEMBRIX.ELF ZEMBRIX.COM

The stream is written in the order the decoder reads it, which is from the
top of the packed bytes down, while the code is written from the top of the
cold area down; so the code is packed as if reversed. Each step is a bit 1
and a plain byte, or a bit 0 and a copy: its length less one in interleaved
Elias gamma, then a bit 0 and NEAR_BITS of distance less one to bytes above
(written already), or a bit 1 and FAR_BITS of a place in the image above
100h, its bytes taken from there down; of either, the bits above the low 8,
then the low 8 as a byte of the stream, which the decoder reads whole.
"""
import subprocess
import sys
import tempfile

IMAGE_BASE = 0x100
NEAR_BITS = 9
FAR_BITS = 14
LITERAL_COST = 9


def gamma_bits(value):
    return 2 * (value.bit_length() - 1) + 1


def copy_cost(length, far):
    return 1 + gamma_bits(length - 1) + 1 + (FAR_BITS if far else NEAR_BITS)


def longest(data, at, starts, source, limit):
    """The longest run of data[at:] found at one of starts in source."""
    best, where = 0, None
    for start in starts:
        length = 0
        while (at + length < len(data) and start + length < limit
               and source[start + length] == data[at + length]):
            length += 1
        if length > best:
            best, where = length, start
    return best, where


def parse(code, image):
    """The cheapest steps for the reversed code: ("plain",) or (length, far, place)."""
    data = code[::-1]
    down = image[::-1]  # the image read from its top down
    pairs = {}
    for start in range(len(down) - 1):
        pairs.setdefault(down[start:start + 2], []).append(start)
    own = {}
    size = len(data)
    cost = [0] * (size + 1)
    step = [None] * (size + 1)
    candidates = []
    for at in range(size - 1):
        near = own.setdefault(data[at:at + 2], [])
        candidates.append((list(near), pairs.get(data[at:at + 2], [])))
        near.append(at)
    candidates.append(([], []))
    for at in range(size - 1, -1, -1):
        cost[at] = LITERAL_COST + cost[at + 1]
        step[at] = ("plain",)
        near_starts, far_starts = candidates[at]
        near_starts = [s for s in near_starts if at - s <= 1 << NEAR_BITS]
        # A near copy may overlap the bytes it writes: data[s + k] is data[at + k'] for k' < k.
        near_length, near_at = longest(data, at, near_starts, data, size)
        far_length, far_at = longest(data, at, far_starts, down, len(down))
        for length_found, where, far in ((near_length, near_at, False), (far_length, far_at, True)):
            for length in range(2, length_found + 1):
                total = copy_cost(length, far) + cost[at + length]
                if total < cost[at]:
                    if far:
                        place = len(image) - 1 - where  # the top byte's offset in the image
                        if place >= 1 << FAR_BITS:
                            continue
                        value = place
                    else:
                        value = at - where - 1
                    cost[at] = total
                    step[at] = (length, far, value)
    steps = []
    at = 0
    while at < size:
        steps.append(step[at])
        at += 1 if step[at][0] == "plain" else step[at][0]
    return data, steps


class Bits:
    def __init__(self):
        self.stream = bytearray()
        self.slot = 0
        self.left = 0

    def bit(self, value):
        if self.left == 0:
            self.slot = len(self.stream)
            self.stream.append(0)
            self.left = 8
        self.left -= 1
        if value:
            self.stream[self.slot] |= 1 << self.left

    def number(self, value, width):
        for shift in range(width - 1, -1, -1):
            self.bit((value >> shift) & 1)

    def gamma(self, value):
        top = value.bit_length() - 1
        for shift in range(top - 1, -1, -1):
            self.bit(1)
            self.bit((value >> shift) & 1)
        self.bit(0)


def pack(code, image, packed_at):
    """The packed bytes as they lie at packed_at: the address of the
    stream's first byte, then the stream from its last byte up to its first."""
    data, steps = parse(code, image)
    bits = Bits()
    at = 0
    for step in steps:
        if step[0] == "plain":
            bits.bit(1)
            bits.stream.append(data[at])
            at += 1
            continue
        length, far, value = step
        bits.bit(0)
        bits.gamma(length - 1)
        bits.bit(1 if far else 0)
        bits.number(value >> 8, (FAR_BITS if far else NEAR_BITS) - 8)
        bits.stream.append(value & 0xFF)
        at += length
    stream = bits.stream
    return (packed_at + 1 + len(stream)).to_bytes(2, "little") + bytes(stream[::-1])


def unpack(memory, packed_at, cold_start, cold_end):
    """What ColdUnpack does, step for step, in memory (a bytearray)."""
    si = int.from_bytes(memory[packed_at:packed_at + 2], "little")
    di = cold_end - 1
    bits = [0x80]

    def read():
        nonlocal si
        value = memory[si]
        si -= 1
        return value

    def bit():
        bits[0] <<= 1
        if bits[0] & 0xFF == 0:
            bits[0] = (read() << 1) | 1
        value = bits[0] >> 8 & 1
        bits[0] &= 0xFF
        return value

    while di >= cold_start:
        if bit():
            memory[di] = read()
            di -= 1
            continue
        count = 1
        while bit():
            count = count * 2 + bit()
        count += 1
        far = bit()
        limit = 1 << ((FAR_BITS if far else NEAR_BITS) - 8)
        value = 1
        while value < limit:
            value = value * 2 + bit()
        value = (value - limit) << 8 | read()
        source = IMAGE_BASE + value if far else di + 1 + value
        for _ in range(count):
            memory[di] = memory[source]
            di -= 1
            source -= 1


def expand_in_place(image, packed, packed_at, start, length):
    """The cold code as ColdUnpack leaves it: the image at 100h, the packed
    bytes at packed_at, expanded to length bytes at start."""
    memory = bytearray(0x10000)
    memory[IMAGE_BASE:IMAGE_BASE + len(image)] = image
    memory[packed_at:packed_at + len(packed)] = packed
    end = start + length
    unpack(memory, packed_at, start, end)
    return bytes(memory[start:end])


def symbols(elf):
    out = subprocess.run(["nm", elf], check=True, capture_output=True, text=True).stdout
    fields = (line.split() for line in out.splitlines())
    return {field[2]: int(field[0], 16) for field in fields if len(field) == 3}


def section(elf, options):
    with tempfile.NamedTemporaryFile() as out:
        subprocess.run(["objcopy", "-O", "binary", *options, elf, out.name], check=True)
        return out.read()


def main():
    elf, com = sys.argv[1], sys.argv[2]
    names = symbols(elf)
    packed_at, start, end = names["__cold_packed"], names["__cold_start"], names["__cold_end"]
    image = section(elf, ["-R", ".cold"])
    if IMAGE_BASE + len(image) != packed_at:
        sys.exit(f"pack_cold_code.py: the image ends at {IMAGE_BASE + len(image):#x}, "
                 f"not at __cold_packed {packed_at:#x}")
    code = section(elf, ["-j", ".cold"]) if end > start else b""
    if len(code) != end - start:
        sys.exit("pack_cold_code.py: the cold section is not where the linker says")
    # Above it, the code that patches itself and the data hold other values by then.
    constant = image[:names["__image_constant_end"] - IMAGE_BASE]
    packed = pack(code, constant, packed_at) if code else b""
    if packed_at + len(packed) > end:
        # .bss follows the cold area and is cleared at the start.
        sys.exit("pack_cold_code.py: the packed cold code reaches past the cold area")
    if code:
        if expand_in_place(image, packed, packed_at, start, len(code)) != code:
            sys.exit("pack_cold_code.py: expanded in place, the cold code comes out wrong: "
                     "COLD_MARGIN in zembrix.ld is too small")
    with open(com, "wb") as f:
        f.write(image + packed)
    print(f"  cold code {len(code)} bytes, packed {len(packed)}")


if __name__ == "__main__":
    main()
