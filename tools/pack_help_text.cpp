// Packs the help text of console/help_lines.h into the image format of
// console/help_image_format.h and writes it as a C++ fragment that
// help_text.cpp includes. Runs on the build machine for both programs.
//
//   pack_help_text OUTPUT
//
// Each line is parsed on its own into characters and copies of earlier text,
// the cheapest parse found by a shortest path over the line with the code
// lengths of the pass before; a few passes settle the codes.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <queue>
#include <sstream>
#include <string>
#include <vector>

#include "console/help_image_format.h"
#include "console/help_lines.h"

namespace {

using namespace HelpImageFormat;

// Passes of parse and code lengths at most, until the lengths settle.
constexpr int Passes = 8;
// Code lengths assumed for symbols the pass before did not use.
constexpr uint32_t UnseenSymbolBits = 9;
constexpr uint32_t UnseenClassBits = 5;
// The reader compares the next 16 bits with the codes' words.
constexpr uint8_t PeekBits = 16;

struct Line {
  std::string Text;   // without the blanks its end symbol fills in
  uint8_t End;        // LineEnd or a FilledLineEnd symbol
  std::string Shown;  // as the reader gives it
};

bool Fail(const std::string& why) {
  std::fprintf(stderr, "pack_help_text: %s\n", why.c_str());
  return false;
}

bool ReadLines(std::vector<Line>& lines, std::vector<uint8_t>& widths) {
  for (const HelpSource::HelpRow& row : HelpSource::HelpLines) {
    Line line{std::string(row.Text.Data, row.Text.Length), LineEnd, ""};
    line.Shown = line.Text;
    if (line.Text.size() < row.FillTo) {
      auto known = std::find(widths.begin(), widths.end(), row.FillTo);
      if (known == widths.end()) {
        widths.push_back(row.FillTo);
        known = widths.end() - 1;
      }
      line.End = static_cast<uint8_t>(FilledLineEnd + (known - widths.begin()));
      line.Shown.resize(row.FillTo, ' ');
    }
    if (line.Shown.size() > WidestLine) {
      return Fail("line wider than " + std::to_string(WidestLine) + ": " + line.Shown);
    }
    for (char c : line.Text) {
      auto code = static_cast<uint8_t>(c);
      if (code < FirstCharacter || code > LastCharacter) {
        return Fail("line holds a character the image cannot: " + line.Text);
      }
    }
    lines.push_back(line);
  }
  if (FilledLineEnd + widths.size() - 1 > LastFilledLineEnd) {
    return Fail("too many fill widths");
  }
  return true;
}

// A distance's class: how many bits follow the leading 1 of the distance.
uint8_t ExtraBits(uint8_t distanceClass) {
  return distanceClass;
}

uint8_t ClassOf(uint16_t distance) {
  uint8_t bits = 0;
  for (uint32_t rest = distance >> 1; rest != 0; rest >>= 1) {
    ++bits;
  }
  return bits;
}

// One step of a parse: a character, or a copy of Length characters from
// Distance back.
struct Step {
  uint8_t Symbol;
  uint16_t Distance = 0;
  uint8_t Class = 0;  // ClassOf(Distance), or RepeatedDistance
};

using Frequencies = std::map<uint8_t, uint32_t>;
using Lengths = std::map<uint8_t, uint8_t>;

struct Parse {
  std::vector<Step> Steps;
  Frequencies Symbols;
  Frequencies Classes;
};

// Huffman's code lengths for the frequencies.
Lengths HuffmanLengths(const Frequencies& frequencies) {
  using Node = std::pair<uint64_t, std::vector<uint8_t>>;
  auto later = [](const Node& a, const Node& b) { return a.first > b.first; };
  std::priority_queue<Node, std::vector<Node>, decltype(later)> queue(later);
  Lengths lengths;
  for (auto [symbol, count] : frequencies) {
    queue.push({count, {symbol}});
    lengths[symbol] = 0;
  }
  if (queue.size() == 1) {
    lengths.begin()->second = 1;
  }
  while (queue.size() > 1) {
    Node a = queue.top();
    queue.pop();
    Node b = queue.top();
    queue.pop();
    for (uint8_t symbol : a.second) {
      ++lengths[symbol];
    }
    for (uint8_t symbol : b.second) {
      ++lengths[symbol];
    }
    a.second.insert(a.second.end(), b.second.begin(), b.second.end());
    queue.push({a.first + b.first, a.second});
  }
  return lengths;
}

// Huffman's code lengths, the frequencies evened out until no code is
// longer than the reader takes.
Lengths CodeLengths(Frequencies frequencies) {
  for (;;) {
    Lengths lengths = HuffmanLengths(frequencies);
    auto longest = std::max_element(lengths.begin(), lengths.end(),
                                    [](auto a, auto b) { return a.second < b.second; });
    if (longest == lengths.end() || longest->second <= LongestCode) {
      return lengths;
    }
    for (auto& entry : frequencies) {
      entry.second = entry.second / 2 + 1;
    }
  }
}

uint32_t Cost(const Lengths& lengths, uint8_t symbol, uint32_t unseen) {
  auto found = lengths.find(symbol);
  return found == lengths.end() ? unseen : found->second;
}

// Where the reader starts a line: where the line fits whole in the window,
// so that the pager takes it from there.
uint32_t LineStart(uint32_t given) {
  return (given & WindowMask) > WindowSize - WidestLine ? (given | WindowMask) + 1 : given;
}

// The parse goes forward along the line: each place keeps the cheapest way
// there found and the distance of the last copy on that way, which the next
// copy may repeat. Copies come from what the reader's window holds: the
// text, the blanks filled in and not yet written over, and the places a line
// start passed over.
Parse ParseText(const std::vector<Line>& lines, const Lengths& symbolBits,
                const Lengths& classBits) {
  Parse parse;
  std::vector<int> window(WindowSize, -1);  // each place's character, or -1 before any
  uint32_t given = 0;                       // as the reader counts, from 0 on
  uint16_t repeated = 0;
  uint32_t repeatCost = Cost(classBits, RepeatedDistance, UnseenClassBits);
  for (const Line& line : lines) {
    size_t n = line.Text.size();
    uint32_t start = LineStart(given);
    // What a copy reads at a place before the line's next character: the
    // line's own characters once written, else what the window held.
    auto held = [&](uint32_t place) {
      return place >= start ? static_cast<int>(static_cast<uint8_t>(line.Text[place - start]))
                            : window[place & WindowMask];
    };
    std::vector<uint32_t> cost(n + 1, UINT32_MAX);
    std::vector<Step> choice(n + 1, Step{0});
    std::vector<size_t> before(n + 1, 0);
    std::vector<uint16_t> last(n + 1, repeated);
    cost[0] = 0;
    auto reach = [&](size_t at, size_t to, uint32_t total, Step step, uint16_t distance) {
      if (total < cost[to]) {
        cost[to] = total;
        choice[to] = step;
        before[to] = at;
        last[to] = distance;
      }
    };
    for (size_t at = 0; at < n; ++at) {
      auto character = static_cast<uint8_t>(line.Text[at]);
      reach(at, at + 1, cost[at] + Cost(symbolBits, character, UnseenSymbolBits), Step{character},
            last[at]);
      // A copy may run on into the characters it writes.
      uint32_t place = start + static_cast<uint32_t>(at);
      for (uint32_t distance = 1; distance <= WindowSize && distance <= place; ++distance) {
        uint32_t from = place - distance;
        auto distanceClass = ClassOf(static_cast<uint16_t>(distance));
        uint32_t distanceCost =
            Cost(classBits, distanceClass, UnseenClassBits) + ExtraBits(distanceClass);
        if (distance == last[at] && repeatCost < distanceCost) {
          distanceClass = RepeatedDistance;
          distanceCost = repeatCost;
        }
        for (size_t length = 0; at + length < n && length < LongestCopy; ++length) {
          int wanted = static_cast<uint8_t>(line.Text[at + length]);
          if (held(from + static_cast<uint32_t>(length)) != wanted) {
            break;
          }
          size_t copied = length + 1;
          if (copied < ShortestCopy) {
            continue;
          }
          auto symbol = static_cast<uint8_t>(CopyMark + copied - ShortestCopy);
          reach(at, at + copied,
                cost[at] + Cost(symbolBits, symbol, UnseenSymbolBits) + distanceCost,
                Step{symbol, static_cast<uint16_t>(distance), distanceClass},
                static_cast<uint16_t>(distance));
        }
      }
    }
    std::vector<Step> steps;
    for (size_t at = n; at != 0; at = before[at]) {
      steps.push_back(choice[at]);
    }
    for (auto step = steps.rbegin(); step != steps.rend(); ++step) {
      parse.Steps.push_back(*step);
      ++parse.Symbols[step->Symbol];
      if (step->Symbol >= CopyMark) {
        ++parse.Classes[step->Class];
      }
    }
    parse.Steps.push_back(Step{line.End});
    ++parse.Symbols[line.End];
    repeated = last[n];
    // The reader writes the line as shown, and the next line starts after
    // its text.
    for (size_t i = 0; i < line.Shown.size(); ++i) {
      window[(start + i) & WindowMask] = static_cast<uint8_t>(line.Shown[i]);
    }
    given = start + static_cast<uint32_t>(n);
  }
  return parse;
}

// The bits of the image and of the code tables, as the parse comes out with
// these lengths: a byte for each symbol and five for each length's row.
uint64_t PackedBits(const Parse& parse, const Lengths& symbolBits, const Lengths& classBits) {
  uint64_t bits = 0;
  for (const Step& step : parse.Steps) {
    bits += symbolBits.at(step.Symbol);
    if (step.Symbol >= CopyMark) {
      bits += classBits.at(step.Class);
      if (step.Class != RepeatedDistance) {
        bits += ExtraBits(step.Class);
      }
    }
  }
  for (const Lengths* lengths : {&symbolBits, &classBits}) {
    uint8_t shortest = LongestCode;
    uint8_t longest = 0;
    for (auto [symbol, length] : *lengths) {
      shortest = std::min(shortest, length);
      longest = std::max(longest, length);
    }
    bits += 8 * (lengths->size() + 5 * static_cast<uint64_t>(longest - shortest + 1));
  }
  return bits;
}

// The canonical code: by length, then by symbol. For each length from the
// shortest to the longest, the last word left-aligned in 16 bits with ones
// after it, and where its symbols begin less its first word.
struct Code {
  uint8_t Shortest = 0;
  std::vector<uint16_t> Last;
  std::vector<uint16_t> Base;
  std::vector<uint8_t> Symbols;
  std::map<uint8_t, std::pair<uint16_t, uint8_t>> Words;  // symbol: bits, length
};

bool MakeCode(const Lengths& lengths, Code& code) {
  std::vector<std::pair<uint8_t, uint8_t>> order;  // length, symbol
  for (auto [symbol, length] : lengths) {
    if (length > LongestCode) {
      return Fail("a code longer than the reader takes");
    }
    order.emplace_back(length, symbol);
  }
  std::sort(order.begin(), order.end());
  // The reader finds a word by comparing with the last words, which needs
  // every value of the next bits to begin some word.
  uint32_t room = 0;
  for (auto [length, symbol] : order) {
    room += 1u << (LongestCode - length);
  }
  if (room != 1u << LongestCode) {
    return Fail("a code that leaves words unused (one symbol alone?)");
  }
  code.Shortest = order.front().first;
  uint32_t word = 0;  // the next word of the length
  uint8_t length = code.Shortest;
  code.Base.push_back(0);
  for (auto [wanted, symbol] : order) {
    for (; length < wanted; ++length) {
      code.Last.push_back(static_cast<uint16_t>((word << (PeekBits - length)) - 1));
      word <<= 1;
      code.Base.push_back(static_cast<uint16_t>(code.Symbols.size() - word));
    }
    code.Words[symbol] = {static_cast<uint16_t>(word++), length};
    code.Symbols.push_back(symbol);
  }
  code.Last.push_back(static_cast<uint16_t>((word << (PeekBits - length)) - 1));
  return code.Last.back() == UINT16_MAX || Fail("the longest words do not end the code");
}

class BitWriter {
 public:
  void Put(uint16_t bits, uint8_t count) {
    for (uint8_t i = count; i-- > 0;) {
      if (Used % 8 == 0) {
        Bytes.push_back(0);
      }
      if ((bits >> i & 1) != 0) {
        Bytes.back() = static_cast<uint8_t>(Bytes.back() | 0x80 >> (Used % 8));
      }
      ++Used;
    }
  }
  void Put(const Code& code, uint8_t symbol) {
    auto [bits, count] = code.Words.at(symbol);
    Put(bits, count);
  }

