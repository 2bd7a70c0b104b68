// A .COM image and its PSP laid into the simulated PC as DOS loads one.
#include "platform/host/com/com_program.h"

#include "hal/pc_facts.h"
#include "platform/host/sim/bounded_file.h"

namespace {

using namespace PcFacts;

constexpr uint16_t ImageOffset = 0x100;
constexpr uint32_t SegmentBytes = 0x10000;
// The image and the zero word DOS pushes must fit below the segment's end.
constexpr uint32_t LargestImage = SegmentBytes - ImageOffset - 2;
constexpr uint8_t IntOpcode = 0xCD;

uint32_t At(uint16_t segment, uint16_t offset) {
  return SimulatedPc::Linear(segment, offset);
}

}  // namespace

ComImage ReadComFile(const std::string& path, std::string& error) {
  ComImage image;
  std::string bytes;
  if (!ReadBoundedFile(path, LargestImage, "a .COM program", bytes, error)) {
    return image;
  }
  if (bytes.empty()) {
    error = path + ": is empty, not a .COM program";
    return image;
  }
  image.Bytes.assign(bytes.begin(), bytes.end());
  return image;
}

bool LoadComProgram(SimulatedPc& pc, const ComImage& image, const CommandTail& tail,
                    LoadedProgram& program, std::string& error) {
  uint16_t psp = pc.ProgramSegment();
  if (psp == 0) {
    error = "the machine has no DOS layout to load a program into";
    return false;
  }
  // DOS gave the program the block its arena header describes.
  uint16_t mcb = static_cast<uint16_t>(psp - 1);
  uint16_t paragraphs =
      static_cast<uint16_t>(pc.Read(At(mcb, McbSize)) | pc.Read(At(mcb, McbSize + 1)) << 8);
  uint32_t blockBytes = static_cast<uint32_t>(paragraphs) * 16;
  uint32_t segmentBytes = blockBytes < SegmentBytes ? blockBytes : SegmentBytes;
  if (segmentBytes < ImageOffset + image.Bytes.size() + 2) {
    error = "the program's block of " + std::to_string(blockBytes) + " bytes is too small";
    return false;
  }
  program.Segment = psp;
  program.MemoryTop = static_cast<uint16_t>(psp + paragraphs);
  program.StackPointer = static_cast<uint16_t>(segmentBytes - 2);

  pc.Poke(At(psp, PspExitCall), IntOpcode);
  pc.Poke(At(psp, PspExitCall + 1), ProgramEndInterrupt);  // a RET to 0 ends the program
  pc.PokeWord(At(psp, PspMemoryTop), program.MemoryTop);
  PutCommandTail(pc, psp, tail);
  pc.PokeBytes(At(psp, ImageOffset), image.Bytes.data(), static_cast<uint32_t>(image.Bytes.size()));
  pc.PokeWord(At(psp, program.StackPointer), 0);  // a RET goes to PSP:0
  return true;
}
