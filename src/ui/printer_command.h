#pragma once

#include <QFont>

#include "sheets/print_geometry.h"
#include "ui_services.h"

class QPainter;
class QPrinter;

/// The font a printed page asks for at a font step. The family is Courier New in points;
/// where it is missing (Linux), fontconfig's metric-compatible Liberation Mono stands in.
QFont PrintedPageFont(const quillmark::PrintFont& font);

/// Draws the steps on the painter: fonts carry from step to step, a text hangs from its
/// top-left corner, and lines are drawn with a black pen one device pixel wide.
void PlayDrawSteps(QPainter& painter, const quillmark::DrawSteps& steps);

/// "directly to Printer": builds the rows, asks the callsign, lets the user set up the printer
/// (Cancel ends silently) and prints every page of the sheet, or the range of pages chosen in
/// the dialog with their numbers in the whole run, scaled to the printable width.
/// Ends with a message saying the sheets were sent; a printer failure is shown in the error box
/// instead.
void GenerateDirectlyToPrinter(const UiServices& context, QPrinter& printer);

/// The menu's command: GenerateDirectlyToPrinter on a high-resolution printer.
void PrintSheetsCommand(const UiServices& context);
