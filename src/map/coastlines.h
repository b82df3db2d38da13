#pragma once

#include <cstddef>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "map/earth_point.h"

namespace quillmark {

/// A piece of shore: its points in order, two at least.
using Coastline = std::vector<EarthPoint>;

/// The coastline file is damaged; what() names the file, the line and the fault, ready to show.
class CoastlineError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// A coastline file larger than this is refused unread: the shipped one is a few hundred KB.
inline constexpr std::size_t kCoastlineFileLimit = 16 * 1024 * 1024;

/// Reads coastline text: a piece of shore a line, its points "longitude,latitude" in degrees
/// east and north separated by blanks; "#" starts a comment line; blank lines are passed over.
/// Throws CoastlineError naming `fileName` and the first damaged line: a map with half its shores
/// would mislead more than one with none.
std::vector<Coastline> ParseCoastlines(std::string_view text, std::string_view fileName);

/// What reading the program folder's coastline file gives.
struct CoastlineFile {
    std::vector<Coastline> coastlines;  // none when the file is missing, unreadable or damaged
    std::string fault;                  // why there are none, ready to show; empty when read
};

/// Reads the coastline file of the program folder; never throws.
CoastlineFile ReadCoastlines(const std::filesystem::path& folder);

}  // namespace quillmark
