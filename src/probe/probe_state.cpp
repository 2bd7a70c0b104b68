#include "probe/probe_state.h"

constinit ProbeStateRecord ProbeState = {};
