#pragma once

#include "award/pending_slots.h"
#include "cli_command.h"

namespace quillmark::cli {

/// The slots pending in the program folder's recorded applications, by the references' granted
/// credits; every damaged line of the applications file is reported on standard error as a
/// warning. Throws FileError when the file cannot be read.
PendingSlots ReadPendingSlotsReporting(const CliContext& context,
                                       const CheckReferences& references);

}  // namespace quillmark::cli
