#pragma once

void ProbeDisplay();
void ProbeEga();
void ProbeOtherCrtc();
void ProbeHercules();
