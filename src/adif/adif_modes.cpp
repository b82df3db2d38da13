#include "adif/adif_modes.h"

#include <algorithm>
#include <array>

#include "core/ascii.h"
#include "core/qso_line.h"

namespace quillmark {

namespace {

// ADIF 3.1.6's Mode enumeration, import-only names included, and SSB's submodes USB and LSB.
constexpr std::array<std::string_view, 92> kAdifModes = {
    "AM",      "AMTORFEC", "ARDOP",    "ASCI",    "ATV",          "C4FM",     "CHIP",    "CHIP128",
    "CHIP64",  "CLO",      "CONTESTI", "CW",      "DIGITALVOICE", "DOMINO",   "DOMINOF", "DSTAR",
    "DYNAMIC", "FAX",      "FM",       "FMHELL",  "FSK",          "FSK31",    "FSK441",  "FT8",
    "GTOR",    "HELL",     "HELL80",   "HFSK",    "ISCAT",        "JT4",      "JT44",    "JT4A",
    "JT4B",    "JT4C",     "JT4D",     "JT4E",    "JT4F",         "JT4G",     "JT65",    "JT65A",
    "JT65B",   "JT65C",    "JT6M",     "JT9",     "MFSK",         "MFSK16",   "MFSK8",   "MSK144",
    "MT63",    "MTONE",    "OLIVIA",   "OPERA",   "PAC",          "PAC2",     "PAC3",    "PAX",
    "PAX2",    "PCW",      "PKT",      "PSK",     "PSK10",        "PSK125",   "PSK2K",   "PSK31",
    "PSK63",   "PSK63F",   "PSKAM10",  "PSKAM31", "PSKAM50",      "PSKFEC31", "PSKHELL", "Q15",
    "QPSK125", "QPSK31",   "QPSK63",   "QRA64",   "ROS",          "RTTY",     "RTTYM",   "SSB",
    "SSTV",    "T10",      "THOR",     "THRB",    "THRBX",        "TOR",      "V4",      "VOI",
    "WINMOR",  "WSPR",     "USB",      "LSB"};

}  // namespace

bool IsAdifModeName(std::string_view text) {
    const std::string_view name = TrimBlanks(text);
    return !name.empty() &&
           std::any_of(kAdifModes.begin(), kAdifModes.end(), [name](std::string_view mode) {
               return EqualIgnoringAsciiCase(mode, name);
           });
}

}  // namespace quillmark
