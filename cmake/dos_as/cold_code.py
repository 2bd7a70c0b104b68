#!/usr/bin/env python3
"""Keeps the cold code of ZEMBRIX.COM apart, in the code that the link-time
optimiser writes. The functions in a .cold.text section (hal/cold_code.h) are
stored packed and expanded the first time one is called, so:

- code and read-only data that only cold code and cold data refer to (their
  helpers, strings, tables, jump tables) move to .cold.text and
  .cold.rodata sections of their own;
- every reference of other code or data to a cold function (a call, a jump,
  a taken address) goes to a stub in .cold_entry that has ColdUnpack expand
  the cold code, then jumps to the function;
- any other reference from outside to a name in the cold code or data
  fails the build: it would reach the packed bytes.

The linker's NOCROSSREFS_TO checks the last rule again on the result.

    cold_code.py INPUT.s OUTPUT.s
"""
import re
import sys

SECTION = re.compile(r"^\t\.section\t([^,\s]+)(.*)$")
PLAIN_SECTION = re.compile(r"^\t\.(text|data|bss)$")
LABEL = re.compile(r"^([A-Za-z_.$][A-Za-z0-9_.$]*):")
TYPE = re.compile(r"^\t\.type\t([^,]+), @function$")
GLOBAL = re.compile(r"^\t\.(globl|global)\t(\S+)$")
ALIAS = re.compile(r"^\t\.set\t([^,]+),\s*(\S+)$")
WORD = re.compile(r"[A-Za-z_.][A-Za-z0-9_.$]*")
# Lines that name symbols without referring to them, or hold plain text.
NOT_REFERENCES = re.compile(
    r"^\t\.(type|size|globl|global|local|hidden|weak|loc|file|cfi_\w+|p?align|balign|"
    r"string|ascii|asciz|section|text|data|bss|ident|code16gcc)\b")
COLD_TEXT = ".cold.text"
COLD_RODATA = ".cold.rodata"
ENTRY_SECTION = ".cold_entry"
UNPACK = "ColdUnpack"
STUB_SUFFIX = ".unpack_first"


class Piece:
    """The lines between two section directives, or one labelled string of
    a string section."""

    def __init__(self, section, flags, lines):
        self.section = section
        self.flags = flags
        self.lines = lines
        self.labels = set()
        for line in lines:
            self.note(line)

    def note(self, line):
        match = LABEL.match(line) or ALIAS.match(line)
        if match:
            self.labels.add(match.group(1))

    def is_cold(self):
        return self.section.startswith(COLD_TEXT) or self.section.startswith(COLD_RODATA)

    def references(self):
        names = set()
        for line in self.lines:
            if LABEL.match(line) or NOT_REFERENCES.match(line) or not line.startswith("\t"):
                continue
            alias = ALIAS.match(line)
            names.update(WORD.findall(alias.group(2) if alias else line))
        return names


def split(lines):
    """The file's head (before any section) and its pieces."""
    head, pieces = [], []
    current = None
    for line in lines:
        match = SECTION.match(line)
        plain = PLAIN_SECTION.match(line)
        if match or plain:
            section = match.group(1) if match else "." + plain.group(1)
            flags = match.group(2) if match else ""
            current = Piece(section, flags, [])
            pieces.append(current)
            continue
        if current is None:
            head.append(line)
        else:
            current.lines.append(line)
            current.note(line)
    # Each string of a merged string section can move on its own.
    out = []
    for piece in pieces:
        if ".str" not in piece.section or not piece.section.startswith(".rodata"):
            out.append(piece)
            continue
        part = Piece(piece.section, piece.flags, [])
        for line in piece.lines:
            if LABEL.match(line) and part.lines:
                out.append(part)
                part = Piece(piece.section, piece.flags, [])
            part.lines.append(line)
            part.note(line)
        out.append(part)
    return head, out


def main():
    source, target = sys.argv[1], sys.argv[2]
    with open(source) as f:
        lines = f.read().split("\n")
    head, pieces = split(lines)
    exported = {m.group(2) for m in map(GLOBAL.match, lines) if m}
    functions = {m.group(1) for m in map(TYPE.match, lines) if m}
    for match in filter(None, map(ALIAS.match, lines)):
        if match.group(2) in functions:
            functions.add(match.group(1))
    # A section's flags stand on its first directive; a moved piece needs them.
    flags = {}
    for piece in pieces:
        flags.setdefault(piece.section, piece.flags)
    loaded = [p for p in pieces if not p.section.startswith(".debug")]
    referrers = {}
    for piece in loaded:
        for name in piece.references():
            referrers.setdefault(name, []).append(piece)

    # Code and read-only data that only cold pieces refer to are cold too:
    # nothing reaches them before the cold code has been expanded.
    changed = True
    while changed:
        changed = False
        for piece in loaded:
            if piece.is_cold() or not piece.labels or piece.labels & exported:
                continue
            if piece.section.startswith(".rodata"):
                cold_section = COLD_RODATA + piece.section[len(".rodata"):]
            elif piece.section.startswith(".text."):
                cold_section = COLD_TEXT + piece.section[len(".text"):]
            else:
                continue
            users = [user for name in piece.labels for user in referrers.get(name, [])
                     if user is not piece]
            if users and all(user.is_cold() for user in users):
                piece.flags = flags[piece.section]
                piece.section = cold_section
                changed = True

    cold_names = {name for piece in loaded if piece.is_cold() for name in piece.labels}
    cold_functions = cold_names & functions
    stubbed = set()
    errors = []
    for piece in loaded:
        if piece.is_cold():
            continue
        reached = piece.references() & cold_names
        for name in sorted(reached - cold_functions):
            errors.append(f"{piece.section}: refers to cold {name} directly")
        wanted = reached & cold_functions
        if not wanted:
            continue
        stubbed |= wanted
        pattern = re.compile(r"(?<![A-Za-z0-9_.])(" + "|".join(map(re.escape, wanted)) +
                             r")(?![A-Za-z0-9_.$])")
        piece.lines = [line if LABEL.match(line) or NOT_REFERENCES.match(line) else
                       pattern.sub(r"\1" + STUB_SUFFIX, line) for line in piece.lines]
    if errors:
        sys.exit("cold_code.py: " + "\n".join(errors))

    out = list(head)
    for piece in pieces:
        out.append(f"\t.section\t{piece.section}{piece.flags}")
        out.extend(piece.lines)
    if stubbed:
        out.append(f'\t.section\t{ENTRY_SECTION},"ax",@progbits')
        for name in sorted(stubbed):
            out.append(f"{name}{STUB_SUFFIX}:")
            out.append(f"\tcallw\t{UNPACK}")
            out.append(f"\tjmp\t{name}")
    with open(target, "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
