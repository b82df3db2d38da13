#pragma once

namespace quillmark {

/// The warnings of the sheet outputs when both groups are empty.
inline constexpr const char* kNoDataForWordText = "No data to send to the MS Word !";
inline constexpr const char* kNoDataForNotepadText = "No data to send to the Notepad !";

}  // namespace quillmark
