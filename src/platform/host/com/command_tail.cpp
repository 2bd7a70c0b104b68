// The command tail built from arguments as DOS builds it at PSP:80h.
#include "platform/host/com/command_tail.h"

#include "hal/pc_facts.h"

namespace {

constexpr uint8_t CarriageReturn = '\r';

}  // namespace

CommandTail TailOfArguments(const std::vector<std::string>& arguments) {
  std::string text;
  for (const std::string& argument : arguments) {
    // The first argument gets a blank too: "X" and "+P" give " X +P", length 5. No arguments give
    // length 0 and a CR alone.
    text += ' ';
    text += argument;
  }
  CommandTail tail;
  // Taken before the cut, since Cut() compares it with the limit.
  tail.LineLength = text.size();
  if (text.size() > CommandTail::Longest) {
    text.resize(CommandTail::Longest);
  }
  tail.Length = static_cast<uint8_t>(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    tail.Bytes[i] = static_cast<uint8_t>(text[i]);
  }
  // At most index 126, the last of the array, thanks to the cut above. Length does not count the
  // CR.
  tail.Bytes[text.size()] = CarriageReturn;
  return tail;
}

void PutCommandTail(SimulatedPc& pc, uint16_t psp, const CommandTail& tail) {
  pc.Poke(SimulatedPc::Linear(psp, PcFacts::PspTailLength), tail.Length);
  // All 127 bytes go over, so the zeros after the CR replace whatever an earlier tail left there.
  pc.PokeBytes(SimulatedPc::Linear(psp, PcFacts::PspTail), tail.Bytes.data(),
               CommandTail::Capacity);
}
