#pragma once

#include "award/granted_credits.h"
#include "cli_command.h"
#include "job/job.h"

namespace quillmark::cli {

/// After an import of granted credits: for each recorded application sent before today, the
/// QSOs credited and not credited yet, one line each (nothing without such applications).
void ReportApplicationsBefore(const CliContext& context, const Job& job,
                              const GrantedCredits& granted);

}  // namespace quillmark::cli
