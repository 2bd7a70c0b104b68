// What ZEMBRIX.COM's start-up says when it refuses to run, before any
// compiled code: the assembler includes this header, and the host program
// shows the same words for a machine where the real program would refuse.
#pragma once

#define OLD_PROCESSOR_MESSAGE "ZEMBRIX needs an 80386 or later processor."
