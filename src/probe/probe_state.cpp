// The one record of raw machine facts, zero until start-up fills it.
#include "probe/probe_state.h"

constinit ProbeStateRecord ProbeState = {};
