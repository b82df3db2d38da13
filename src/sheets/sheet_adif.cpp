#include "sheets/sheet_adif.h"

#include <unordered_map>

#include "core/ascii.h"
#include "core/atomic_file.h"
#include "core/calendar_date.h"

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

// The codes whose first entity, as the import reads a code, bears the name.
std::unordered_map<std::string, std::string> CodesByName(const EntityTable& entities) {
    std::unordered_map<std::string, std::string> codes;
    for (const EntityRecord& record : entities) {
        const EntityRecord* first = entities.FindByAdifCode(record.adifCode);
        if (first != nullptr && first->name == record.name) {
            codes.try_emplace(AsciiUpper(record.name), record.adifCode);
        }
    }
    return codes;
}

}  // namespace

std::string SheetAdifText(const SheetRowList& rows, const EntityTable& entities,
                          const CalendarDate& today) {
    const auto codes = CodesByName(entities);
    std::string out = "DXCC Record Sheets in sheet order\r\n";
    AppendField(out, "ADIF_VER", "3.1.4");
    AppendField(out, "PROGRAMID", "Quillmark");
    out += "<EOH>\r\n";
    for (size_t i = 0; i < rows.size(); ++i) {
        const SheetRow& row = rows[i];
        AppendField(out, "CALL", row.call);
        AppendField(out, "QSO_DATE", AdifDate(row, today));
        AppendField(out, "BAND", row.band);
        const std::string mode = AsciiUpper(row.mode);
        if (mode == "SAT") {
            AppendField(out, "PROP_MODE", "SAT");
        } else {
            AppendField(out, "MODE", mode == "PHONE" ? std::string("SSB") : row.mode);
        }
        const auto code = codes.find(AsciiUpper(row.entity));
        if (code != codes.end()) {
            AppendField(out, "DXCC", code->second);
        }
        AppendField(out, "COUNTRY", row.entity);
        AppendField(out, "APP_QUILLMARK_ROW", std::to_string(i + 1));
        out += "<EOR>\r\n";
    }
    return out;
}

void WriteSheetAdifFile(const std::filesystem::path& path, const SheetRowList& rows,
                        const EntityTable& entities, const CalendarDate& today) {
    const std::string text = SheetAdifText(rows, entities, today);
    AtomicTextWriter writer(path);
    writer.Write(text);
    writer.Commit();
}

}  // namespace quillmark
