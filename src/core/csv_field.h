#pragma once

#include <string>

namespace quillmark {

/// A field of a comma-separated line: quoted when it holds a comma, a quote or a line break,
/// and, when it starts with =, +, -, @, tab or CR, quoted after an apostrophe so that no
/// spreadsheet takes it for a formula.
std::string CsvField(const std::string& text);

}  // namespace quillmark
