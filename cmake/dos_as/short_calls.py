#!/usr/bin/env python3
"""Rewrites the calls in the code that the link-time optimiser writes for
ZEMBRIX.COM. A function that reads no argument from the stack, whose address
is never taken and that tail-jumps only to such functions, is called with a
16-bit CALL and returns with a 16-bit RET: three bytes less a call, one a
return. Every other direct call becomes a pushed zero word and a 16-bit call,
which leaves the stack as a 32-bit call does (the zero is the high word of
the return address that the callee's 32-bit RET takes), a byte less.

    short_calls.py INPUT.s OUTPUT.s
"""
import re
import sys

CALL = re.compile(r"^\tcall\t([A-Za-z_.][A-Za-z0-9_.$]*)$")
JUMP = re.compile(r"^\tjmp\t([A-Za-z_][A-Za-z0-9_.$]*)$")
TYPE = re.compile(r"^\t\.type\t([^,]+), @function$")
LABEL = re.compile(r"^([A-Za-z_.][A-Za-z0-9_.$]*):$")
STACK_OPERAND = re.compile(r"(-?\d+)?\(%esp\b")
PUSH = re.compile(r"^\tpush([lw])\t")
POP = re.compile(r"^\tpop([lw])\t")
ADJUST = re.compile(r"^\t(add|sub)l\t\$(-?\d+), %esp$")
SIZES = {"l": 4, "w": 2}
WORD = re.compile(r"[A-Za-z_.][A-Za-z0-9_.$]*")
DATA = re.compile(r"^\t\.(long|word|value|quad)\t")
ALIAS = re.compile(r"^\t\.set\t([^,]+),([^,]+)$")


def functions(lines):
    """Each function's name and its lines, from its label to its .size."""
    named = set()
    found = {}
    current = None
    for line in lines:
        match = TYPE.match(line)
        if match:
            named.add(match.group(1))
            continue
        match = LABEL.match(line)
        if match and match.group(1) in named:
            current = match.group(1)
            found[current] = []
            continue
        if current is not None:
            if line.startswith("\t.size\t" + current + ","):
                current = None
            else:
                found[current].append(line)
    return found


LOCAL_LABEL = re.compile(r"^(\.L[A-Za-z0-9_.$]*):$")
LOCAL_JUMP = re.compile(r"^\tj[a-z]+\t(\.L[A-Za-z0-9_.$]*)$")


def reads_stack_arguments(body):
    """Whether the function may read above its return address. The stack
    pointer is followed through pushes, pops and adjustments, and to each
    local label from the jumps to it; whatever cannot be followed counts as
    a read."""
    depth = 0  # bytes below the return address
    known = True  # whether the line is reached by falling through
    at_label = {}
    targets = {m.group(1) for m in map(LOCAL_JUMP.match, body) if m}
    for line in body:
        match = LOCAL_LABEL.match(line)
        if match and match.group(1) in targets:
            label = match.group(1)
            if label in at_label:
                if known and at_label[label] != depth:
                    return True
                depth = at_label[label]
            elif not known:
                return True
            at_label[label] = depth
            known = True
            continue
        if match or line.startswith("\t.") or not line.startswith("\t"):
            continue
        if not known:
            return True  # code after a jump or return that no label begins
        for match in STACK_OPERAND.finditer(line):
            if int(match.group(1) or 0) - depth >= 4:
                return True
        match = LOCAL_JUMP.match(line)
        if match:
            label = match.group(1)
            if at_label.setdefault(label, depth) != depth:
                return True
            if line.startswith("\tjmp\t"):
                known = False
            continue
        if line.startswith("\tjmp") or line.startswith("\tret"):
            if line.startswith("\tret") and depth != 0:
                return True
            if line.startswith("\tjmp\t*"):
                return True  # a jump table: its targets are not followed
            known = False
            continue
        match = PUSH.match(line)
        if match:
            depth += SIZES[match.group(1)]
            continue
        match = POP.match(line)
        if match:
            depth -= SIZES[match.group(1)]
            continue
        match = ADJUST.match(line)
        if match:
            amount = int(match.group(2))
            depth += amount if match.group(1) == "sub" else -amount
            continue
        if "%esp" in line and not STACK_OPERAND.search(line):
            return True  # the stack pointer moved some other way
    return False


def main():
    source, target = sys.argv[1], sys.argv[2]
    with open(source) as f:
        lines = f.read().split("\n")
    bodies = functions(lines)
    # Identical functions folded into one: a call to either is a call to it.
    aliases = {}
    for line in lines:
        match = ALIAS.match(line)
        if match and match.group(2) in bodies:
            aliases[match.group(1)] = match.group(2)
    long_calls = {name for name, body in bodies.items() if reads_stack_arguments(body)}
    # A name used other than by a direct call or jump may be called through a pointer.
    for line in lines:
        if CALL.match(line) or JUMP.match(line) or LABEL.match(line):
            continue
        if line.startswith("\t.") and not DATA.match(line):
            continue
        for name in WORD.findall(line):
            name = aliases.get(name, name)
            if name in bodies:
                long_calls.add(name)
    # A tail jump returns to its caller's caller: both ends keep one kind.
    changed = True
    while changed:
        changed = False
        for name, body in bodies.items():
            for line in body:
                match = JUMP.match(line)
                jumped = aliases.get(match.group(1), match.group(1)) if match else None
                if jumped not in bodies:
                    continue
                pair = {name, jumped}
                if pair & long_calls and not pair <= long_calls:
                    long_calls |= pair
                    changed = True
    out = []
    current = None
    for line in lines:
        match = LABEL.match(line)
        if match and match.group(1) in bodies:
            current = match.group(1)
        match = CALL.match(line)
        if match:
            callee = aliases.get(match.group(1), match.group(1))
            if callee in bodies and callee not in long_calls:
                out.append("\tcallw\t" + callee)
            else:
                out.append("\tpushw\t$0")
                out.append("\tcallw\t" + callee)
            continue
        if line == "\tret" and current is not None and current not in long_calls:
            out.append("\tretw")
            continue
        out.append(line)
    with open(target, "w") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main()
