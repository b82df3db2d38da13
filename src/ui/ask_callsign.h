#pragma once

#include <string>

class Desktop;
class QWidget;

/// The callsign prompt of every record sheet output: a modal one-line box preset with the
/// stored callsign. Cancel keeps the preset. The answer in capitals replaces the stored
/// callsign and is returned as the sheet callsign.
std::string AskCallsign(QWidget* parent, Desktop& desktop, std::string& storedCallsign);
