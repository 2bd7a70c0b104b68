/* ZEMBRIX.COM: one 64 KiB segment, loaded at offset 100h of the PSP's segment. */
OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(_start)

/* The deepest stack a run uses, measured on the CPU emulator, is 4,522 bytes
   (the help screen with its pager; the other runs take at most 656), and
   above it 2,566 bytes are left for the BIOS, DOS and the interrupt handlers
   that run on our stack, and for an error report raised from within the
   help, which expands the cold code first. More would only cost users the
   upper memory block they load programs into. */
STACK_SIZE = 7088;
/* What a run needs of DOS, its PSP included: it fits in a 24 KiB block. */
BLOCK_NEEDED = 24576;
/* The cold code is expanded over its packed bytes, from the top down: it
   starts this far above them, so that no write reaches a byte not yet read
   (cmake/pack_cold_code.py checks it; the first two bytes say where the
   packed stream begins). */
COLD_MARGIN = 32;

SECTIONS
{
  . = 0x100;
  .text : {
    KEEP(*(.startup))
    *(.text .text.*)
  }
  .rodata : { *(.rodata .rodata.*) }
  /* Where the cold code may copy from the image when it is expanded:
     nothing below changes before then. Above: code that patches itself
     and the data. */
  __image_constant_end = .;
  /* The way into the cold code: its stubs and its expansion. */
  .cold_entry : { *(.cold_entry) }
  .self_patched : { *(.self_patched) }
  .data : { *(.data .data.*) }
  __image_end = .;
  /* The cold code and its data, linked where they run; the file holds them
     packed from __cold_packed on (cmake/pack_cold_code.py). */
  __cold_packed = .;
  .cold __cold_packed + COLD_MARGIN : {
    __cold_start = .;
    *(.cold.text .cold.text.*)
    *(.cold.rodata .cold.rodata.*)
    __cold_end = .;
  }
  .bss (NOLOAD) : {
    __bss_start = .;
    *(.bss .bss.*)
    *(COMMON)
    __bss_end = .;
  }
  stack_needed_top = __bss_end + STACK_SIZE;

  /* Kept, or --gc-sections would drop it before the check could see it. */
  .init_array : { KEEP(*(.init_array .init_array.* .ctors .ctors.*)) }
  ASSERT(SIZEOF(.init_array) == 0, "a global has a dynamic initialiser: nothing would run it")
  ASSERT(stack_needed_top < 0xFFF0, "image, data and stack do not fit in one segment")
  ASSERT(stack_needed_top <= BLOCK_NEEDED - 2, "image, data and stack take more than 24 KiB of memory")

  /DISCARD/ : { *(.comment) *(.note*) *(.eh_frame*) *(.gnu*) }
}

/* The cold code only through its stubs: elsewhere the packed bytes would be reached. */
NOCROSSREFS_TO(.cold .text .rodata .self_patched .data)
