#include "award/sheet_check.h"

#include <map>
#include <unordered_map>
#include <unordered_set>

#include "award/pending_slot_set.h"
#include "award/sheet_check_rules.h"
#include "award/sheet_credit.h"
#include "core/ascii.h"
#include "core/qso_groups.h"
#include "core/qso_key.h"
#include "core/qso_line.h"
#include "entities/cty_age.h"
#include "sheets/sheet_rows.h"

namespace quillmark {

namespace {

// An empty callsign is the usual first finding of a new user: say where it is set.
constexpr std::string_view kSetCallsignHint =
    ": set it with File > Your callsign... (or check --call CALL)";

// Walks the rows in sheet order and keeps what the rules across rows need.
class SheetChecker {
  public:
    // `errorsOnly`: the errors and what may claim, without the warnings, notes and summary.
    // `sink`, when given, takes each finding instead of the check's list.
    SheetChecker(const CheckReferences& references, size_t rowCount, bool errorsOnly,
                 const FindingSink* sink)
        : references_(references),
          errorsOnly_(errorsOnly),
          sink_(sink),
          countryNames_(CountryNamesOf(references.countries)),
          credit_(references.today) {
        // Room for two findings a row: untouched room costs nothing, while growing the vector
        // over a large list would copy it and fault in its pages twice.
        check_.findings.reserve(sink_ == nullptr ? 2 * rowCount + 1 : 0);
        check_.today = references.today;
        firstOfQso_.reserve(rowCount);
    }

    void CheckApplicantCall() {
        if (references_.applicantCall) {
            const std::string_view call = TrimBlanks(*references_.applicantCall);
            std::optional<std::string> error = CallError(call, "the applicant's callsign");
            if (error && call.empty()) {
                *error += kSetCallsignHint;
            }
            Add(0, FindingLevel::Error, std::move(error));
        }
    }

    void CheckRow(size_t row, std::string_view line, bool single) {
        rows_ = row;
        const size_t errorsBefore = check_.summary.errors;
        Add(row, FindingLevel::Error, DateError(line, references_.today));
        Add(row, FindingLevel::Error,
            EntityDateError(line, references_.entities, references_.today));
        Add(row, FindingLevel::Error, BandError(line));
        Add(row, FindingLevel::Error, EntityError(line, countryNames_));
        Add(row, FindingLevel::Error, ShipOrAircraftError(line));
        Add(row, FindingLevel::Error, CallError(CallOf(line), "the call"));
        if (single) {
            Add(row, FindingLevel::Error, OrderError(line, row));
        }
        if (!errorsOnly_) {
            Add(row, FindingLevel::Warning, DuplicateWarning(line, row));
        }
        check_.claiming.push_back(check_.summary.errors == errorsBefore);
        if (!check_.claiming.back()) {
            return;
        }
        // Only the one award's slot is lost: the QSO still claims its others.
        Add(row, FindingLevel::Error, ModeAwardDateError(line, references_.today));
        if (errorsOnly_) {
            return;
        }
        std::optional<std::string> lookup =
            LookupWarning(line, references_.entities, references_.today);
        if (lookup) {
            lookupCalls_.insert(AsciiUpper(TrimBlanks(CallOf(line))));
            ++check_.summary.lookupWarnings;
        }
        Add(row, FindingLevel::Warning, std::move(lookup));
        Add(row, FindingLevel::Warning, PartialCreditWarning(line));
        Add(row, FindingLevel::Note, credit_.Claim(row, line));
        Add(row, FindingLevel::Note, GrantedNote(line));
    }

    SheetCheck Finish() {
        CheckSummary& summary = check_.summary;
        summary.qsos = rows_;
        summary.pages = rows_ == 0 ? 0 : PageCount(rows_);
        const ColumnCounts& entities = credit_.Entities();
        summary.entities = entities[kMixedColumn];
        for (size_t i = 0; i < kAwardModes.size(); ++i) {
            summary.entitiesByMode[i] = entities[kFirstModeColumn + i];
        }
        for (size_t i = 0; i < kBandAwardCount; ++i) {
            summary.entitiesByBand[i] = entities[kFirstBandColumn + i];
        }
        summary.noCredit = credit_.NoCreditRows();
        summary.lookupCalls = lookupCalls_.size();
        summary.ctyVersion = references_.entities.CtyVersion();
        summary.ctyAgeAdvice = CtyAgeAdvice(summary.ctyVersion, references_.today);
        return std::move(check_);
    }

  private:
    void Add(size_t row, FindingLevel level, std::optional<std::string> text) {
        if (!text) {
            return;
        }
        CheckSummary& summary = check_.summary;
        ++(level == FindingLevel::Error     ? summary.errors
           : level == FindingLevel::Warning ? summary.warnings
                                            : summary.notes);
        if (sink_ != nullptr) {
            (*sink_)({row, level, std::move(*text)});
        } else {
            check_.findings.push_back({row, level, std::move(*text)});
        }
    }

