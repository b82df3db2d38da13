#pragma once

#include <QObject>
#include <filesystem>
#include <string>

#include "award/granted_credits_update.h"
#include "core/applications_file.h"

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
    /// See applications_file.h.
    quillmark::Application RecordApplication(const quillmark::QsoGroups& groups,
                                             quillmark::CalendarDate date, const std::string& name);
    bool RemoveApplication(size_t number);

  signals:
    void changed();

  private:
    std::filesystem::path folder_;
};
