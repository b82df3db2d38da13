#pragma once

#include "ui_services.h"

/// "Record this application as sent...": asks the date (today preset) and a short name, then
/// records every line of both lists as the next application and says so.
void RecordApplicationCommand(const UiServices& context);

/// "Remove a recorded application...": asks its number (the newest preset), then removes it
/// only when the user answers Yes to a question that names it (No is the default).
void RemoveApplicationCommand(const UiServices& context);

/// "Mark an application as answered...": asks its number (the newest preset). An open one is
/// marked answered, once the user gave the date of the answer (today preset) and said Yes to a
/// question that counts its QSOs credited and refused by the granted credits (No is the
/// default); an answered one is opened again when the user says Yes.
void AnswerApplicationCommand(const UiServices& context);

/// "Applications and granted credits": every recorded application's QSOs credited and not
/// credited yet, in the reconcile window.
void ReconcileApplicationsCommand(const UiServices& context);

/// After granted credits were imported: the applications sent before today, in the reconcile
/// window; nothing when none was.
void ReconcileAfterImportCommand(const UiServices& context);
