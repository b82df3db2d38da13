#include "award_files_document.h"

#include <utility>

#include "award/granted_credits.h"

AwardFilesDocument::AwardFilesDocument(std::filesystem::path folder, QObject* parent)
    : QObject(parent), folder_(std::move(folder)) {}

quillmark::GrantedCreditsUpdate AwardFilesDocument::StoreImportedCredits(
    const quillmark::GrantedImport& import, const std::string& source) {
    quillmark::GrantedCreditsUpdate update =
        quillmark::StoreImportedCredits(folder_, import, source);
    if (update.stored) {
        emit changed();
    }
    return update;
}

void AwardFilesDocument::ClearGrantedCredits() {
    quillmark::WriteGrantedCredits(folder_, quillmark::GrantedCredits());
    emit changed();
}

quillmark::Application AwardFilesDocument::RecordApplication(
    const quillmark::QsoGroups& groups, quillmark::CalendarDate date, const std::string& name,
    const quillmark::CheckReferences& references) {
    quillmark::Application recorded = quillmark::RecordApplication(folder_, groups, date, name);
    // The application is recorded even when its state cannot be written: the windows show it.
    try {
        quillmark::WriteRecordedState(folder_, recorded, references);
    } catch (...) {
        emit changed();
        throw;
    }
    emit changed();
    return recorded;
}

bool AwardFilesDocument::RemoveApplication(size_t number) {
    const bool removed = quillmark::RemoveApplication(folder_, number);
    if (removed) {
        emit changed();
        quillmark::WriteApplicationState(folder_, number, {});
    }
    return removed;
}

void AwardFilesDocument::WriteApplicationState(size_t number,
                                               const quillmark::ApplicationState& state) {
    quillmark::WriteApplicationState(folder_, number, state);
    emit changed();
}