  std::vector<uint8_t> Bytes;
  uint32_t Used = 0;
};

template <typename Value>
void Array(std::ostringstream& out, const char* type, const std::string& name,
           const std::vector<Value>& values) {
  out << "constexpr " << type << ' ' << name << "[] = {";
  for (size_t i = 0; i < values.size(); ++i) {
    out << (i % 16 == 0 ? "\n   " : "") << ' ' << static_cast<int>(values[i]) << ',';
  }
  out << "\n};\n";
}

void Tables(std::ostringstream& out, const std::string& name, const Code& code) {
  out << "constexpr CodeRow " << name << "Rows[] = {\n";
  for (size_t i = 0; i < code.Last.size(); ++i) {
    int length = code.Shortest + static_cast<int>(i);
    out << "    {" << code.Last[i] << ", " << code.Base[i] << ", " << length << "},\n";
  }
  out << "};\n";
  Array(out, "uint8_t", name + "Order", code.Symbols);
}

std::string Fragment(size_t lineCount, const std::vector<uint8_t>& widths, const Code& symbols,
                     const Code& classes, const BitWriter& image) {
  std::ostringstream out;
  out << "// Written by tools/pack_help_text.cpp from src/console/help_lines.h; do not edit.\n"
      << "constexpr uint16_t PackedHelpLines = " << lineCount << ";\n";
  Array(out, "uint8_t", "FilledWidths", widths);
  Tables(out, "Symbol", symbols);
  Tables(out, "Class", classes);
  // Words, each of 16 bits of the stream from its high bit down.
  std::vector<uint16_t> words;
  for (size_t i = 0; i < image.Bytes.size(); i += 2) {
    words.push_back(static_cast<uint16_t>(image.Bytes[i] << 8 | image.Bytes[i + 1]));
  }
  Array(out, "uint16_t", "PackedHelp", words);
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: pack_help_text OUTPUT\n");
    return 2;
  }
  std::vector<Line> lines;
  std::vector<uint8_t> widths;
  if (!ReadLines(lines, widths)) {
    return 1;
  }
  Lengths symbolBits;
  Lengths classBits;
  Parse parse;
  // Each pass parses with the lengths of the one before; the smallest
  // image and tables found are kept.
  uint64_t smallest = UINT64_MAX;
  Lengths triedSymbols;
  Lengths triedClasses;
  for (int pass = 0; pass < Passes; ++pass) {
    Parse tried = ParseText(lines, triedSymbols, triedClasses);
    Lengths nextSymbols = CodeLengths(tried.Symbols);
    Lengths nextClasses = CodeLengths(tried.Classes);
    uint64_t size = PackedBits(tried, nextSymbols, nextClasses);
    if (size < smallest) {
      smallest = size;
      parse = tried;
      symbolBits = nextSymbols;
      classBits = nextClasses;
    }
    if (nextSymbols == triedSymbols && nextClasses == triedClasses) {
      break;
    }
    triedSymbols = nextSymbols;
    triedClasses = nextClasses;
  }
  Code symbols;
  Code classes;
  if (!MakeCode(symbolBits, symbols) || !MakeCode(classBits, classes)) {
    return 1;
  }
  BitWriter image;
  for (const Step& step : parse.Steps) {
    image.Put(symbols, step.Symbol);
    if (step.Symbol >= CopyMark) {
      image.Put(classes, step.Class);
      if (step.Class != RepeatedDistance) {
        image.Put(step.Distance, ExtraBits(step.Class));
      }
    }
  }
  // The reader takes the word of its next bit and the one after it.
  image.Bytes.resize(static_cast<size_t>((image.Used + 31) / 16) * 2, 0);
  if (image.Used > UINT16_MAX) {
    Fail("more bits than a 16-bit position counts");
    return 1;
  }
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out << Fragment(lines.size(), widths, symbols, classes, image);
  out.close();
  if (!out) {
    Fail(std::string("cannot write ") + argv[1]);
    return 1;
  }
  return 0;
}
