#pragma once

#include <filesystem>
#include <string>

#include "entities/entity_table.h"
#include "sheets/sheet_rows.h"

namespace quillmark {

/// The sheets as an ADIF file, one record per row in sheet order: CALL, QSO_DATE (the year
/// widened against `today` by FullYearOf), BAND, MODE (PHONE as SSB; a satellite row has PROP_MODE
/// SAT and no MODE), DXCC (only when the entity's code gives back the same name, so never for
/// "?????" or a typed name), COUNTRY and the row number in APP_QUILLMARK_ROW.
std::string SheetAdifText(const SheetRowList& rows, const EntityTable& entities,
                          const CalendarDate& today);

/// Writes SheetAdifText to `path` whole or not at all; a failure throws FileError.
void WriteSheetAdifFile(const std::filesystem::path& path, const SheetRowList& rows,
                        const EntityTable& entities, const CalendarDate& today);

}  // namespace quillmark
