# BLOCK24K PROGRAM WORDS: EXECTAIL, but PROGRAM runs in a block of exactly
# 24,576 bytes (its PSP included), the largest free block when it starts.
# Below that block a small free one is left for the copy of the environment
# that DOS makes first, so that it does not come out of the program's block.
# Exits with the program's exit code, or FFh when it could not set up the run.
        .set    ArrangeBlock, 1
        .set    Block, 24576 / 16       # the program's block, in paragraphs
        .set    Hole, 0x100             # the free block for the environment's copy
        .include "exec_tail.s"
