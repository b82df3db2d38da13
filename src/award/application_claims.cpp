#include "award/application_claims.h"

namespace quillmark {

std::vector<RowClaim> ClaimsOfApplication(const Application& application,
                                          const CheckReferences& references) {
    QsoGroups groups;
    for (const RecordedQso& qso : application.qsos) {
        groups.Of(qso.list).Append(qso.line);
    }
    const SheetCheck check = CheckSheetErrors(groups.single, groups.multiple,
                                              {.entities = references.entities,
                                               .countries = references.countries,
                                               .today = references.today,
                                               .applicantCall = std::nullopt});
    const SheetClaims sheetClaims = ClaimsOfSheets(groups.single, groups.multiple, check);
    // Stored lines are in sheet order, but each list's lines are taken in their own order, so a
    // file edited by hand still pairs every line with its claim.
    std::vector<RowClaim> claims;
    claims.reserve(application.qsos.size());
    size_t single = 0;
    size_t multiple = 0;
    for (const RecordedQso& qso : application.qsos) {
        claims.push_back(qso.list == GroupKind::Single ? sheetClaims.single[single++]
                                                       : sheetClaims.multiple[multiple++]);
    }
    return claims;
}

}  // namespace quillmark
