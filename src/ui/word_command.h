#pragma once

#include "ui_services.h"

namespace quillmark {
class WordApplication;
}

/// "to MS Word (all pages)": builds the rows of both groups, asks the callsign, writes the
/// mail-merge data source "temporary.tnv" to the working folder and has the word processor
/// merge it into the record sheet template. The merged document is opened on the desktop; when
/// no program takes it, the error box names the file.
/// Failures are shown in the error box and end the command where they happen.
void ToMsWord(const UiServices& context);

/// The same command driving the given word processor.
void ToMsWord(const UiServices& context, quillmark::WordApplication& word);
