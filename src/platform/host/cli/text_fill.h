// Words filled into lines of a width, as --help and the --matrix blocks show them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The text's words, filled into lines of `width` columns, each after `indent`
// blanks; the first line goes on at `column`, after what the caller wrote.
// Ends with a line end.
void FillText(std::string& out, std::string_view text, size_t indent, size_t column, size_t width);
