#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "core/calendar_date.h"
#include "core/qso_group.h"
#include "entities/entity_table.h"

namespace quillmark {

/// The sheets as an ADIF file, and the rows written otherwise than the lists hold them.
struct SheetAdif {
    std::string text;
    size_t rows = 0;
    /// Rows (numbered from 1) whose CALL or COUNTRY held a "<", left out of the file: the
    /// import finds a field where its tag text first occurs, so it would read that text as one.
    std::vector<size_t> tagTextRows;
};

/// One record per row in sheet order: QSO_DATE (the year widened against `today` by FullYearOf),
/// BAND, MODE (PHONE as SSB, a satellite row SAT with PROP_MODE SAT), DXCC (only when the entity's
/// code gives back the same name, a deleted entity's too: never for "?????" or a typed name), then
/// CALL and COUNTRY, so no text of theirs comes before a field the import looks for, and the row
/// number in kRowField. A row of the multiple-QSO list carries kListField and its card
/// (MultipleListCards) in kCardField (adif/own_sheets_file.h).
SheetAdif SheetAdifOf(const QsoGroup& single, const QsoGroup& multiple, const EntityTable& entities,
                      const CalendarDate& today);

/// What the file leaves out, for the report after writing it; empty when nothing.
std::string SheetAdifNote(const SheetAdif& adif);

/// Writes the text to `path` whole or not at all; a failure throws FileError.
void WriteSheetAdifFile(const std::filesystem::path& path, const SheetAdif& adif);

}  // namespace quillmark
