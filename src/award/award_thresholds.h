#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark {

/// The table of award steps is missing or damaged; what() names the file, the line and the
/// fault, ready to show.
class AwardTableError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// Where an award or one of its endorsements is given.
struct AwardStep {
    enum class Kind {
        Number,   // `from`
        Range,    // from, from + by, ... up to `to`
        Open,     // from, from + by, ... without end
        Current,  // the number of current entities less `below`
    };
    Kind kind = Kind::Number;
    std::size_t from = 0;
    std::size_t to = 0;
    std::size_t by = 1;
    std::size_t below = 0;
};

/// What an award counts.
enum class AwardMeasure {
    Column,  // the entities of one award column
    Sum,     // the entity slots of several columns added up (the Challenge)
    Bands,   // bands that reach the step: all of the first group, then each further one
};

/// One line of the table.
struct AwardRule {
    std::string name;
    AwardMeasure measure = AwardMeasure::Column;
    std::vector<std::size_t> columns;         // award columns, in the table's order
    std::vector<std::size_t> furtherColumns;  // Bands only: the endorsement bands
    bool allTime = true;                      // false: deleted entities never count
    std::vector<AwardStep> steps;
};

/// The awards in the table's order.
using AwardRules = std::vector<AwardRule>;

/// Reads the table's text ("name | counts | entities | steps" a line, "#" comments). Throws
/// AwardTableError naming `fileName` and the first damaged line; a table without awards is
/// damaged too.
AwardRules ParseAwardRules(std::string_view text, std::string_view fileName);

/// Reads the table from the program folder. Throws AwardTableError when it is missing,
/// unreadable or damaged.
AwardRules ReadAwardRules(const std::filesystem::path& folder);

/// The lowest step above `count`, or nothing beyond the last step. Steps counted from the
/// current entities are left out while that number is unknown (0).
std::optional<std::size_t> NextStep(const std::vector<AwardStep>& steps, std::size_t count,
                                    std::size_t currentEntities);

}  // namespace quillmark
