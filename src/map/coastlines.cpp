/*
 * Turns coastline text into lists of points and hands back either all the shores or a fault text.
 * The parser works line by line and word by word, and a bad word throws CoastlineError with the
 * file name and line, which discards the shores read so far. The folder reader catches file and
 * parse errors and turns them into the fault string.
 */
#include "map/coastlines.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "core/errors.h"
#include "storage/file_names.h"
#include "storage/text_file.h"

namespace quillmark {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// A number of the whole text, finite and within the bound either side of 0.
bool ReadDegrees(std::string_view text, double bound, double& degrees) {
    // from_chars takes no leading blank or plus sign and ignores the locale. The stop == end test
    // refuses leftovers, so "12.5x" fails; "inf" and "nan" do parse, hence isfinite.
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, degrees);
    return error == std::errc() && stop == end && std::isfinite(degrees) &&
           std::fabs(degrees) <= bound;
}

// "longitude,latitude"; nothing else.
bool ReadPoint(std::string_view text, EarthPoint& point) {
    // The split is at the first comma, so "1,2,3" leaves "2,3" as the latitude, which fails.
    const auto comma = text.find(',');
    return comma != std::string_view::npos &&
           ReadDegrees(text.substr(0, comma), 180.0, point.longitude) &&
           ReadDegrees(text.substr(comma + 1), 90.0, point.latitude);
}

[[noreturn]] void Damaged(std::string_view fileName, size_t lineNumber, const std::string& fault) {
    throw CoastlineError(std::string(fileName) + ", line " + std::to_string(lineNumber) + ": " +
                         fault);
}

}  // namespace

std::vector<Coastline> ParseCoastlines(std::string_view text, std::string_view fileName) {
    std::vector<Coastline> coastlines;
    size_t lineNumber = 0;
    ForEachLine(text, [&](std::string_view line) {
        // Counted before the comment test, so that the line number in a message matches the file.
        ++lineNumber;
        if (!line.empty() && line.front() == '#') {
            return;
        }
        Coastline coastline;
        size_t start = 0;
        while (start < line.size()) {
            if (IsBlank(line[start])) {
                ++start;
                continue;
            }
            size_t end = start;
            while (end < line.size() && !IsBlank(line[end])) {
                ++end;
            }
            const std::string_view word = line.substr(start, end - start);
            EarthPoint point;
            if (!ReadPoint(word, point)) {
                // Cut, so a line of binary junk gives a message of readable length.
                Damaged(fileName, lineNumber,
                        "not a point \"longitude,latitude\" in degrees: \"" +
                            std::string(word.substr(0, 40)) + "\"");
            }
            coastline.push_back(point);
            start = end;
        }
        // A blank line leaves no points and is passed over below; a single point is an error.
        if (coastline.size() == 1) {
            Damaged(fileName, lineNumber, "a coastline needs two points at least");
        }
        if (!coastline.empty()) {
            coastlines.push_back(std::move(coastline));
        }
    });
    return coastlines;
}

CoastlineFile ReadCoastlines(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / kCoastlinesFileName;
    CoastlineFile result;
    try {
        if (!PathExists(path)) {
            result.fault = path.string() + " is missing.";
            return result;
        }
        // The error_code form does not throw filesystem_error, which neither handler below would
        // catch. When the size can't be had, the read is tried anyway.
        std::error_code error;
        const auto size = std::filesystem::file_size(path, error);
        if (!error && size > kCoastlineFileLimit) {
            result.fault = path.string() + " is too large for a coastline file.";
            return result;
        }
        // Assigned only once the whole text has parsed, so a throw leaves the list empty.
        result.coastlines = ParseCoastlines(ReadWholeFile(path), path.string());
    } catch (const FileError& error) {
        result.fault = error.what();
    } catch (const CoastlineError& error) {
        result.fault = error.what();
    }
    return result;
}

}  // namespace quillmark
