#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace quillmark {

/// One data field read by ADIF's own rule: "<NAME:LENGTH>" or "<NAME:LENGTH:TYPE>" followed by
/// LENGTH characters of value. The name may be in any letter case; LENGTH is a whole decimal
/// number of any size.
struct AdifField {
    std::string_view name;   // as written
    std::string_view value;  // exactly LENGTH characters, or as many as the text still holds
    size_t length = 0;       // the length the tag gives
    bool typed = false;      // the tag carries a data-type indicator
    size_t end = 0;          // the position just past the value
};

/// The data field whose tag opens with the "<" at `open`, or nothing when no well-formed data
/// tag starts there (no name, no length, a length that is not a number, no ">", or a "<"
/// before the ">").
std::optional<AdifField> AdifFieldAt(std::string_view text, size_t open);

/// Walks the fields of one record text in order. A "<" that does not open a well-formed data
/// tag (no length, a length that is not a number, no ">") is passed over, so "<EOR>" and stray
/// text never stop the walk. A value is skipped whole, so a "<" inside it opens nothing.
class AdifFieldCursor {
  public:
    explicit AdifFieldCursor(std::string_view text) : text_(text) {}

    /// The next field, or nothing at the end of the text.
    std::optional<AdifField> Next();

  private:
    std::string_view text_;
    size_t at_ = 0;
};

/// Whether a field name equals a name given in upper case, compared without regard to case.
bool IsAdifName(std::string_view name, std::string_view upperName);

/// The value of the first field with that name (given in upper case), or nothing.
std::optional<std::string_view> FindAdifField(std::string_view recordText,
                                              std::string_view upperName);

}  // namespace quillmark
