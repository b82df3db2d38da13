#pragma once

#include "ui_services.h"

/// The text commands of the "Generate Record Sheets" menu. Each builds the rows from both
/// groups, asks the callsign, and delivers the text pages; a file that cannot be written is
/// shown in the error box and ends the command there. A file the desktop cannot open is shown
/// in the program's own viewer window instead.

/// "to Notepad (all pages)": the continuous text on the clipboard and in "temp.tnv", which is
/// then opened in the text editor.
void ToNotepadAllPages(const UiServices& context);

/// "to Notepad (one/page)": every page in a file of its own, each opened in the text editor as
/// soon as it is written. Above 250 rows the user confirms the number of windows first.
void ToNotepadOnePerPage(const UiServices& context);

/// "to Clipboard": the continuous text on the clipboard, then a message saying so.
void ToClipboard(const UiServices& context);
