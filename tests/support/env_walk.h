// What WalkEnv hands over, the pieces joined into entries again.
#pragma once

#include <string>
#include <vector>

#include "masterenv/master_env.h"

struct WalkedEnv {
  std::vector<std::string> Entries;
  // Every piece held 1 to LongText::MaxLength() bytes, and the last one ended
  // its entry.
  bool PiecesFit = true;
};

inline WalkedEnv& WalkTarget() {
  static WalkedEnv walked;
  return walked;
}

inline WalkedEnv Walked(EnvDescriptor env) {
  static bool entryOpen = false;
  WalkTarget() = {};
  entryOpen = false;
  WalkEnv(env, [](TextView piece, bool entryEnds) {
    WalkedEnv& walked = WalkTarget();
    if (piece.Length == 0 || piece.Length > LongText::MaxLength()) {
      walked.PiecesFit = false;
    }
    if (!entryOpen) {
      walked.Entries.emplace_back();
    }
    walked.Entries.back().append(piece.Data, piece.Length);
    entryOpen = !entryEnds;
  });
  if (entryOpen) {
    WalkTarget().PiecesFit = false;
  }
  return WalkTarget();
}
