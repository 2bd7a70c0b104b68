// The nine result texts of one run, in publication order.
#pragma once

#include "base/bounded_string.h"

struct DetectionTexts {
  ResultText VideoText;
  ResultText RowText;
  ResultText ColText;
  ResultText SysText;
  ResultText CpuText;
  ResultText VerText;
  ResultText KbdText;
  ResultText EnvFreeText;
  ResultText EnvTotalText;
};
