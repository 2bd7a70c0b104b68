// Upper case the way DOS names are compared: ASCII letters only.
#pragma once

#include "base/bounded_string.h"

// Only a to z change; accented letters and every other byte stay.
LongText UpperCase(TextView text);
