// A run of the core on a simulated PC, or ZEMBRIX.COM's refusal before the 80386.
#include "platform/host/cli/host_run.h"

#include <cstdlib>
#include <string>

#include "hal/console_services.h"
#include "hal/process_services.h"
#include "hal/program.h"
#include "hal/start_up_texts.h"
#include "platform/host/cli/process_host.h"

[[noreturn]] void RunOn(std::unique_ptr<SimulatedPc> pc, const CommandTail& tail,
                        bool classifyAnyCpu) {
  bool oldProcessor = pc->Kind() < CpuKind::I80386;
  InstallPc(std::move(pc));
  if (oldProcessor && !classifyAnyCpu) {
    // Its start-up refuses before anything else has run, straight on the
    // screen, and exits with 0.
    const std::string line = OLD_PROCESSOR_MESSAGE "\r\n";
    if (ConsoleServices::OpenOutput(OutputStream::Crt)) {
      ConsoleServices::WriteOutput(OutputStream::Crt, line.data(),
                                   static_cast<uint16_t>(line.size()));
      ConsoleServices::CloseOutput(OutputStream::Crt);
    }
    ProcessServices::Exit(0);
  }
  SetCommandTail(tail);
  RunZembrix();
}
