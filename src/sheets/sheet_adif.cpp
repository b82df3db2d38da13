#include "sheets/sheet_adif.h"

#include <algorithm>
#include <unordered_map>

#include "adif/own_sheets_file.h"
#include "core/ascii.h"
#include "core/calendar_date.h"
#include "core/multiple_cards.h"
#include "sheets/sheet_rows.h"
#include "storage/atomic_file.h"

namespace quillmark {

namespace {

void AppendField(std::string& out, std::string_view name, std::string_view value) {
    if (value.empty()) {
        return;
    }
    out += '<';
    out += name;
    out += ':';
    out += std::to_string(value.size());
    out += '>';
    out += value;
}

std::string AdifDate(const SheetRow& row, const CalendarDate& today) {
    return WidenYear(row.year, today) + row.month + row.day;
}

// The codes whose entity, as the import reads a code, bears the name; deleted entities too.
std::unordered_map<std::string, std::string> CodesByName(const EntityTable& entities) {
    std::unordered_map<std::string, std::string> codes;
    auto add = [&](const EntityRecord& record) {
        const EntityRecord* first = entities.FindByAdifCode(record.adifCode);
        if (first != nullptr && first->name == record.name) {
            codes.try_emplace(AsciiUpper(record.name), record.adifCode);
        }
    };
    std::for_each(entities.begin(), entities.end(), add);
    std::for_each(entities.DeletedRecords().begin(), entities.DeletedRecords().end(), add);
    return codes;
}

// The text without "<": true when one was left out.
bool LeaveOutTagOpenings(std::string& text) {
    const size_t before = text.size();
    std::erase(text, '<');
    return text.size() != before;
}

}  // namespace

SheetAdif SheetAdifOf(const QsoGroup& single, const QsoGroup& multiple, const EntityTable& entities,
                      const CalendarDate& today) {
    const auto codes = CodesByName(entities);
    const std::vector<size_t> cards = MultipleListCards(multiple);
    const SheetRowList rows = BuildSheetRows(single, multiple);
    SheetAdif adif;
    adif.rows = rows.size();
    std::string& out = adif.text;
    out = "DXCC Record Sheets in sheet order\r\n";
    AppendField(out, "ADIF_VER", "3.1.4");
    AppendField(out, "PROGRAMID", kOwnProgramId);
    out += "<EOH>\r\n";
    for (size_t i = 0; i < rows.size(); ++i) {
        SheetRow row = rows[i];
        AppendField(out, "QSO_DATE", AdifDate(row, today));
        AppendField(out, "BAND", row.band);
        const std::string mode = AsciiUpper(row.mode);
        AppendField(out, "MODE", mode == "PHONE" ? std::string("SSB") : row.mode);
        if (mode == "SAT") {
            AppendField(out, "PROP_MODE", "SAT");
        }
        const auto code = codes.find(AsciiUpper(row.entity));
        if (code != codes.end()) {
            AppendField(out, "DXCC", code->second);
        }
        const bool callCut = LeaveOutTagOpenings(row.call);
        const bool entityCut = LeaveOutTagOpenings(row.entity);
        if (callCut || entityCut) {
            adif.tagTextRows.push_back(i + 1);
        }
        AppendField(out, "CALL", row.call);
        AppendField(out, "COUNTRY", row.entity);
        AppendField(out, kRowField, std::to_string(i + 1));
        if (i >= single.size()) {
            AppendField(out, kListField, kMultipleListValue);
            AppendField(out, kCardField, std::to_string(cards[i - single.size()]));
        }
        out += "<EOR>\r\n";
    }
    return adif;
}

std::string SheetAdifNote(const SheetAdif& adif) {
    if (adif.tagTextRows.empty()) {
        return {};
    }
    std::string rows;
    for (size_t row : adif.tagTextRows) {
        rows += (rows.empty() ? "" : ", ") + std::to_string(row);
    }
    return "\"<\" was left out of the CALL or COUNTRY of row" +
           std::string(adif.tagTextRows.size() == 1 ? " " : "s ") + rows +
           ": an import would read the text after it as a field.";
}

void WriteSheetAdifFile(const std::filesystem::path& path, const SheetAdif& adif) {
    AtomicTextWriter writer(path);
    writer.Write(adif.text);
    writer.Commit();
}

}  // namespace quillmark
