#include "entities/cty_reader.h"

#include <algorithm>

#include "core/ascii.h"
#include "storage/text_file.h"

namespace quillmark {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string WithoutBlanks(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        if (!IsBlank(c)) {
            result.push_back(c);
        }
    }
    return result;
}

// Drops everything up to and including the next ':'; with no ':' left nothing remains.
std::string_view AfterColon(std::string_view text) {
    const auto colon = text.find(':');
    return colon == std::string_view::npos ? std::string_view{} : text.substr(colon + 1);
}

// Removes every open...close span in one pass, in place. An opening mark without a closing mark
// after it keeps the rest of the text, so the entries that follow a damaged one still count.
void RemoveSpans(std::string& text, char open, char close) {
    std::size_t kept = text.find(open);
    std::size_t position = kept;
    while (position < text.size()) {
        const auto start = text.find(open, position);
        const auto stop = start == std::string::npos ? start : text.find(close, start + 1);
        if (stop == std::string::npos) {
            break;
        }
        std::copy(text.begin() + static_cast<std::ptrdiff_t>(position),
                  text.begin() + static_cast<std::ptrdiff_t>(start),
                  text.begin() + static_cast<std::ptrdiff_t>(kept));
        kept += start - position;
        position = stop + 1;
    }
    if (kept != std::string::npos) {
        text.erase(kept, position - kept);
    }
}

// Where a gathered prefix list ends. Trailing blanks and line-end bytes are not part of the
// list, so a line "K,W; " still closes its entity instead of swallowing the next one.
bool EndsEntity(std::string_view line) {
    line = TrimBlanks(line);
    return !line.empty() && line.back() == ';';
}

EntityRecord ReadFirstLine(std::string_view line) {
    EntityRecord record;
    const auto colon = line.find(':');
    record.name = std::string(line.substr(0, colon));
    std::string_view rest = line;
    for (int field = 0; field < 7; ++field) {  // name, two zones, continent, lat, long, offset
        rest = AfterColon(rest);
        if (field == 2) {
            record.continent = WithoutBlanks(rest.substr(0, rest.find(':')));
        }
    }
    std::string prefix = WithoutBlanks(rest.substr(0, rest.find(':')));
    if (!prefix.empty() && prefix.front() == '*') {
        prefix.erase(0, 1);
    }
    record.primaryPrefix = AsciiUpper(prefix);
    return record;
}

// Appends a line of an entity's prefix list without its blanks and, until one has been
// dropped, without its first ";": the removals commute, so the list is cut in one pass.
void GatherListLine(std::string_view line, std::string& gathered, bool& semicolonDropped) {
    // Whole runs at once: a list line is one long run of entries after its indent.
    std::size_t run = 0;
    for (std::size_t i = 0; i <= line.size(); ++i) {
        const bool dropped =
            i == line.size() || IsBlank(line[i]) || (line[i] == ';' && !semicolonDropped);
        if (!dropped) {
            continue;
        }
        gathered.append(line.substr(run, i - run));
        run = i + 1;
        if (i < line.size() && line[i] == ';') {
            semicolonDropped = true;
        }
    }
}

std::string MakePrefixList(std::string& gathered) {
    RemoveSpans(gathered, '(', ')');
    RemoveSpans(gathered, '[', ']');
    std::string list;
    list.reserve(gathered.size() + 2);
    list.push_back(',');
    list.append(gathered);
    list.push_back(',');
    return list;
}

}  // namespace

std::string RemoveZoneOverrides(std::string text) {
    RemoveSpans(text, '(', ')');
    RemoveSpans(text, '[', ']');
    return text;
}

// Room for a full table at once: growing the records step by step would touch more memory than
// they take, and a fresh process pays for every page it touches.
CtyReader::CtyReader() {
    result_.records.reserve(kEntityCapacity);
}

void CtyReader::Line(std::string_view line) {
    if (!inEntity_) {
        inEntity_ = !TrimBlanks(line).empty();  // a blank line between entities starts none
        first_.assign(inEntity_ ? line : std::string_view{});
        return;
    }
    GatherListLine(line, gathered_, semicolonDropped_);
    if (EndsEntity(line)) {
        FinishEntity();
    }
}

CtyReadResult CtyReader::Finish() {
    if (inEntity_) {
        FinishEntity();
    }
    return std::move(result_);
}

void CtyReader::FinishEntity() {
    // An entity cut off by the end of the file is kept with the entries read so far.
    if (result_.records.size() >= kEntityCapacity) {
        ++result_.leftOut;
    } else {
        EntityRecord record = ReadFirstLine(first_);
        record.prefixList = MakePrefixList(gathered_);
        result_.records.push_back(std::move(record));
    }
    inEntity_ = false;
    gathered_.clear();
    semicolonDropped_ = false;
}

CtyReadResult ReadCtyText(std::string_view text) {
    CtyReader reader;
    ForEachLine(text, [&reader](std::string_view line) { reader.Line(line); });
    return reader.Finish();
}

}  // namespace quillmark
