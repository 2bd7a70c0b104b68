// Packs the help text of console/help_lines.h into the image format of
// console/help_image_format.h and writes it as a C++ fragment that
// help_text.cpp includes. Runs on the build machine for both programs.
//
//   pack_help_text OUTPUT
//
// Each line is packed on its own, after the lines before it: the cheapest mix
// of characters, runs of spaces and references to packed bytes already
// written, found by a shortest path over the line.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "console/help_image_format.h"
#include "console/help_lines.h"

namespace {

using namespace HelpImageFormat;

struct Token {
  uint16_t Start;    // position in the image
  uint8_t Size;      // bytes in the image
  bool EndsLine;     // the LineEnd byte
  std::string Text;  // what it expands to
  uint8_t Depth;     // references nested in it, itself included
};

struct Step {
  uint16_t Cost = UINT16_MAX;  // image bytes from here to the end of the line
  uint16_t Next = 0;           // line position after this step
  uint16_t FirstToken = 0;     // for a reference: the first token it names
  uint8_t Tokens = 0;          // for a reference: how many; 0 otherwise
  uint8_t Bytes = 0;           // for a reference: the packed bytes it names
};

bool Fail(const std::string& why) {
  std::fprintf(stderr, "pack_help_text: %s\n", why.c_str());
  return false;
}

bool PaddedLines(std::vector<std::string>& lines) {
  for (const HelpSource::HelpRow& row : HelpSource::HelpLines) {
    std::string line(row.Text.Data, row.Text.Length);
    if (line.size() < row.FillTo) {
      line.resize(row.FillTo, ' ');
    }
    if (line.size() > WidestLine) {
      return Fail("line wider than " + std::to_string(WidestLine) + ": " + line);
    }
    for (char c : line) {
      auto code = static_cast<uint8_t>(c);
      if (code < FirstCharacter || code > LastCharacter) {
        return Fail("line holds a character the image cannot: " + line);
      }
    }
    lines.push_back(line);
  }
  return true;
}

class Packer {
 public:
  void AddLine(const std::string& line) {
    std::vector<Step> steps(line.size() + 1);
    steps[line.size()].Cost = 0;
    for (size_t at = line.size(); at-- > 0;) {
      Step& best = steps[at];
      auto consider = [&](size_t next, uint16_t bytes, Step step) {
        uint16_t cost = static_cast<uint16_t>(bytes + steps[next].Cost);
        if (cost < best.Cost) {
          step.Cost = cost;
          step.Next = static_cast<uint16_t>(next);
          best = step;
        }
      };
      consider(at + 1, 1, Step{});
      for (size_t run = 2; line[at] == ' ' && run <= LongestRun && at + run <= line.size() &&
                           line[at + run - 1] == ' ';
           ++run) {
        consider(at + run, 1, Step{});
      }
      ConsiderReferences(line, at, consider);
    }
    for (size_t at = 0; at < line.size(); at = steps[at].Next) {
      const Step& step = steps[at];
      if (step.Tokens != 0) {
        AddReference(step);
      } else {
        size_t length = step.Next - at;
        Add(length == 1 ? static_cast<uint8_t>(line[at]) : static_cast<uint8_t>(length),
            line.substr(at, length));
      }
    }
    Add(LineEnd, "");
    Tokens.back().EndsLine = true;
  }

  std::vector<uint8_t> Image;
  std::vector<Token> Tokens;

 private:
  // Every run of whole tokens of earlier lines that starts where a reference
  // can point and expands to the text at `at`.
  template <typename Consider>
  void ConsiderReferences(const std::string& line, size_t at, Consider& consider) {
    for (uint16_t first = 0; first < Tokens.size() && Tokens[first].Start < ReferencePositions;
         ++first) {
      size_t end = at;
      uint8_t bytes = 0;
      for (uint16_t t = first; t < Tokens.size() && !Tokens[t].EndsLine; ++t) {
        const std::string& text = Tokens[t].Text;
        if (line.compare(end, text.size(), text) != 0 ||
            bytes + Tokens[t].Size > LongestReference) {
          break;
        }
        end += text.size();
        bytes = static_cast<uint8_t>(bytes + Tokens[t].Size);
        if (bytes >= ShortestReference) {
          consider(end, 2, Step{0, 0, first, static_cast<uint8_t>(t - first + 1), bytes});
        }
      }
    }
  }

  void AddReference(const Step& step) {
    std::string text;
    uint8_t depth = 0;
    for (uint16_t t = step.FirstToken; t < step.FirstToken + step.Tokens; ++t) {
      text += Tokens[t].Text;
      depth = std::max(depth, Tokens[t].Depth);
    }
    auto value = static_cast<uint16_t>(Tokens[step.FirstToken].Start << ReferenceLengthBits |
                                       (step.Bytes - ShortestReference));
    Add(static_cast<uint8_t>(ReferenceMark | value >> 8), text);
    Image.push_back(static_cast<uint8_t>(value & 0xFF));
    Tokens.back().Size = 2;
    Tokens.back().Depth = static_cast<uint8_t>(depth + 1);
  }

  void Add(uint8_t byte, const std::string& text) {
    Tokens.push_back(Token{static_cast<uint16_t>(Image.size()), 1, false, text, 0});
    Image.push_back(byte);
  }
};

uint8_t Depth(const Packer& packer) {
  uint8_t depth = 0;
  for (const Token& token : packer.Tokens) {
    depth = std::max(depth, token.Depth);
  }
  return depth;
}

std::string Fragment(const Packer& packer, size_t lineCount) {
  std::ostringstream out;
  out << "// Written by tools/pack_help_text.cpp from src/console/help_lines.h; do not edit.\n"
      << "constexpr uint16_t PackedHelpLines = " << lineCount << ";\n"
      << "constexpr uint8_t PackedHelpDepth = " << static_cast<int>(Depth(packer)) << ";\n"
      << "constexpr uint8_t PackedHelp[] = {";
  for (size_t i = 0; i < packer.Image.size(); ++i) {
    out << (i % 16 == 0 ? "\n   " : "") << ' ' << static_cast<int>(packer.Image[i]) << ',';
  }
  out << "\n};\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pack_help_text OUTPUT\n");
    return 2;
  }
  std::vector<std::string> lines;
  if (!PaddedLines(lines)) {
    return 1;
  }
  Packer packer;
  for (const std::string& line : lines) {
    packer.AddLine(line);
  }
  if (Depth(packer) > DeepestReference) {
    Fail("references nest deeper than the reader allows");
    return 1;
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << Fragment(packer, lines.size());
  out.close();
  if (!out) {
    Fail(std::string("cannot write ") + argv[1]);
    return 1;
  }
  return 0;
}
