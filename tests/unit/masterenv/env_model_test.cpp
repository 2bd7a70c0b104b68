// Random SetEnvVar sequences against a plain list of entries.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "masterenv/master_env.h"
#include "support/env_block_fixture.h"
#include "support/env_model.h"

namespace {

TextView View(const std::string& text) {
  return TextView(text.data(), static_cast<uint16_t>(text.size()));
}

class Generator {
 public:
  explicit Generator(uint32_t seed) : Random(seed) {}

  // Few letters, both cases, and '=' so names collide, nest and hold '='.
  std::string Name() { return Pick("ABab=", 1 + Below(3)); }
  std::string Value() {
    return Below(4) == 0 ? "" : Pick("xyZ09 =", Below(Below(5) == 0 ? 40 : 8));
  }
  // Entries as other programs may have left them: lower case, no '='.
  std::string RawEntry() {
    std::string entry = Pick("ABab", 1 + Below(3));
    if (Below(5) != 0) {
      entry += '=' + Value();
    }
    return entry;
  }
  uint32_t Below(uint32_t bound) {
    return std::uniform_int_distribution<uint32_t>(0, bound - 1)(Random);
  }

 private:
  std::string Pick(const char* alphabet, uint32_t length) {
    std::string text;
    uint32_t count = static_cast<uint32_t>(std::char_traits<char>::length(alphabet));
    for (uint32_t i = 0; i < length; ++i) {
      text += alphabet[Below(count)];
    }
    return text;
  }

  std::mt19937 Random;
};

using EnvModelTest = EnvBlockTest;

TEST_F(EnvModelTest, RandomSetSequencesMatchTheModel) {
  const std::vector<std::string> probes = {"A", "B", "a", "AB", "ab", "A=", "=", "BA", "A=A"};
  Generator gen(20240601);
  for (int sequence = 0; sequence < 300; ++sequence) {
    uint16_t size = static_cast<uint16_t>(1 + gen.Below(96));
    std::vector<std::string> start;
    for (uint32_t count = gen.Below(6); count > 0; --count) {
      start.push_back(gen.RawEntry());
      if (EnvModel::Bytes(start) > size) {
        start.pop_back();
      }
    }
    // Every other block starts with garbage in its free space, which the first
    // change that moves entries must clear whole and later ones need not clear
    // again.
    std::string bytes = Entries(start);
    if (sequence % 2 == 1) {
      while (bytes.size() < size) {
        bytes += static_cast<char>('a' + gen.Below(26));
      }
    }
    EnvDescriptor env = MakeBlock(bytes, size);
    EnvModel model = EnvModel::Parse(BlockBytes());

    for (int step = 0; step < 40; ++step) {
      std::string name = gen.Name();
      std::string value = gen.Value();
      std::string before = BlockBytes();
      SCOPED_TRACE("sequence " + std::to_string(sequence) + " step " + std::to_string(step) + ": " +
                   name + " = '" + value + "', size " + std::to_string(size));

      bool fits = model.Set(name, value);
      CurrentPc().WatchWrites(SimulatedPc::Linear(Segment, 0), size);
      ASSERT_EQ(SetEnvVar(env, View(name), View(value)), fits);
      ASSERT_EQ(BlockBytes(), fits ? model.Render() : before);
      if (!fits || model.WroteNothing()) {
        ASSERT_EQ(CurrentPc().WatchedWrites(), 0u);
      }
      ASSERT_TRUE(GuardsIntact());
      ASSERT_EQ(EnvFree(env), model.Free());
      for (const std::string& probe : probes) {
        LongText got = GetEnvVar(env, View(probe));
        ASSERT_EQ(std::string(got.Data(), got.Length()), model.Get(probe)) << probe;
      }
    }
  }
}

}  // namespace
