/*
 * Upper-cases a to z in a copy cut at 255 characters.
 */
#include "base/upper_case.h"

LongText UpperCase(TextView text) {
  LongText result;
  result.Assign(text);
  for (uint16_t i = 0; i < result.Length(); ++i) {
    result.SetChar(i, UpperCaseChar(result[i]));
  }
  return result;
}
