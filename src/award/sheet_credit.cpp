#include "award/sheet_credit.h"

#include "core/ascii.h"
#include "core/calendar_date.h"
#include "core/qso_line.h"

namespace quillmark {

QsoColumns CreditColumnsOfLine(std::string_view line, const CalendarDate& today) {
    return DatedColumns(CreditColumnsOfQso(BandOf(line), ModeOf(line)),
                        DateOfFields(YearOf(line), MonthOf(line), DayOf(line), today));
}

std::optional<std::string> CreditTally::Claim(size_t row, std::string_view line) {
    const QsoColumns columns = CreditColumnsOfLine(line, today_);
    if (columns.count == 0) {
        return std::nullopt;
    }
    const auto earlier = claims_.Claim(EntityOf(line), columns, row);
    bool addsCredit = false;
    for (size_t i = 0; i < columns.count; ++i) {
        if (earlier[i] == 0) {
            addsCredit = true;
            ++entities_[columns.columns[i]];
        }
    }
    if (addsCredit) {
        return std::nullopt;
    }
    ++noCredit_;
    std::string text = "adds no credit:";
    text.reserve(96);  // three slots and their rows, in one allocation
    for (size_t i = 0; i < columns.count; ++i) {
        text += i == 0 ? " " : ", ";
        text += AwardColumnName(columns.columns[i]);
        text += i == 0 ? " is claimed by No. " : " by No. ";
        AppendNumber(text, earlier[i]);
    }
    return text;
}

}  // namespace quillmark
