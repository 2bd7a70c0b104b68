// The program's flow: start-up probes, options, then the help screen, the
// EDEBUG level or the detection, the publication, and the exit code.
#include "hal/program.h"

#include "base/option_set.h"
#include "classify/classify.h"
#include "classify/detection_texts.h"
#include "console/help_screen.h"
#include "console/monitor_prompt.h"
#include "console/text_file.h"
#include "driver/options.h"
#include "driver/publication.h"
#include "driver/start_up.h"
#include "hal/process_services.h"
#include "probe/display_probe.h"
#include "probe/probe_startup.h"
#include "probe/probe_state.h"
#include "probe/system_probe.h"

namespace {

constexpr ArgumentSource ProcessArguments = {&ProcessServices::ArgumentCount,
                                             &ProcessServices::Argument};

// The run's result texts, empty at the start as static storage is. Not on
// the stack: the DOS program addresses a static directly, and a stack slot
// this far from the frame's base costs four bytes of offset and a prefix.
constinit DetectionTexts Texts = {};
// The run's errorlevel, static for the same reason: the steps change it
// through a reference, which keeps a local in a stack slot.
constinit uint16_t Errorlevel = 0;

uint8_t MainProgram() {
  StdOutput.Open();
  CrtOut.Open();
  Options.NoPause = NoPauseRequested(ProcessArguments) ? 1 : 0;
  ParseOptions(Options, ProcessArguments);

  uint8_t exitCode = 0;
  if (HelpRequested(ProcessArguments) || Options.NoPause != 0) {
    ShowHelp(Options.NoPause != 0);
    Errorlevel = 0;
  } else if (!CheckVariableName()) {
    exitCode = InvalidNameExitCode;
  } else {
    if (Options.ErrorlevelDebug != 0) {
      ReadEdebugLevel(Options.CommandText, Errorlevel);
    } else {
      ProbeSystemFacts();
      ClassifyDisplay(ProbeState, Options, Texts, Errorlevel, AskCgaMonitor);
    }
    PublishResults(Texts, Errorlevel);
  }

  return Options.ErrorlevelMode != 0 ? static_cast<uint8_t>(Errorlevel) : exitCode;
}

}  // namespace

void RunStartUpProbes() {
  ProbeUnitStartUp();
  ProbeDisplay();
}

void RunZembrix() {
  RunStartUpProbes();
  EndProgram(MainProgram());
}
