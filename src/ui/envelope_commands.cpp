#include "envelope_commands.h"

#include <QStringList>

#include "award/envelope_plan.h"
#include "core/errors.h"
#include "desktop.h"
#include "group_document.h"
#include "sheets/sheet_adif.h"
#include "storage/set_aside_commands.h"
#include "ui_text.h"

namespace {

QString SetAsideFileName() {
    return FromPath(quillmark::SetAsideFilePath({}).filename());
}

// The plan's counts and the question, over every line it would set aside.
Question PlanQuestion(const quillmark::EnvelopePlan& plan) {
    QStringList lines = FromSystemText(quillmark::EnvelopePlanText(plan)).split('\n');
    lines.removeAll(QString());
    // The counts, the pending slots of each application and the line that heads the list.
    const qsizetype summaryLines =
        5 + static_cast<qsizetype>(plan.pendingSlotsByApplication.size());
    QStringList summary = lines.mid(0, summaryLines);
    summary << QString() << "Set these QSOs aside in " + SetAsideFileName() + "?";
    return {.caption = "Confirmation",
            .text = summary.join('\n'),
            .icon = MessageIcon::Warning,
            .listing = lines.mid(summaryLines),
            .listingName = "QSOs to set aside"};
}

}  // namespace

void KeepOnlyNewCreditsCommand(const UiServices& context) {
    std::optional<quillmark::GrantedCredits> granted = context.LoadGrantedCredits();
    if (!granted) {
        return;
    }
    const std::optional<quillmark::PendingSlots> pending = context.LoadPendingSlots(*granted);
    if (!pending) {
        return;
    }
    const quillmark::EnvelopePlan plan =
        quillmark::PlanEnvelope(context.job.groups, context.job.References(&*granted, &*pending));
    if (plan.setAsideLines.empty()) {
        context.desktop.ShowMessage(context.parent, "Information",
                                    FromSystemText(quillmark::EnvelopePlanText(plan)),
                                    MessageIcon::Information);
        return;
    }
    if (!context.desktop.Ask(context.parent, PlanQuestion(plan))) {
        return;
    }
    if (context.document.SetAside(plan.selection.setAside).Failed()) {
        return;  // the document has shown the error
    }
    context.desktop.ShowMessage(
        context.parent, "Information",
        QString("%1 QSOs are set aside in %2; \"Bring back the QSOs set aside\" returns them.")
            .arg(plan.selection.setAside.size())
            .arg(SetAsideFileName()),
        MessageIcon::Information);
}

void BringBackSetAsideCommand(const UiServices& context) {
    const size_t before = context.job.groups.single.size();
    const quillmark::GroupCommandResult result = context.document.RestoreSetAside();
    if (result.Failed()) {
        return;  // the document has shown the error
    }
    const size_t back = context.job.groups.single.size() - before;
    context.desktop.ShowMessage(context.parent, "Information",
                                back == 0
                                    ? QString("No QSO is set aside.")
                                    : QString("%1 QSOs are back in the single-QSO list.").arg(back),
                                MessageIcon::Information);
}

void ExportSheetsAdifCommand(const UiServices& context) {
    // The file is for the user's logger or the online application, so it goes among their
    // documents, not beside the QSO lists.
    const std::optional<QString> target = context.desktop.AskSaveFileName(
        context.parent, "Save the sheets as ADIF", UserDocumentsFolder() + "/record_sheets.adi",
        "ADIF files (*.adi *.adif);;All files (*)");
    if (!target) {
        return;
    }
    const quillmark::SheetAdif adif =
        quillmark::SheetAdifOf(context.job.groups.single, context.job.groups.multiple,
                               context.job.entities, context.job.Today());
    try {
        quillmark::WriteSheetAdifFile(target->toStdString(), adif);
    } catch (const quillmark::FileError& error) {
        context.desktop.ShowMessage(context.parent, "Error", FromSystemText(error.what()),
                                    MessageIcon::Error);
        return;
    }
    const std::string leftOut = quillmark::SheetAdifNote(adif);
    context.desktop.ShowMessage(context.parent, "Information",
                                QString("%1 QSOs are saved in %2").arg(adif.rows).arg(*target) +
                                    (leftOut.empty() ? QString() : "\n" + FromSystemText(leftOut)),
                                leftOut.empty() ? MessageIcon::Information : MessageIcon::Warning);
}