    // The single group is kept in band, mode and call order; a line entered in the window
    // stands where it was put until the next start-up sorts the group again.
    std::optional<std::string> OrderError(std::string_view line, size_t row) {
        const auto keys = OrderKeys::Of(line);
        if (!keys) {
            return std::nullopt;
        }
        std::optional<std::string> error;
        if (previousKeys_ && OrdersBefore(*keys, line, *previousKeys_, previousLine_)) {
            error = "out of band, mode and call order: it belongs before No. " +
                    std::to_string(previousRow_) + " (the next start-up sorts it)";
        } else {
            previousKeys_ = keys;
            previousLine_ = line;
            previousRow_ = row;
        }
        return error;
    }

    std::optional<std::string> DuplicateWarning(std::string_view line, size_t row) {
        const auto [first, added] = firstOfQso_.try_emplace(QsoKey::Of(line), row);
        if (added) {
            return std::nullopt;
        }
        return "the same QSO (band, mode, date and call) as No. " + std::to_string(first->second);
    }

    std::optional<std::string> GrantedNote(std::string_view line) const {
        if ((references_.granted == nullptr || references_.granted->Empty()) &&
            (references_.pending == nullptr || references_.pending->Empty())) {
            return std::nullopt;  // nothing granted or pending: no row gets this note
        }
        const QsoColumns columns = CreditColumnsOfQso(BandOf(line), ModeOf(line));
        if (columns.count == 0) {
            return std::nullopt;
        }
        const std::string_view entity = EntityOf(line);
        if (references_.granted != nullptr && references_.granted->HasAll(entity, columns)) {
            return "every credit it could bring is granted already (" + ColumnNamesText(columns) +
                   ")";
        }
        return PendingNote(entity, columns);
    }

    // The columns granted and, per application, those pending there; nothing when a column is
    // neither.
    std::optional<std::string> PendingNote(std::string_view entity,
                                           const QsoColumns& columns) const {
        if (references_.pending == nullptr) {
            return std::nullopt;
        }
        QsoColumns granted;
        std::map<size_t, QsoColumns> pendingIn;
        for (size_t column : columns) {
            QsoColumns* into = &granted;
            if (references_.granted == nullptr || !references_.granted->Has(entity, column)) {
                const auto application = references_.pending->ApplicationOf(entity, column);
                if (!application) {
                    return std::nullopt;
                }
                into = &pendingIn[*application];
            }
            into->columns[into->count++] = column;
        }
        if (granted.count == 0 && pendingIn.size() == 1) {
            return "every credit it could bring is pending in application " +
                   std::to_string(pendingIn.begin()->first) + " (" + ColumnNamesText(columns) + ")";
        }
        std::string parts = granted.count > 0 ? ColumnNamesText(granted) + " granted" : "";
        for (const auto& [application, pending] : pendingIn) {
            parts += (parts.empty() ? "" : "; ") + ColumnNamesText(pending) +
                     " pending in application " + std::to_string(application);
        }
        return "every credit it could bring is granted already or pending (" + parts + ")";
    }

    const CheckReferences& references_;
    const bool errorsOnly_;
    const FindingSink* sink_;
    const CountryNames countryNames_;
    SheetCheck check_;
    CreditTally credit_;
    size_t rows_ = 0;
    std::optional<OrderKeys> previousKeys_;
    std::string previousLine_;  // the lines passed in last only for the call
    size_t previousRow_ = 0;
    std::unordered_map<QsoKey, size_t, QsoKey::Hash> firstOfQso_;
    std::unordered_set<std::string> lookupCalls_;  // the calls of the lookup warnings
};

SheetCheck RunCheck(const QsoGroup& single, const QsoGroup& multiple,
                    const CheckReferences& references, bool errorsOnly,
                    const FindingSink* sink = nullptr) {
    SheetChecker checker(references, single.size() + multiple.size(), errorsOnly, sink);
    checker.CheckApplicantCall();
    ForEachSheetRow(single, multiple, [&](size_t row, GroupKind kind, const QsoLine& line) {
        checker.CheckRow(row, line, kind == GroupKind::Single);
    });
    SheetCheck check = checker.Finish();
    if (errorsOnly) {
        check.summary = {};
    } else {
        check.summary.cost =
            EnvelopeCostOf(single, multiple, references.fees ? *references.fees : FeeTable{});
    }
    return check;
}

}  // namespace

std::string_view LevelName(FindingLevel level) {
    switch (level) {
        case FindingLevel::Error:
            return "error";
        case FindingLevel::Warning:
            return "warning";
        case FindingLevel::Note:
            return "note";
    }
    return "error";
}

SheetCheck CheckSheets(const QsoGroup& single, const QsoGroup& multiple,
                       const CheckReferences& references) {
    return RunCheck(single, multiple, references, false);
}

SheetCheck CheckSheetsInto(const QsoGroup& single, const QsoGroup& multiple,
                           const CheckReferences& references, const FindingSink& sink) {
    return RunCheck(single, multiple, references, false, &sink);
}

SheetCheck CheckSheetErrors(const QsoGroup& single, const QsoGroup& multiple,
                            const CheckReferences& references) {
    return RunCheck(single, multiple, references, true);
}

std::vector<bool> ClaimingRows(const SheetCheck& check) {
    return check.claiming;
}

}  // namespace quillmark
