#include <istream>
#include <ostream>
#include <string>
#include <unordered_map>

#include "cli_command.h"
#include "cli_program_data.h"
#include "core/ascii.h"
#include "core/qso_line.h"
#include "entities/callsign_lookup.h"
#include "entities/cty_age.h"
#include "entities/entity_table.h"

namespace quillmark::cli {

namespace {

// The Call field keeps what is typed in capitals; a call read here is made to match.
std::string AsCallField(std::string_view text) {
    return AsciiUpper(TrimBlanks(text));
}

}  // namespace

int RunLookup(const CliContext& context) {
    const std::optional<Job> job = OpenJobReporting(context, {.entities = true});
    if (!job) {
        return kFailure;
    }
    if (const auto advice = CtyAgeAdvice(job->entities.CtyVersion(), job->Today())) {
        context.err << "warning: " << *advice << "\n";
    }
    // A whole call list names each entity many times; its Country-list item is found once.
    std::unordered_map<const EntityRecord*, std::string> items;
    const auto answer = [&](std::string_view text) {
        const std::string call = AsCallField(text);
        const EntityRecord* entity =
            call.empty() ? nullptr : FindEntityRecordByCall(job->entities, call);
        if (entity == nullptr) {
            context.out << kUnknownEntity << '\n';
            return;
        }
        auto item = items.find(entity);
        if (item == items.end()) {
            item = items.emplace(entity, SelectCountry(job->countries, entity->name).item).first;
        }
        context.out << item->second << '\n';
    };
    if (!context.args.empty()) {
        for (const std::string& call : context.args) {
            answer(call);
        }
    } else {
        // Untied, the answers are written in blocks instead of once for every call read.
        std::ostream* const tied = context.in.tie(nullptr);
        std::string line;
        while (std::getline(context.in, line)) {
            answer(line);
        }
        context.in.tie(tied);
    }
    return kSuccess;
}

}  // namespace quillmark::cli
