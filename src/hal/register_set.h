// Registers handed to and returned from a software interrupt.
#pragma once

#include <stdint.h>

struct RegisterSet {
  uint16_t AX = 0;
  uint16_t BX = 0;
  uint16_t CX = 0;
  uint16_t DX = 0;
  uint16_t DI = 0;
  uint16_t ES = 0;
  // Set on entry: a BIOS service that reports through the carry clears it,
  // and one that is absent returns without touching it.
  uint8_t Carry = 1;
  // The whole flags word on return, for the platform's own services (the
  // keyboard's "key waiting" answer is the zero flag); the core reads Carry.
  uint16_t Flags = 0;

  uint8_t AL() const { return static_cast<uint8_t>(AX & 0xFF); }
  uint8_t AH() const { return static_cast<uint8_t>(AX >> 8); }
  uint8_t BL() const { return static_cast<uint8_t>(BX & 0xFF); }
  uint8_t BH() const { return static_cast<uint8_t>(BX >> 8); }
  uint8_t DL() const { return static_cast<uint8_t>(DX & 0xFF); }
  uint8_t DH() const { return static_cast<uint8_t>(DX >> 8); }

  static uint16_t Join(uint8_t high, uint8_t low) {
    return static_cast<uint16_t>((high << 8) | low);
  }
  void SetAH(uint8_t value) { AX = Join(value, AL()); }
  void SetAL(uint8_t value) { AX = Join(AH(), value); }
  void SetBH(uint8_t value) { BX = Join(value, BL()); }
  void SetBL(uint8_t value) { BX = Join(BH(), value); }
};
