#pragma once

#include <string>
#include <string_view>

#include "core/qso_line.h"
#include "entities/entity_table.h"

namespace quillmark::test {

/// A few entities, enough for the lookup and the Country list: a portable call among them
/// looks up as another entity than its home call.
/// Kosovo counts from 2018-01-21; East Germany is a deleted entity.
inline EntityTable SmallEntityTable() {
    EntityTable table({{"Japan", "JA", ",JA,JE,7J,", "339"},
                       {"Spain", "EA", ",EA,EB,", "281"},
                       {"United States", "K", ",K,W,N,", "291"},
                       {"Hawaii", "KH6", ",KH6,KH7,", "110"},
                       {"Falkland Islands", "VP8", ",VP8,", "141"},
                       {"South Sandwich Islands", "VP8/S", "", "240"},
                       {"Kosovo", "Z6", ",Z6,", "522"}});
    table.SetDxccEntities(
        {{"339", "Japan", false, "", "", ""},
         {"522", "Kosovo", false, "2018-01-21", "", ""},
         {"229", "East Germany", true, "1973-09-17", "1990-10-02", "DM,Y2,Y3,Y4,Y5,Y6,Y7,Y8,Y9"}});
    return table;
}

inline CountryList SmallCountryList() {
    return {kUnknownEntity, "Falkland Islands", "Hawaii",
            "Japan",        "Kosovo",           "South Sandwich Islands",
            "Spain",        "United States",    "East Germany"};
}

/// A QSO line in the import form; the date as "YY-MM-DD".
inline QsoLine Line(std::string_view band, std::string_view mode, std::string_view date,
                    std::string_view call, std::string_view entity) {
    const std::string year = "20" + std::string(date.substr(0, 2));
    return FormatQsoLine({band, mode, year, date.substr(3, 2), date.substr(6, 2), call, entity},
                         LineForm::Import);
}

}  // namespace quillmark::test
