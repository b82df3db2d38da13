#pragma once

#include <QObject>
#include <filesystem>
#include <string>

#include "award/application_states.h"
#include "award/granted_credits_update.h"
#include "storage/applications_file.h"

/// The one way the window changes the award files, the granted credits and the recorded
/// applications: each write runs its core function, then this object signals `changed`, so the
/// side windows that show them read them afresh. A write that fails throws as the core does and
/// signals nothing.
class AwardFilesDocument : public QObject {
    Q_OBJECT
  public:
    AwardFilesDocument(std::filesystem::path folder, QObject* parent);

    /// See granted_credits_update.h; signals only when the credits were stored.
    quillmark::GrantedCreditsUpdate StoreImportedCredits(const quillmark::GrantedImport& import,
                                                         const std::string& source);
    void ClearGrantedCredits();
    /// Records both lists as the next application (applications_file.h) and its state: open,
    /// with the slots it claims that `references.granted` holds (application_states.h).
    quillmark::Application RecordApplication(const quillmark::QsoGroups& groups,
                                             quillmark::CalendarDate date, const std::string& name,
                                             const quillmark::CheckReferences& references);
    /// Removes the application and its state.
    bool RemoveApplication(size_t number);
    /// Marks the application answered, or open again.
    void WriteApplicationState(size_t number, const quillmark::ApplicationState& state);

  signals:
    void changed();

  private:
    std::filesystem::path folder_;
};
