/*
 * Carries the shared steps of the window's commands: status text, message boxes, sheet rows, text
 * output and award file loads. The loads all pass through one template, which turns warnings into
 * boxes and a FileError into an error box plus an empty optional. Callers test that optional
 * before going on, and need loaded granted credits before they can ask for pending slots.
 */
#include "ui_services.h"

#include "ask_callsign.h"
#include "core/errors.h"
#include "desktop.h"
#include "ui_text.h"

namespace {

// Runs a load through the job, showing its warnings and its failure; nothing when it failed.
template <typename Load>
auto Loaded(const UiServices& services, Load&& load) -> std::optional<decltype(load({}))> {
    const quillmark::JobWarning warn = [&services](const std::string& text) {
        services.desktop.ShowMessage(services.parent, "Information", FromSystemText(text),
                                     MessageIcon::Warning);
    };
    try {
        // Only FileError is caught below; any other exception passes on to the command. A load
        // that succeeds with an empty list still gives a filled optional, so callers can tell "no
        // entries" from "failed".
        return load(warn);
    } catch (const quillmark::FileError& error) {
        services.ShowError(error);
        return std::nullopt;
    }
}

}  // namespace

void UiServices::SetStatus(const QString& text) const {
    if (setStatusText) {
        setStatusText(text);
    }
}

void UiServices::ShowStatus(const QString& text) const {
    SetStatus(text);
    // Runs after the text is set, so the repaint it allows shows the new text; without this hook
    // the text waits for the next event handling.
    if (processPendingEvents) {
        processPendingEvents();
    }
}

void UiServices::ShowError(const QString& text) const {
    desktop.ShowMessage(parent, "Error", text, MessageIcon::Error);
}

void UiServices::ShowError(const std::exception& error) const {
    ShowError(FromSystemText(error.what()));
}

quillmark::SheetRowList UiServices::RowsToSend(std::string_view nothingToSend) const {
    quillmark::SheetRowList rows =
        quillmark::BuildSheetRows(job.groups.single, job.groups.multiple);
    // The empty list is still returned, so the caller must test for it and stop, with no second
    // message.
    if (rows.empty()) {
        desktop.ShowMessage(parent, "Information", FromSystemText(nothingToSend),
                            MessageIcon::Warning);
    }
    return rows;
}

std::string UiServices::AskSheetCallsign() const {
    return AskCallsign(parent, desktop, job.settings.callsign);
}

void UiServices::OpenTextFile(const std::filesystem::path& path) const {
    const QString shown = FromPath(path);
    // The callback holds its own copies of the viewer function and the path, not this object,
    // because the answer may come after the command and its services are gone.
    desktop.OpenWithDesktop(parent, shown, [show = showInViewer, shown](bool opened) {
        if (!opened && show) {
            show(shown);
        }
    });
}

std::optional<quillmark::GrantedCredits> UiServices::LoadGrantedCredits() const {
    return Loaded(
        *this, [this](const quillmark::JobWarning& warn) { return job.LoadGrantedCredits(warn); });
}

std::optional<std::vector<quillmark::Application>> UiServices::LoadApplications() const {
    return Loaded(*this,
                  [this](const quillmark::JobWarning& warn) { return job.LoadApplications(warn); });
}

std::optional<quillmark::ApplicationStates> UiServices::LoadApplicationStates() const {
    return Loaded(*this, [this](const quillmark::JobWarning& warn) {
        return job.LoadApplicationStates(warn);
    });
}

std::optional<quillmark::PendingSlots> UiServices::LoadPendingSlots(
    const quillmark::GrantedCredits& granted) const {
    return Loaded(*this, [this, &granted](const quillmark::JobWarning& warn) {
        // The reference to the credits is enough here, as the load runs before this method
        // returns.
        return job.LoadPendingSlots(job.References(&granted), warn);
    });
}
