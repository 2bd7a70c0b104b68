// The usage and reference text. The rows below are the text as it is shown;
// the program holds it packed, because the padded text would take twice the
// room and the DOS program shares one 64 KiB segment with a 32000-byte stack.
#include "console/help_text.h"

// Never defined and not constexpr: reaching it while packing stops the build.
void HelpLineTooWideOrHoldsControlCharacter();

namespace {

struct HelpRow {
  uint8_t FillTo;  // trailing spaces up to this width
  TextView Text;
};

constexpr uint8_t ProseWidth = 65;
constexpr uint8_t FormatWidth = 66;
constexpr uint16_t WidestLine = 80;

constexpr HelpRow Prose(TextView text) {
  return {ProseWidth, text};
}
constexpr HelpRow Format(TextView text) {
  return {FormatWidth, text};
}
constexpr HelpRow Line(TextView text) {
  return {0, text};
}
constexpr HelpRow Blank = {0, TextView()};

constexpr HelpRow HelpLines[] = {
    // Banner.
    Blank,
    Line("                     ZEMBRIX  Ver. 1.8"),
    Blank,
    Blank,
    Blank,
    Blank,
    Blank,

    // What the program does, and how batch files use it.
    Prose("This program can either create and assign a string to DOS"),
    Prose("environment variables, or set a DOS errorlevel, describing the"),
    Prose("video adapter, the row and column mode, the system, the CPU, the"),
    Prose("DOS version, the keyboard type and the environment space.  To"),
    Prose("create a variable for the video adapter you must give its name on"),
    Prose("the command line.  Include the word \"DEBUG\" to have the resulting"),
    Prose("statistics shown when the program ends.  If you would rather have"),
    Prose("a DOS errorlevel set than DOS variables created for the chosen"),
    Prose("detection, you must include the parameter, \"+E\"."),
    Blank,
    Prose("A DOS variable can later be checked (or deleted) when using"),
    Prose("batch files.  For instance, if you named the video-adapter"),
    Prose("variable VIDEO and this program was run on a machine with a CGA"),
    Prose("adapter and a color monitor, the string \"CGACOLOR\" would be"),
    Prose("assigned to VIDEO.  The variable stays in the master environment"),
    Prose("after the program ends, so the batch file that ran this program,"),
    Prose("or any batch file run later, could test it by including the"),
    Prose("following in a batch file:"),
    Blank,
    Prose("IF %VIDEO% == CGACOLOR ECHO THIS SYSTEM IS USING CGA GRAPHICS"),
    Blank,
    Prose("If, instead, you chose to use an errorlevel, you could have the"),
    Prose("same result with the following line, as long as this program was"),
    Prose("run with \"+E\" on the line prior to it:"),
    Blank,
    Prose("IF ERRORLEVEL 3 ECHO THIS SYSTEM IS USING CGA GRAPHICS"),
    Blank,
    Prose("Of course you will probably want to do more than echo a message."),
    Prose("A batch file can choose which version of a program to start, set"),
    Prose("up a program for the display it will find, or warn the user when"),
    Prose("the machine lacks what a program needs.  More examples, and the"),
    Prose("details of every option, are given in the file ZEMBRIxx.DOC."),
    Blank,
    Prose("NOTE:  There are some special restrictions when using the"),
    Prose("errorlevel option, so please be sure to read ZEMBRIxx.DOC"),
    Prose("about this."),
    Blank,
    Blank,

    // The command formats.
    Format("Format:  (Using DOS variables)"),
    Format(""),
    Format("         ZEMBRIX [Variable name] [-V] [-RC] [+RC] [+S] [+P] [+SYS]"),
    Format("                 [+CPU] [+VER] [+SV] [+KBD] [+ENV] [+TENV] [DEBUG]"),
    Format(""),
    Format(""),
    Format("Format:  (Using errorlevels)"),
    Format(""),
    Format("         ZEMBRIX [+E] [-V] [-RC] [+RC] [+P] [DEBUG]"),
    Format(""),
    Format("     OR  ZEMBRIX [+E] [+SYS] [+CPU] [DEBUG]"),
    Format(""),
    Format("     OR  ZEMBRIX [+E] [+VER] [DEBUG]"),
    Format(""),
    Format("     OR  ZEMBRIX [+E] [+ENV] [DEBUG]"),
    Format(""),
    Format("     OR  ZEMBRIX [+E] [+KBD] [DEBUG]"),
    Format(""),
    Format("     OR  ZEMBRIX [+E] [+TENV] [DEBUG]"),
    Format(""),
    Format(""),
    Format("Format:  (For printout of this document)"),
    Format(""),
    Format("         ZEMBRIX NP > PRN"),
    Format("         (Prints with no pause)"),
    Blank,
    Blank,
    Blank,

    // The options.
    Prose("  Variable name :  The name given to the DOS variable that will"),
    Prose("                   hold the video-adapter type, unless -V is"),
    Prose("                   given.  The row and column variables, ROW and"),
    Prose("                   COL, are created with it, unless -RC is"),
    Prose("                   given."),
    Prose(""),
    Prose("   -V :  Do not use video-adapter detection.  The default is to"),
    Prose("         use it.  Row and column detection is then left out"),
    Prose("         too, unless +RC is given."),
    Prose(""),
    Prose("  -RC :  Do not use row and column detection.  This can be used"),
    Prose("         with video-adapter detection, which then gives the"),
    Prose("         video-adapter type alone."),
    Prose(""),
    Prose("  +RC :  Use row and column detection.  This can be used"),
    Prose("         without video-adapter detection (with -V), to learn"),
    Prose("         only the rows and columns of the text screen."),
    Prose(""),
    Prose("   +E :  Set a DOS errorlevel instead of creating DOS"),
    Prose("         variables.  Only some detections can be combined in"),
    Prose("         one errorlevel: see the formats above and the charts"),
    Prose("         below."),
    Prose(""),
    Prose("   +S :  Put a shorter description into the video-adapter"),
    Prose("         variable, as shown in the \"with +S\" column of the"),
    Prose("         chart below."),
    Prose(""),
    Prose("   +P :  Prompt for the kind of monitor when a CGA adapter is"),
    Prose("         detected: a multi-color or a single-color monitor."),
    Prose("         The CGA cannot tell them apart by itself, so the"),
    Prose("         answer is read from the keyboard."),
    Prose(""),
    Prose(" +SYS :  Use system detection, which tells the model of the"),
    Prose("         computer by its BIOS model bytes.  Without +E, a DOS"),
    Prose("         variable named SYS is created to hold the system"),
    Prose("         type."),
    Prose(""),
    Prose(" +CPU :  Use CPU detection, which tells the class of the"),
    Prose("         processor: 8088/8086, 80186, 80286 or 80386."),
    Prose("         Without +E, a DOS variable named CPU is created to"),
    Prose("         hold the CPU type."),
    Prose(""),
    Prose(" +VER :  Use DOS-version detection.  Without +E, a DOS"),
    Prose("         variable named _DOSVER is created to hold the DOS"),
    Prose("         version as major.minor, for instance 3.30; with +SV"),
    Prose("         it is named VER instead."),
    Prose(""),
    Prose("  +SV :  Use a shorter DOS variable for the DOS version,"),
    Prose("         called VER instead of _DOSVER.  It is used together"),
    Prose("         with +VER."),
    Prose(""),
    Prose(" +KBD :  Use keyboard detection, which tells the style of the"),
    Prose("         keyboard: PC/XT 83/84-key, AT or Enhanced style."),
    Prose("         Without +E, a DOS variable named KBD is created to"),
    Prose("         hold the keyboard type."),
    Prose(""),
    Prose(" +ENV :  Give the free environment space, in bytes.  Without"),
    Prose("         +E, a DOS variable named ENV is created to hold the"),
    Prose("         number of bytes free."),
    Prose(""),
    Prose("+TENV :  Give the total environment space, in bytes.  Without"),
    Prose("         +E, a DOS variable named TENV is created to hold the"),
    Prose("         total number of bytes."),
    Blank,
    Blank,
    Blank,
    Blank,

    // The charts of values.
    Prose("The different values that can be given to the DOS variables"),
    Prose("or to DOS's errorlevel are as follows:"),
    Blank,
    Line("  Video-adapter variable   | ERRORLEVEL"),
    Line("   normal    |   with +S   |"),
    Line("------------- ------------   ----------"),
    Line("\"NODISPLAY\"      \"NONE\"           1      For No display"),
    Line("\"MDAMONO\"        \"MDA\"            2      For MDA with 5151 monochrome display"),
    Line("\"CGACOLOR\"       \"CGA\"            3      For CGA with 5153/4 color display"),
    Line("\"CGABW\"          \"CGAB\"          26      For CGA with single-color display"),
    Line("\"DCC3\"           \"3\"              4      For reserved"),
    Line("\"EGACOLOR\"       \"EGAC\"           5      For EGA with 5153/4 color"),
    Line("\"EGAMONO\"        \"EGAM\"           6      For EGA with 5151 monochrome"),
    Line("\"PGCCOLOR\"       \"PGCC\"           7      For PGC with 5175 color"),
    Line("\"VGAMONO\"        \"VGAM\"           8      For VGA with analog monochrome"),
    Line("\"VGACOLOR\"       \"VGAC\"           9      For VGA with analog color"),
    Line("\"DCC9-DCC10\"     \"9-10\"          10      For reserved"),
    Line("\"MCGAMONO\"       \"MCGM\"          11      For MCGA with analog monochrome"),
    Line("\"MCGACOLOR\"      \"MCGC\"          12      For MCGA with analog color"),
    Line("\"NA\"             \"NA\"            13      For reserved"),
    Line("\"5151-5272\"      \"5151\"          14      For 5151 or 5272 with 3270 terminal"),
    Line("                                         For 5151 or 5272 plus XGA"),
    Line("                                             graphics with 3270 terminal"),
    Line("\"3295\"           \"3295\"          15      For 3295 with 3270 terminal"),
    Line("\"5279\"           \"5279\"          16      For 3270 PC G"),
    Line("\"5379-C01\"       \"379C\"          17      For 3270 PC GX"),
    Line("\"5379-M01\"       \"379M\"          18      For 3270 PC GX"),
    Line("\"LCD\"            \"LCD\"           19      For laptop with plain vanilla LCD"),
    Line("\"CGA-LCD\"        \"CGAL\"          20      For laptop with CGA capabilty"),
    Line("\"MONO-LCD\"       \"MONL\"          21      For laptop with monochrome capability"),
    Line("\"HGCMONO\"        \"HGCM\"          22      For Hercules plain vanilla"),
    Line("\"HGCPLUS\"        \"HGCP\"          23      For Hercules Plus"),
    Line("\"HERCINCOLOR\"    \"HGCC\"          24      For Hercules InColor"),
    Line("\"UNKNOWN\"        \"UNKN\"          25      For unknown"),
    Line("                                         Not a 3270 PC"),
    Blank,
    Line("NOTE: This will also consider the PS/2 DCC function if applicable."),
    Blank,
    Blank,
    Line("    Row&Col Variables      | ERRORLEVEL"),
    Line("--------------------------   ----------"),
    Line("\"25\" & \"80\"                      +0      For 25 rows and 80 columns"),
    Line("\"25\" & \"40\"                     +30      For 25 rows and 40 columns"),
    Line("Any other combination           +60      For other row/col. combos"),
    Blank,
    Line("NOTE: Errorlevels for the following cannot be tested"),
    Line("simultaneously with errorlevels from video-adapter detection"),
    Line("and row/col detection.  Refer to ZEMBRIxx.DOC for solutions."),
    Blank,
    Blank,
    Line("     System Variable       | ERRORLEVEL"),
    Line("--------------------------   ----------"),
    Line("\"PC\"                              1      For plain PC style"),
    Line("\"XT\"                              2      For plain XT style"),
    Line("\"PC-JR\"                           3      For PC jr. style"),
    Line("\"AT-6M-84\"                        4      For AT 6-mz. 1984 style"),
    Line("\"AT-6M-85\"                        5      For AT 6-mz. 1985 style"),
    Line("\"AT-8M+\"                          6      For AT style at 8 or more mz."),
    Line("\"XT-286\"                          7      For XT style with 80286, and"),
    Line("                                             Compaq 386SX style"),
    Line("\"PS2-M50\"                         8"),
    Line("\"PS2-M60\"                         9"),
    Line("\"XT-256-640\"                     10      For XT with 256k-640K capacity"),
    Line("\"PS2-M30\"                        11"),
    Line("\"PS2-M25\"                        12"),
    Line("\"PC-CONV\"                        13      For PC Convertible"),
    Line("\"PS2-M70-16M\"                    14"),
    Line("\"PS2-M80-16M\"                    15"),
    Line("\"PS2-M80-20M\"                    16"),
    Line("\"nnn\" or \"nnn-nnn\"               17      For unknown, giving only the"),
    Line("                                             number(s) found in the machine"),
    Blank,
    Blank,
    Line("     CPU Variable          | ERRORLEVEL"),
    Line("--------------------------   ----------"),
    Line("\"8088_86\"                        +0      For 8088 or 8086"),
    Line("\"80186\"                         +30      For 80186"),
    Line("\"80286\"                         +60      For 80286"),
    Line("\"80386\"                         +90      For 80386 or later"),
    Line("\"nnn\"                          +120      For an unknown processor class"),
    Blank,
    Blank,
    Line("   DOS-Version Variable     | ERRORLEVEL"),
    Line("--------------------------   ----------"),
    Line("\"1.x\"                            1x      For DOS 1.x"),
    Line("\"2.x\"                            2x      For DOS 2.x"),
    Line("\"3.x\"                            3x      For DOS 3.x (3.30 gives 33)"),
    Line("\"4.x\"                            4x      For DOS 4.x"),
    Blank,
    Line("NOTE: Errorlevels for the DOS version cannot be tested"),
    Line("simultaneously with errorlevels from any other detection."),
    Blank,
    Blank,
    Line("  Keyboard Type Variable    | ERRORLEVEL"),
    Line("--------------------------   ----------"),
    Line("\"83\"                              1      For PC/XT 83/84 key keyboard"),
    Line("\"AT\"                              2      For AT style keyboard"),
    Line("\"ENH\"                             3      For Enhanced style keyboard"),
    Blank,
    Line("NOTE: Errorlevels for the keyboard type cannot be tested"),
    Line("simultaneously with errorlevels from any other detection."),
    Blank,
    Blank,
    Line("           Free"),
    Line("Environment-Space Variable | ERRORLEVEL"),
    Line("--------------------------   ----------"),
    Line("\"nnn\"                           nnn      For the number of bytes free"),
    Line("                                             in DOS environment space"),
    Blank,
    Line("NOTE: Errorlevels for the free environment space cannot be"),
    Line("tested simultaneously with errorlevels from any other"),
    Line("detection."),
    Blank,
    Blank,
    Line("          Total"),
    Line("Environment-Space Variable | ERRORLEVEL"),
    Line("--------------------------   ----------"),
    Line("\"nnn\"                           nnn      For the number of total bytes"),
    Line("                                             in DOS environment space"),
    Blank,
    Line("NOTE: Errorlevels for the total environment space cannot be"),
    Line("tested simultaneously with errorlevels from any other"),
    Line("detection."),

    // The disclaimer.
    Blank,
    Blank,
    Blank,
    Blank,
    Prose("DISCLAIMER:  I make no guarantees, nor am I liable for any"),
    Prose("             damage to or loss of software or hardware."),
};

// The packed image: a run of 2 to 31 spaces is one byte holding its length,
// and every line ends with a 0 byte.
constexpr char LineEnd = 0;
constexpr uint8_t LongestRun = 31;

consteval uint16_t Pack(char* out) {
  uint16_t size = 0;
  auto put = [&](char byte) {
    if (out != nullptr) {
      out[size] = byte;
    }
    ++size;
  };
  for (const HelpRow& row : HelpLines) {
    uint16_t width = row.Text.Length > row.FillTo ? row.Text.Length : row.FillTo;
    if (width > WidestLine) {
      HelpLineTooWideOrHoldsControlCharacter();
    }
    uint16_t at = 0;
    while (at < width) {
      char c = at < row.Text.Length ? row.Text.Data[at] : ' ';
      if (static_cast<uint8_t>(c) < ' ') {
        HelpLineTooWideOrHoldsControlCharacter();
      }
      uint16_t run = 0;
      while (at + run < width && run < LongestRun &&
             (at + run >= row.Text.Length || row.Text.Data[at + run] == ' ')) {
        ++run;
      }
      if (run >= 2) {
        put(static_cast<char>(run));
        at = static_cast<uint16_t>(at + run);
      } else {
        put(c);
        ++at;
      }
    }
    put(LineEnd);
  }
  return size;
}

constexpr uint16_t ImageSize = Pack(nullptr);

struct HelpImage {
  char Bytes[ImageSize];
};

consteval HelpImage BuildImage() {
  HelpImage image = {};
  Pack(image.Bytes);
  return image;
}

constexpr HelpImage Image = BuildImage();

}  // namespace

constexpr uint16_t HelpLineTotal = sizeof(HelpLines) / sizeof(HelpLines[0]);

void NextHelpLine(uint16_t& position, LineText& line) {
  line.Clear();
  for (char c = Image.Bytes[position++]; c != LineEnd; c = Image.Bytes[position++]) {
    if (static_cast<uint8_t>(c) < ' ') {
      for (uint8_t i = 0; i < static_cast<uint8_t>(c); ++i) {
        line.Append(' ');
      }
    } else {
      line.Append(c);
    }
  }
}
