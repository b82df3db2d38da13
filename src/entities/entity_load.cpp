#include "entities/entity_load.h"

#include <cerrno>
#include <system_error>
#include <utility>

#include "core/errors.h"
#include "entities/callsign_lookup.h"
#include "entities/cty_reader.h"
#include "storage/text_file.h"

namespace quillmark {

namespace {

// Only a file that is not there counts as missing; any other failure shows when it is read.
bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    return status.type() != std::filesystem::file_type::not_found;
}

// Runs a read of a data file; on failure gives the reason as the user sees it. A stream error
// (a folder in the file's place, a read error) counts the same as a file that will not open.
template <typename Read>
bool ReadDataFile(const std::filesystem::path& path, Read&& read, std::string& failure) {
    try {
        read(path);
        return true;
    } catch (const FileError& error) {
        failure = error.what();
    } catch (const std::system_error& error) {
        failure =
            FileErrorText(path.string(), error.code().value() != 0 ? error.code().value() : EIO);
    }
    return false;
}

bool ReadDataFile(const std::filesystem::path& path, std::string& text, std::string& failure) {
    return ReadDataFile(
        path, [&text](const std::filesystem::path& file) { text = ReadWholeFile(file); }, failure);
}

}  // namespace

std::string NoEntitiesMessage() {
    return std::string(kCtyFileName) +
           " holds no DXCC entity: no call can be placed and no QSO can get an entity name.\n"
           "Put a complete cty.dat in the program folder.";
}

std::string NoDxccAdifRowsMessage() {
    return std::string(kDxccAdifFileName) +
           " names no entity of cty.dat: imported QSOs get no entity names and the Country "
           "list is empty.\nPut the dxcc_adif.tnv shipped with the program in the program "
           "folder.";
}

std::string MissingCtyMessage() {
    return "No CTY.DAT file. This file must be located \n in the same folder as QUILLMARK.EXE file "
           "!";
}

std::string MissingDxccAdifMessage() {
    return "File dxcc_adif.tnv not exists. File must be in the exe file directory.";
}

std::string EntitiesLeftOutMessage(std::size_t leftOut) {
    return "CTY.DAT lists more than " + std::to_string(kEntityCapacity) + " entities.\n" +
           "The last " + std::to_string(leftOut) + " of them were left out.";
}

EntityLoadResult LoadEntityTable(const std::filesystem::path& programFolder) {
    EntityLoadResult result;
    const auto fail = [&result](EntityLoadFailure failure, std::string message,
                                std::filesystem::path missing = {}) {
        result.failure = failure;
        result.errorMessage = std::move(message);
        result.missingFile = std::move(missing);
        result.countryList = {kUnknownEntity};
        return std::move(result);
    };
    std::string text;
    const auto ctyPath = programFolder / kCtyFileName;
    if (!Exists(ctyPath)) {
        return fail(EntityLoadFailure::CtyMissing, MissingCtyMessage(), ctyPath);
    }
    CtyReader ctyReader;
    std::string failure;
    const auto readCty = [&ctyReader](const std::filesystem::path& path) {
        ForEachFileLine(path, [&ctyReader](std::string_view line) { ctyReader.Line(line); });
    };
    if (!ReadDataFile(ctyPath, readCty, failure)) {
        return fail(EntityLoadFailure::Unreadable, failure);
    }
    CtyReadResult cty = ctyReader.Finish();
    const auto dxccPath = programFolder / kDxccAdifFileName;
    if (!Exists(dxccPath)) {
        return fail(EntityLoadFailure::DxccAdifMissing, MissingDxccAdifMessage(), dxccPath);
    }
    if (!ReadDataFile(dxccPath, text, failure)) {
        return fail(EntityLoadFailure::Unreadable, failure);
    }
    result.countryList = ApplyDxccAdifText(cty.records, text);
    result.table = EntityTable(std::move(cty.records));
    const auto datesPath = programFolder / kDxccEntitiesFileName;
    if (Exists(datesPath)) {
        if (!ReadDataFile(datesPath, text, failure)) {
            return fail(EntityLoadFailure::Unreadable, failure);
        }
        result.table.SetDxccEntities(ReadDxccEntitiesText(text));
        // After the current entities, so their order and the choice by typing stay.
        // A deleted entity named as a current one (Comoros) keeps the one item.
        for (const EntityRecord& deleted : result.table.DeletedRecords()) {
            if (SelectCountry(result.countryList, deleted.name).index == 0) {
                result.countryList.push_back(deleted.name);
            }
        }
    }
    if (cty.leftOut > 0) {
        result.warnings.push_back(EntitiesLeftOutMessage(cty.leftOut));
    }
    // A damaged or empty file must not pass unnoticed: every import would then store bare
    // codes instead of names, and no call would be placed.
    if (result.table.Count() == 0) {
        result.warnings.push_back(NoEntitiesMessage());
    } else if (result.countryList.size() <= 1) {
        result.warnings.push_back(NoDxccAdifRowsMessage());
    }
    return result;
}

}  // namespace quillmark
