#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets (the input formats are described
at the top of each target). Run from anywhere; rewrites corpus/."""
import os
import struct

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")


def write(target, name, data):
    os.makedirs(os.path.join(HERE, target), exist_ok=True)
    with open(os.path.join(HERE, target, name), "wb") as f:
        f.write(data)


def word(value):
    return struct.pack("<H", value & 0xFFFF)


# Command tails.
tails = {
    "video_sys": b"VIDEO +SYS",
    "errorlevel_tenv_env": b"+E +TENV +ENV",
    "edebug_digits": b"EDEBUG /12x3",
    "edebug_hex_env": b"edebug/$1f +env",
    "edebug_limit": b"EDEBUG /-2147483648",
    "np": b"np",
    "name_and_shorts": b"my var +s +S -S",
    "option_inside_word": b"X+E +E",
    "tab_and_cr": b"VIDEO\t+CPU\r+SYS",
    "past_80": b"ABCDEFGHIJ " * 7 + b"+SYS +CPU +KBD -V +RC +E",
}
for name, tail in tails.items():
    write("command_line", name, tail[:127])


# Environment blocks and operations.
def block(size, content, fill=0, stride=0, end=0xFFFF, segment=None, whole=False):
    shape = (1 if whole else 0) | (0 if segment is None else 2)
    where = b"" if segment is None else word(segment)
    return (word(size) + bytes([shape]) + where + bytes([fill, stride]) + word(end)
            + word(len(content)) + content)


def set_(name, value):
    return bytes([0, len(name)]) + name + bytes([len(value)]) + value


def get(name):
    return bytes([1, len(name)]) + name


FREE = bytes([2, 0])
DUMP = bytes([3, 0])

write("env_store", "replace_moves_to_end",
      block(32, b"A=1\0B=22\0\0") + set_(b"a", b"xyz") + get(b"B") + FREE + DUMP)
write("env_store", "exact_fit_then_over",
      block(32, b"AAAAAAA=1\0BBBBBBB=2\0\0") + set_(b"CCCC", b"VALUE") + set_(b"CCCC", b"VALUE1")
      + FREE)
write("env_store", "lower_case_and_equals",
      block(48, b"video=CGA\0VIDEOX=1\0A=B=C\0\0") + set_(b"video", b"EGA") + get(b"A=B")
      + set_(b"VIDEO=", b"") + DUMP)
write("env_store", "no_ending_nul",
      block(9, b"A=1\0B=xyz") + set_(b"C", b"1") + get(b"B") + FREE + DUMP)
write("env_store", "large_block_near_full",
      block(0xFFF0, b"", fill=ord("x"), stride=200, end=0xFF10) + set_(b"NEW", b"n" * 255)
      + set_(b"X", b"") + FREE)
write("env_store", "middle_size_at_segment_9000",
      block(4096, b"PATH=C:\\DOS\0\0", segment=0x9000, whole=True) + set_(b"VIDEO", b"VGA")
      + set_(b"PATH", b"") + FREE + DUMP)
write("env_store", "block_wraps_at_1_mib",
      block(0x0200, b"A=1\0\0", segment=0xFFF8, whole=True) + set_(b"B", b"2") + DUMP)


# Memory images: MCB at segment-1 and PSP fields, from one record.
def record(segment, data):
    return bytes([0]) + word(segment) + bytes([len(data) - 1]) + data


def mcb(signature, owner, paragraphs):
    return bytes([signature]) + word(owner) + word(paragraphs) + bytes(11)


def psp(parent, environment):
    data = bytearray(0x2E)
    data[0x16:0x18] = word(parent)
    data[0x2C:0x2E] = word(environment)
    return bytes(data)


def image(int2e, own, records):
    return word(int2e) + word(own) + b"".join(records)


write("find_master_env", "dosbox",
      image(0xF000, 0x0200, [
          record(0x0100, mcb(0x4D, 0x0101, 0x10) + psp(0x0101, 0x0112)),
          record(0x0111, mcb(0x4D, 0x0101, 0x44)),
          record(0x01FF, mcb(0x5A, 0x0200, 0x9E00) + psp(0x0101, 0)),
      ]))
write("find_master_env", "msdos",
      image(0x0101, 0x0300, [
          record(0x0100, mcb(0x4D, 0x0101, 0xC0) + psp(0x0101, 0x01C2)),
          record(0x01C1, mcb(0x4D, 0x0101, 0x10)),
      ]))
write("find_master_env", "msdos_env_after",
      image(0x0101, 0x0300, [
          record(0x0100, mcb(0x4D, 0x0101, 0xC0) + psp(0x0101, 0)),
          record(0x01C1, mcb(0x4D, 0x0101, 0x10)),
      ]))
write("find_master_env", "parent_chain",
      image(0xF000, 0x0400, [
          record(0x0400, psp(0x0410, 0)),
          record(0x0410, psp(0x0420, 0)),
          record(0x0420, psp(0x0101, 0)),
          record(0x0100, mcb(0x5A, 0x0101, 0x10) + psp(0x0101, 0x0112)),
          record(0x0111, mcb(0x4D, 0x0101, 0x44)),
      ]))


# The shell 32 parent steps up (found) and 33 (too far).
def chain(steps):
    links = [0x2000 + 0x10 * i for i in range(steps)]
    records = [record(psp_seg, psp(parent, 0))
               for psp_seg, parent in zip(links, links[1:] + [0x0101])]
    return image(0xF000, links[0], records + [
        record(0x0100, mcb(0x4D, 0x0101, 0x10) + psp(0x0101, 0x0112)),
        record(0x0111, mcb(0x4D, 0x0101, 0x44)),
    ])


write("find_master_env", "shell_32_steps_up", chain(32))
write("find_master_env", "shell_33_steps_up", chain(33))


# Whole arenas (tests/support/arena_generator.cpp reads them): an option-set
# byte, then the generator's input. A primary MS-DOS shell of 256
# environment bytes that hooks INT 2Eh, then items.
def arena(choice, primary_flags, items, tail=b""):
    return (bytes([choice, 0x00, 0x00, primary_flags, 0x20, 0x06, 0x0F, 0x00, 0x03])
            + b"A=1" + bytes([len(items)]) + b"".join(items) + tail)


def resident(flags, data=True):
    item = bytes([0x00, flags, 0x10, 0x02, 0x00, 0x00])
    return item + (bytes([0x09, 0x00, 0x03]) + b"B=2" if data else b"")


HOOKS, WORD_FREED, WORD_ZERO, DATA = 0x01, 1 << 1, 3 << 1, 0x10
PRIMARY_HOOKS, PRIMARY_DOS2 = 0x04, 0x01
COMMAND_C = bytes([0x01, 0x01, 0x10, 0x02, 0x00, 0x00])  # its own parent
write("master_env_arena", "resident_freed_environment_data_after",
      arena(1, PRIMARY_HOOKS, [resident(HOOKS | WORD_ZERO | DATA)]))
write("master_env_arena", "resident_kept_its_environment",
      arena(0, PRIMARY_HOOKS, [resident(HOOKS, data=False)]))
write("master_env_arena", "resident_after_dos2_shell",
      arena(2, PRIMARY_HOOKS | PRIMARY_DOS2, [resident(HOOKS | WORD_FREED, data=False)]))
write("master_env_arena", "resident_under_command_c",
      arena(1, PRIMARY_HOOKS, [COMMAND_C, resident(HOOKS | DATA)]))


# The real binary against the core: a machine byte, the PSP's length byte, a
# count of tail bytes, the tail, then the arena generator's bytes.
def com_run(machine, text, arena=b"", length=None):
    tail = text.encode("latin-1")
    return bytes([machine, len(tail) if length is None else length, len(tail)]) + tail + arena


write("com_binary", "video", com_run(0x00, " VIDEO"))
write("com_binary", "errorlevel", com_run(0x31, " +E", b"\x10\x20"))
write("com_binary", "full_debug", com_run(0x12, " VIDEO +SYS +CPU +VER +KBD +TENV +ENV DEBUG",
                                          b"\x05\x07\x01"))
write("com_binary", "help", com_run(0x02, ""))
write("com_binary", "prompt_cga", com_run(0x02, " X +P", b"\x00"))
write("com_binary", "edebug_tab", com_run(0x00, "\tEDEBUG /300"))
write("com_binary", "np", com_run(0x03, " NP", b"\x44\x91\x17\x03\x55"))
write("com_binary", "cr_inside", com_run(0x01, " VIDEO\r+SYS", length=11))
write("com_binary", "nul_inside", com_run(0x01, " +E\x00+SYS"))


# The same on the arenas with residents below (their first byte is another
# target's option byte).
write("com_binary", "resident_data_after",
      com_run(0x00, " VIDEO +ENV", arena(1, PRIMARY_HOOKS, [resident(HOOKS | WORD_ZERO | DATA)])[1:]))
write("com_binary", "resident_under_command_c",
      com_run(0x10, " DEBUG +E +TENV", arena(1, PRIMARY_HOOKS, [COMMAND_C, resident(HOOKS | DATA)])[1:]))
