// Garbage in the registers a BIOS function leaves undefined, from a seeded generator.
#include "platform/host/sim/register_garbage.h"

// Replaces each register part whose bit is missing from `defined` with a fresh draw, one draw per
// part in a fixed order, so the same sequence of calls and masks yields the same garbage. When
// disabled it returns before drawing. Carry and Flags are left alone either way.
void RegisterGarbage::Scramble(RegisterSet& registers, uint16_t defined) {
  if (!Enabled) {
    return;
  }
  auto garbage = [this] { return static_cast<uint16_t>(Random()); };
  auto byte = [this] { return static_cast<uint8_t>(Random()); };
  if ((defined & RegisterPart::AL) == 0) {
    registers.SetAL(byte());
  }
  if ((defined & RegisterPart::AH) == 0) {
    registers.SetAH(byte());
  }
  if ((defined & RegisterPart::BL) == 0) {
    registers.SetBL(byte());
  }
  if ((defined & RegisterPart::BH) == 0) {
    registers.SetBH(byte());
  }
  if ((defined & RegisterPart::CX) == 0) {
    registers.CX = garbage();
  }
  if ((defined & RegisterPart::DX) == 0) {
    registers.DX = garbage();
  }
  if ((defined & RegisterPart::DI) == 0) {
    registers.DI = garbage();
  }
  if ((defined & RegisterPart::ES) == 0) {
    registers.ES = garbage();
  }
}
