#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "award/application_claims_cache.h"
#include "award/pending_slots.h"
#include "award/sheet_check_fixture.h"
#include "storage/applications_file.h"
#include "support/other_user.h"
#include "support/temp_folder.h"

namespace quillmark {
namespace {

using test::Line;
using test::TempFolder;

const EntityTable kEntities = test::SmallEntityTable();
const CountryList kCountries = test::SmallCountryList();
constexpr CalendarDate kToday{2026, 12, 16};

const QsoLine kJapan20Cw = Line("20M", "CW", "08-01-02", "JA1ABC", "Japan");
const QsoLine kJapan40Ph = Line("40M", "PHONE", "09-01-02", "JA2ABC", "Japan");
const QsoLine kSpain15Cw = Line("15M", "CW", "09-03-04", "EA1AA", "Spain");

CheckReferences References(const CountryList& countries = kCountries,
                           const CalendarDate& today = kToday,
                           const GrantedCredits* granted = nullptr) {
    return {.entities = kEntities,
            .countries = countries,
            .today = today,
            .applicantCall = std::nullopt,
            .granted = granted};
}

void Record(const TempFolder& folder, std::vector<QsoLine> single, std::vector<QsoLine> multiple) {
    QsoGroups groups;
    for (QsoLine& line : single) {
        groups.single.Append(std::move(line));
    }
    for (QsoLine& line : multiple) {
        groups.multiple.Append(std::move(line));
    }
    RecordApplication(folder.path(), groups, {2026, 1, 5}, "cards");
}

// Each pending slot with its application, as one text: two reads compare whole.
std::string Shown(const PendingSlots& pending) {
    std::string text;
    for (const GrantedSlot& slot : pending.Slots().Slots()) {
        text += GrantedSlotLine(slot) + " in " +
                std::to_string(pending.ApplicationOf(slot.entity, slot.column).value_or(0)) + "\n";
    }
    return text;
}

// What the applications file gives without any kept claims.
std::string Fresh(const TempFolder& folder, const CheckReferences& references,
                  const ApplicationStates& states = {}) {
    return Shown(PendingSlotsOf(ReadApplications(folder.path()).applications, references, states));
}

std::string Read(const TempFolder& folder, const CheckReferences& references,
                 const ApplicationStates& states = {}) {
    return Shown(ReadPendingSlots(folder.path(), references, states).pending);
}

std::string CacheText(const TempFolder& folder) {
    return folder.Read(ApplicationClaimsCachePath(folder.path()).filename().string());
}

TEST(ApplicationClaimsCache, GivesWhatTheApplicationsGiveWhenWorkedOutAndWhenReadBack) {
    TempFolder folder;
    Record(folder, {kJapan20Cw}, {kSpain15Cw});
    Record(folder, {kJapan40Ph, kJapan20Cw}, {});
    Record(folder, {kSpain15Cw}, {});
    GrantedCredits granted;
    granted.Grant("Japan", *AwardColumnOfName("Mixed"));
    ApplicationStates states;
    states.Set(1).answered = CalendarDate{2026, 4, 1};
    const CheckReferences references = References(kCountries, kToday, &granted);

    const std::string expected = Fresh(folder, references, states);
    ASSERT_NE(expected.find("40M,JAPAN in 2"), std::string::npos) << expected;
    EXPECT_EQ(expected.find("Mixed,JAPAN"), std::string::npos) << expected;
    EXPECT_EQ(Read(folder, references, states), expected);  // worked out, then kept
    EXPECT_FALSE(CacheText(folder).empty());
    EXPECT_EQ(Read(folder, references, states), expected);  // read back
    // Answered states and granted credits are applied afresh at every read.
    EXPECT_EQ(Read(folder, References()), Fresh(folder, References()));
}

TEST(ApplicationClaimsCache, TheDamagedLinesMessageIsKeptWithTheClaims) {
    TempFolder folder;
    Record(folder, {kJapan20Cw}, {});
    std::filesystem::path path = ApplicationsFilePath(folder.path());
    folder.Write(path.filename().string(), folder.Read(path.filename().string()) + "garbage\r\n");
    const std::string expected = ReadApplications(folder.path()).damagedLines;
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(ReadPendingSlots(folder.path(), References(), {}).damagedLines, expected);
    EXPECT_EQ(ReadPendingSlots(folder.path(), References(), {}).damagedLines, expected);
}

// After each change the kept claims are stale: the read must give what the files now give.
struct StaleCase {
    const char* what;
    CheckReferences before;
    std::function<void(const TempFolder&)> change;
    CheckReferences after;
};

TEST(ApplicationClaimsCache, ClaimsKeptForOtherFilesOrDaysAreWorkedOutAfresh) {
    const CountryList withoutSpain = {kUnknownEntity, "Japan"};
    auto nothing = [](const TempFolder&) {};
    const StaleCase cases[] = {
        {"another application recorded", References(),
         [](const TempFolder& folder) { Record(folder, {kJapan40Ph}, {}); }, References()},
        {"an application removed", References(),
         [](const TempFolder& folder) { RemoveApplication(folder.path(), 1); }, References()},
        {"the entity data changed: Spain came into the Country list", References(withoutSpain),
         [](const TempFolder& folder) { folder.Write("dxcc_adif.tnv", "281   EA    Spain\r\n"); },
         References()},
        {"a QSO dated after the day they were worked out on now lies in the past", References(),
         nothing, References(kCountries, {2026, 12, 25})},
        {"the clock went back before the day they were worked out on", References(), nothing,
         References(kCountries, {2026, 12, 10})},
        {"another year widens the two-digit years otherwise", References(), nothing,
         References(kCountries, {2008, 6, 1})},
    };
    for (const StaleCase& c : cases) {
        TempFolder folder;
        folder.Write("dxcc_adif.tnv", "339   JA    Japan\r\n");
        Record(folder, {kJapan20Cw, kSpain15Cw}, {});
        Record(folder,
               {Line("10M", "CW", "26-12-12", "JA3ABC", "Japan"),
                Line("6M", "CW", "26-12-20", "JA4ABC", "Japan")},
               {});
        const std::string kept = Read(folder, c.before);  // worked out and kept
        c.change(folder);
        ASSERT_NE(kept, Fresh(folder, c.after)) << c.what;
        EXPECT_EQ(Read(folder, c.after), Fresh(folder, c.after)) << c.what;
        EXPECT_EQ(Read(folder, c.after), Fresh(folder, c.after)) << c.what << ", read back";
    }
}

TEST(ApplicationClaimsCache, ADamagedCacheIsIgnoredAndWrittenAgain) {
    const std::vector<std::pair<const char*, std::function<std::string(std::string)>>> damages = {
        {"cut before its end", [](std::string text) { return text.substr(0, text.size() / 2); }},
        {"an application number altered",
         [](std::string text) {
             const size_t slot = text.find("slot\t");
             const size_t numbers = text.find('\t', slot + 5) + 1;
             text[numbers] = '7';
             return text;
         }},
        {"a line added after its end",
         [](std::string text) { return text + "slot\t0\t1\tJAPAN\r\n"; }},
        {"empty", [](std::string) { return std::string(); }},
        {"not text at all", [](std::string) { return std::string("\x01\x02\xff\r\n\r\n", 6); }},
    };
    for (const auto& [what, damage] : damages) {
        TempFolder folder;
        Record(folder, {kJapan20Cw, kSpain15Cw}, {});
        Record(folder, {kJapan40Ph}, {kJapan20Cw});
        const std::string expected = Fresh(folder, References());
        Read(folder, References());
        const std::string kept = CacheText(folder);
        const std::string name = ApplicationClaimsCachePath(folder.path()).filename().string();
        folder.Write(name, damage(kept));

        EXPECT_EQ(Read(folder, References()), expected) << what;
        EXPECT_EQ(CacheText(folder), kept) << what << ": written again whole";
    }
}

TEST(ApplicationClaimsCache, IsNoMoreReadableThanTheApplicationsFile) {
    TempFolder folder;
    Record(folder, {kJapan20Cw}, {});
    ::chmod(ApplicationsFilePath(folder.path()).c_str(), 0600);
    Read(folder, References());
    struct stat info {};
    ASSERT_EQ(::stat(ApplicationClaimsCachePath(folder.path()).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(ApplicationClaimsCache, ALinkAnotherUserPlantedIsNeitherReadNorWritten) {
    if (!test::MayGiveFilesAway()) {
        GTEST_SKIP() << "only root can plant a link owned by another user";
    }
    TempFolder folder;
    Record(folder, {kJapan20Cw, kSpain15Cw}, {});
    Read(folder, References());
    const std::filesystem::path cache = ApplicationClaimsCachePath(folder.path());
    const std::string kept = CacheText(folder);
    const std::filesystem::path secret = folder.Write("secret", kept);
    std::filesystem::remove(cache);
    // The applications file changed in place, its size and time kept: the planted file's key
    // still fits it, so only refusing the link keeps its claims out.
    const std::filesystem::path applications = ApplicationsFilePath(folder.path());
    struct stat before {};
    ASSERT_EQ(::stat(applications.c_str(), &before), 0);
    std::string text = folder.Read(applications.filename().string());
    text.replace(text.find(" 20M"), 4, " 40M");
    {
        std::fstream file(applications, std::ios::in | std::ios::out | std::ios::binary);
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, applications.c_str(), times, 0), 0);
    test::PlantLinkOfOtherUser(secret, cache);

    const std::string expected = Fresh(folder, References());
    ASSERT_NE(expected.find("40M"), std::string::npos);
    EXPECT_EQ(Read(folder, References()), expected);
    EXPECT_TRUE(std::filesystem::is_symlink(cache));
    EXPECT_EQ(folder.Read("secret"), kept);
}

}  // namespace
}  // namespace quillmark
