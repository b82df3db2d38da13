#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "map/earth_point.h"

namespace quillmark {

/// The table never holds more records than this; further cty.dat entities are left out.
inline constexpr std::size_t kEntityCapacity = 450;

/// One DXCC entity. All fields are text as read from the data files.
struct EntityRecord {
    std::string name;           // shown in QSO lines and the Country list
    std::string primaryPrefix;  // no blanks, no leading "*", upper case
    std::string prefixList;     // ",entry,entry,...," without blanks or zone overrides
    std::string adifCode;       // ADIF DXCC code; empty when no dxcc_adif.tnv row matched
    bool contestOnly = false;   // a part of the entity with adifCode, listed apart in cty.dat
    std::string continent{};    // cty.dat's two letters (EU, AS, AF, NA, SA, OC, AN), no blanks
    /// cty.dat's latitude and longitude (which it gives west positive); nothing when either is
    /// no number of the earth.
    std::optional<EarthPoint> position{};
};

/// What reading cty.dat gives.
struct CtyReadResult {
    std::vector<EntityRecord> records;  // at most kEntityCapacity, names and prefixes only
    std::size_t leftOut = 0;            // entities past the capacity that were not stored
};

/// Reads cty.dat text. Never fails: a damaged line gives a record with odd or empty fields.
CtyReadResult ReadCtyText(std::string_view text);

/// Reads cty.dat a line at a time, so the file need not be held whole.
class CtyReader {
  public:
    CtyReader();
    /// Takes the next line of the file, without its line end.
    void Line(std::string_view line);
    /// The entities read; an entity cut off by the end of the file keeps the entries read.
    CtyReadResult Finish();

  private:
    void FinishEntity();

    CtyReadResult result_;
    bool inEntity_ = false;
    std::string first_;     // the first line of the entity being gathered
    std::string gathered_;  // one buffer for every entity: the lists are cut without copies
    bool semicolonDropped_ = false;
};

/// Removes zone overrides: every "(...)" first, then every "[...]". An opening mark without a
/// closing mark after it ends that removal and stays in the text with all that follows it.
std::string RemoveZoneOverrides(std::string text);

}  // namespace quillmark
