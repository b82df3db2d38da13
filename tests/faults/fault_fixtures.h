#pragma once

#include <sys/stat.h>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace quillmark {

/// A QSO line in the stored form: band, mode, date, call and entity at their columns.
inline std::string FaultQsoLine(const std::string& band, const std::string& mode,
                                const std::string& call, const std::string& entity) {
    auto fit = [](const std::string& text, size_t width) {
        std::string field = text.substr(0, width);
        field.resize(width, ' ');
        return field;
    };
    std::string bandField = "    " + band;
    return bandField.substr(bandField.size() - 4) + " " + fit(mode, 5) + " 08-01-02 " +
           fit(call, 15) + " " + fit(entity, 25);
}

/// n distinct QSO lines whose calls begin with the letter; bands and modes vary.
inline std::vector<std::string> ManyLines(size_t n, char letter) {
    static const char* bands[] = {"160M", "80M", "40M", "20M", "15M", "10M", "6M"};
    static const char* modes[] = {"CW", "PHONE", "RTTY", "FT8"};
    std::vector<std::string> lines;
    lines.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        lines.push_back(FaultQsoLine(bands[i % 7], modes[i % 4],
                                     std::string(1, letter) + std::to_string(i) + "XYZ",
                                     "Entity " + std::to_string(i % 300)));
    }
    return lines;
}

inline const std::string kOldSingle = FaultQsoLine("80M", "CW", "K1ABC", "United States") + "\r\n" +
                                      FaultQsoLine("20M", "PHONE", "DL1AA", "Germany") + "\r\n" +
                                      FaultQsoLine("20M", "CW", "G3XYZ", "England") + "\r\n";
inline const std::string kOldMultiple = FaultQsoLine("40M", "RTTY", "JA1AA", "Japan") + "\r\n" +
                                        FaultQsoLine("40M", "RTTY", "JA1BB", "Japan") + "\r\n";
inline const std::string kNewLine = FaultQsoLine("15M", "CW", "VK2ZZ", "Australia");

/// The names of the files in a folder.
inline std::set<std::string> FileNames(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

/// Gives the folder and every file directly in it their write bits back.
inline void RestoreWriteBits(const std::filesystem::path& folder) {
    ::chmod(folder.c_str(), 0755);
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        ::chmod(entry.path().c_str(), entry.is_directory() ? 0755 : 0644);
    }
}

}  // namespace quillmark
