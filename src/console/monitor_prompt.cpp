// The +P question: which monitor hangs on the CGA.
#include "console/monitor_prompt.h"

#include "console/text_file.h"
#include "hal/console_services.h"

char AskCgaMonitor() {
  StdOutput.WriteLine();
  StdOutput.WriteLine("      (M)ULTI COLOR MONITOR");
  StdOutput.WriteLine("      (S)INGLE COLOR MONITOR");
  StdOutput.WriteLine();
  StdOutput.Write("WHICH TYPE OF MONITOR DO YOU HAVE? >");
  StdOutput.Flush();
  char answer;
  do {
    answer = UpperCaseChar(static_cast<char>(ConsoleServices::ReadKey()));
  } while (answer != 'M' && answer != 'S');
  StdOutput.WriteLine(TextView(&answer, 1));
  StdOutput.WriteLine();
  return answer;
}
