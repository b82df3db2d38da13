#pragma once

#include <string_view>

namespace quillmark {

// The sheets Quillmark writes as ADIF carry fields of its own, so that its import can put each
// QSO back in the list it came from. Only a file whose header names Quillmark as its program
// is read for them: another program's APP_ fields mean what that program means.

inline constexpr std::string_view kOwnProgramId = "Quillmark";
/// The sheet row number; the list of a multiple-QSO row; the card of a multiple-QSO row.
inline constexpr std::string_view kRowField = "APP_QUILLMARK_ROW";
inline constexpr std::string_view kListField = "APP_QUILLMARK_LIST";
inline constexpr std::string_view kMultipleListValue = "multiple";
inline constexpr std::string_view kCardField = "APP_QUILLMARK_CARD";

/// Whether an ADIF header names Quillmark in PROGRAMID (any letter case).
bool IsOwnSheetsHeader(std::string_view header);

/// Whether a record of such a file belongs to the multiple-QSO list.
bool IsMultipleListRecord(std::string_view recordText);

}  // namespace quillmark
