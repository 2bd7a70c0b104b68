// The +P question: which monitor hangs on the CGA.
#include "console/monitor_prompt.h"

#include "console/text_file.h"
#include "hal/cold_code.h"
#include "hal/console_services.h"

COLD_CODE char AskCgaMonitor() {
  // The lines as one text; the cursor waits right after the ">".
  StdOutput.Write(
      "\r\n"
      "      (M)ULTI COLOR MONITOR\r\n"
      "      (S)INGLE COLOR MONITOR\r\n"
      "\r\n"
      "WHICH TYPE OF MONITOR DO YOU HAVE? >");
  StdOutput.Flush();
  char answer;
  do {
    answer = UpperCaseChar(static_cast<char>(ConsoleServices::ReadKey()));
  } while (answer != 'M' && answer != 'S');
  StdOutput.WriteLine(TextView(&answer, 1));
  StdOutput.WriteLine();
  return answer;
}
