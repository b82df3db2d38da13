#pragma once

#include <filesystem>
#include <optional>

#include "award/pending_slots.h"
#include "core/clock.h"
#include "core/qso_groups.h"
#include "entities/entity_table.h"

class Desktop;
class QWidget;

/// What the application commands read of the main window.
struct ApplicationsCommandContext {
    QWidget* parent;
    Desktop& desktop;
    const std::filesystem::path& programFolder;
    const quillmark::QsoGroups& groups;
    const quillmark::EntityTable& entities;
    const quillmark::CountryList& countries;
    quillmark::Clock clock;
};

/// The slots pending in the program folder's recorded applications, by the granted credits.
/// Damaged lines of the applications file are named in one warning box; a file that cannot be
/// read is shown in the error box and gives nothing.
std::optional<quillmark::PendingSlots> LoadPendingSlots(const ApplicationsCommandContext& context,
                                                        const quillmark::GrantedCredits& granted);

/// "Record this application as sent...": asks the date (today preset) and a short name, then
/// records every line of both lists as the next application and says so. True when one was
/// recorded.
bool RecordApplicationCommand(const ApplicationsCommandContext& context);

/// "Remove a recorded application...": asks its number (the newest preset), then removes it
/// only when the user answers Yes to a question that names it (No is the default). True when
/// one was removed.
bool RemoveApplicationCommand(const ApplicationsCommandContext& context);

/// "Mark an application as answered...": asks its number (the newest preset). An open one is
/// marked answered, once the user gave the date of the answer (today preset) and said Yes to a
/// question that counts its QSOs credited and refused by the granted credits (No is the
/// default); an answered one is opened again when the user says Yes. True when one changed.
bool AnswerApplicationCommand(const ApplicationsCommandContext& context);

/// "Applications and granted credits": every recorded application's QSOs credited and not
/// credited yet, in the reconcile window.
void ReconcileApplicationsCommand(const ApplicationsCommandContext& context);

/// After granted credits were imported: the applications sent before today, in the reconcile
/// window; nothing when none was.
void ReconcileAfterImportCommand(const ApplicationsCommandContext& context);
