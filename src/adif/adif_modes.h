#pragma once

#include <string_view>

namespace quillmark {

/// Whether a text, blanks aside and in any letter case, is a name of ADIF's Mode enumeration
/// (import-only names included) or one of SSB's submodes USB and LSB, which logs write as modes.
bool IsAdifModeName(std::string_view text);

}  // namespace quillmark
