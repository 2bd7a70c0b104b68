#!/usr/bin/env python3
"""Makes the memory operands of the code that the link-time optimiser
writes for ZEMBRIX.COM 16-bit where that reaches the same byte: no 67h
prefix, a 16-bit displacement for a 32-bit one, no SIB byte.

ZEMBRIX.COM lives in one 64 KiB segment: every object the compiled code
reads or writes lies in it, and a 32-bit offset above FFFFh faults in real
and V86 mode. So the 32-bit offset base + index + disp of any access that
is made lies in [0, FFFFh], and then equals its low 16 bits, which are
(low16(base) + low16(index) + low16(disp)) mod 10000h: what 16-bit
addressing computes from BX, SI, DI or BP. Only the forms 16-bit addressing
has are rewritten ([BX], [SI], [DI], [BP], [BX+SI], [BX+DI], [BP+SI],
[BP+DI], each with a displacement), with scale 1.

A form with BP takes SS in 16-bit addressing; in 32-bit the base decides
(EBP: SS, else DS), so (%esi,%ebp) reads DS before and SS after. That is
the same segment: DOS starts a .COM with CS = DS = ES = SS, and only the
inline assembly, which this pass leaves as it stands, loads another.

Only instructions whose memory operand is just an address to read or
write are touched. LEA keeps its 32-bit address (its result is the sum,
which 16-bit addressing would cut), and so do string instructions,
anything through ESP, EAX, ECX or EDX, scaled indices, segment overrides,
bit tests (their register offset moves past the operand) and calls and
jumps through memory (short_calls.py owns the calls).

    short_addresses.py INPUT.s OUTPUT.s
"""
import re
import sys

INSTRUCTION = re.compile(r"^\t([a-z]+)\t(.*)$")
# The operations whose explicit memory operand is read or written as it is.
SUFFIX = "[bwl]?"
TOUCHED = re.compile(
    r"^(?:(?:mov|add|adc|sub|sbb|and|or|xor|cmp|test|xchg|inc|dec|neg|not|mul|imul|div|idiv"
    r"|sal|shl|shr|sar|rol|ror|rcl|rcr|push)" + SUFFIX + r"|movz(?:bw|bl|wl)|movs(?:bw|bl|wl)"
    r"|set[a-z]+)$")
MEMORY = re.compile(r"^(?P<disp>[^%(]*)\((?P<base>%e[a-z]{2})?(?:,(?P<index>%e[a-z]{2})(?:,(?P<scale>\d))?)?\)$")
SHORT = {"%ebx": "%bx", "%esi": "%si", "%edi": "%di", "%ebp": "%bp"}
BASES = ("%bx", "%bp")
INDICES = ("%si", "%di")
NUMBER = re.compile(r"^-?[0-9]+$")
# A symbol with an offset: its value is placed by a 16-bit relocation, and
# the linker refuses one that does not fit.
SYMBOL = re.compile(r"^[A-Za-z_.][A-Za-z0-9_.$]*(?:[+-][0-9]+)?$")


def operands(text):
    """The operands of an instruction, split at the commas outside brackets."""
    found, depth, start = [], 0, 0
    for i, c in enumerate(text):
        if c == "(":
            depth += 1
        elif c == ")":
            depth -= 1
        elif c == "," and depth == 0:
            found.append(text[start:i].strip())
            start = i + 1
    found.append(text[start:].strip())
    return found


def short_operand(operand):
    """The 16-bit form of a 32-bit memory operand, or None."""
    match = MEMORY.match(operand)
    if not match or match.group("scale") not in (None, "1"):
        return None
    disp = match.group("disp").strip()
    if NUMBER.match(disp):
        if not -0x8000 <= int(disp) <= 0xFFFF:
            return None
    elif disp and not SYMBOL.match(disp):
        return None
    registers = [r for r in (match.group("base"), match.group("index")) if r]
    if not registers or any(r not in SHORT for r in registers):
        return None
    short = [SHORT[r] for r in registers]
    if len(short) == 1:
        return disp + "(" + short[0] + ")"
    base = [r for r in short if r in BASES]
    index = [r for r in short if r in INDICES]
    if len(base) != 1 or len(index) != 1:
        return None  # [BX+BP], [SI+DI] and a register twice: no 16-bit form
    return disp + "(" + base[0] + "," + index[0] + ")"


def rewrite(line):
    """The line with its memory operand 16-bit, or the line as it was."""
    match = INSTRUCTION.match(line)
    if not match or not TOUCHED.match(match.group(1)):
        return line
    parts = operands(match.group(2))
    memory = [i for i, part in enumerate(parts) if "(" in part]
    if len(memory) != 1:
        return line
    short = short_operand(parts[memory[0]])
    if short is None:
        return line
    parts[memory[0]] = short
    return "\t" + match.group(1) + "\t" + ", ".join(parts)


def main():
    source, target = sys.argv[1], sys.argv[2]
    with open(source) as f:
        lines = f.read().split("\n")
    out = []
    inline = False  # between #APP and #NO_APP: written by hand, left alone
    for line in lines:
        if line.strip() == "#APP":
            inline = True
        elif line.strip() == "#NO_APP":
            inline = False
        out.append(line if inline else rewrite(line))
    with open(target, "w") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main()
