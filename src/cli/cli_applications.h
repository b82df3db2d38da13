#pragma once

#include "award/pending_slots.h"
#include "cli_command.h"
#include "startup/program_start.h"

namespace quillmark::cli {

/// The slots pending in the program folder's recorded applications, by the references' granted
/// credits; every damaged line of the applications file is reported on standard error as a
/// warning. Throws FileError when the file cannot be read.
PendingSlots ReadPendingSlotsReporting(const CliContext& context,
                                       const CheckReferences& references);

/// After an import of granted credits: for each recorded application sent before today, the
/// QSOs credited and not credited yet, one line each (nothing without such applications).
void ReportApplicationsBefore(const CliContext& context, const ProgramStart& start,
                              const GrantedCredits& granted);

}  // namespace quillmark::cli
