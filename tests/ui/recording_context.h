#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>
#include <utility>

#include "award_files_document.h"
#include "group_document.h"
#include "job/job.h"
#include "ui_services.h"

/// What a recorded status holds for each repaint a command asks for.
inline const QString kPaint = "<paint>";

/// A job over a test's own folder and the documents a command changes it through, without a
/// window: the texts a command sets on status panel 0 are recorded in status, with kPaint for
/// each repaint.
struct RecordingJob {
    explicit RecordingJob(std::filesystem::path folder)
        : job(std::move(folder), quillmark::SystemClock()) {}

    /// The services a command takes, over the job and the desktop.
    UiServices Services(Desktop& desktop) {
        return UiServices{
            .job = job,
            .desktop = desktop,
            .document = document,
            .awardFiles = awardFiles,
            .parent = nullptr,
            .setStatusText = [this](const QString& text) { status.push_back(text); },
            .processPendingEvents = [this] { status.push_back(kPaint); },
            .showInViewer = {},
            .selectQso = {},
        };
    }

    quillmark::Job job;
    GroupDocument document{job.folder, job.groups, nullptr};
    AwardFilesDocument awardFiles{job.folder, nullptr};
    QStringList status;
};
