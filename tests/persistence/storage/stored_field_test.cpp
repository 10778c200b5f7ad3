/*
 * Checks field lists, which tie the members of a struct to keys in a StorageDictionary and read,
 * write and validate them in one place. Harbour covers plain fields, where a value out of range is
 * replaced and logged. Quay covers fields that its constructor builds or that accessors supply, so
 * its list and its constructor work on the same dictionary. Each test fills a dictionary by hand,
 * passes it through a list and compares members, keys and warnings.
 */
#include "persistence/storage/stored_field.h"

#include "engine/support/engine_test.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

namespace Mevo {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

enum class Season { Spring = 1, Summer = 2, Autumn = 3 };

// The initial season is Spring while the list's default is Summer, so a test can tell a default
// that was read from a member left untouched.
struct Harbour {
    float tide = 1;
    std::optional<double> wait;
    Season season = Season::Spring;
    int boats = 0;
    std::string name;
};

// Numbers out of range go to the nearest bound, so a Tide of 0 reads as 0.5. A Season out of range
// has no nearest value and takes its default, as does a NaN Tide. A NaN Wait, whose default is
// empty, reads as 60.
constexpr FieldList Fields{Field(&Harbour::tide, "Tide", 1.0f, Within(0.5f, 2.0f)),
                           Field(&Harbour::wait, "Wait", std::nullopt, Within(0.0, 60.0)),
                           Field(&Harbour::season, "Season", Season::Summer, Within(Season::Spring, Season::Autumn)),
                           Field(&Harbour::boats, "Boats", 0, UsableCounts), Field(&Harbour::name, "Name")};

using StoredFieldTest = EngineTest;

// A quay whose pier needs the quay and so cannot be assigned, whose ferry may be missing, whose berths are kept as a
// count and stored as a number of pairs, and whose name is worked out from them.
struct Quay;

struct Pier {
    Pier(Quay& quay, StorageDictionary stored) : quay(quay), stored(stored), length(stored.Get<int>("Length")) {}
    StorageDictionary Serialize() {
        stored.Set("Length", length);
        return stored;
    }

    // This reference rules out assignment, so a Pier must be built in its owner's initializer
    // list. It also ties the Pier to one Quay at one address.
    Quay& quay;
    StorageDictionary stored;
    int length;
};

struct Ferry {
    explicit Ferry(StorageDictionary stored) : stored(stored), crossings(stored.Get<int>("Crossings")) {}
    StorageDictionary Serialize() {
        stored.Set("Crossings", crossings);
        return stored;
    }

    StorageDictionary stored;
    int crossings;
};

struct Quay {
    // Defined after Quay, because its constants need pointers to members that are already
    // declared.
    struct Saved;
    explicit Quay(StorageDictionary stored);

    int berths = 0;
    Pier pier;
    std::shared_ptr<Ferry> ferry;
    std::vector<DateTime> calls;
};

struct Quay::Saved {
    static constexpr auto Pier = Built(&Quay::pier, "Pier");
    static constexpr auto Ferry = BuiltIfHeld(&Quay::ferry, "Ferry");
    // The order here is the order of the written keys. Pairs is converted both ways: 6 berths are
    // stored as 3, and 3 reads back as 6. Name has a getter but no setter, so it is written from
    // berths and its stored text is ignored.
    static constexpr FieldList Fields{
        Field<Quay>(
            StoredField<int>{"Pairs", 0, Within(0, 10)}, [](const Quay& quay) { return quay.berths / 2; },
            [](Quay& quay, int pairs) { quay.berths = 2 * pairs; }),
        Pier, Ferry,
        Field<Quay>(StoredField<std::string>{"Name"}, [](const Quay& quay) { return fmt::format("{}", quay.berths); }),
        Field(&Quay::calls, "Calls")};
};

// The pier only keeps the reference to this unfinished Quay and must not read its members yet.
// Restore comes last, once the parts that need building exist.
Quay::Quay(StorageDictionary stored) : pier(*this, Saved::Pier.In(stored)) {
    if (Saved::Ferry.IsIn(stored)) ferry = std::make_shared<Ferry>(Saved::Ferry.In(stored));
    Saved::Fields.Restore(stored, *this);
}

std::vector<std::string> KeysAndKinds(const StorageDictionary& stored) {
    std::vector<std::string> kinds;
    for (const auto& [key, value] : *stored.InternalDictionary()) kinds.push_back(key + " " + value.TypeName());
    return kinds;
}

TEST_F(StoredFieldTest, AnUnusableValueReadsAsTheNearestUsableOneWithAWarning) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float tide;
        double wait;
        int season;
        int boats;
        Harbour read;
    };
    for (const Case& each :
         {Case{1.5f, 30, 3, 7, {1.5f, 30, Season::Autumn, 7}}, Case{1e30f, 1e300, 0, -1, {2, 60, Season::Summer, 0}},
          Case{0, -5, 9, std::numeric_limits<int>::max(), {0.5f, 0, Season::Summer, 1 << 30}},
          Case{nan, std::nan(""), 2, 0, {1, 60, Season::Summer, 0}}}) {
        StorageDictionary stored;
        stored.Set("Tide", each.tide);
        stored.Set("Wait", each.wait);
        stored.Set("Season", each.season);
        stored.Set("Boats", each.boats);
        Harbour harbour;
        Fields.Read(stored, harbour);
        EXPECT_EQ(harbour.tide, each.read.tide) << each.tide;
        EXPECT_EQ(harbour.wait, each.read.wait) << each.wait;
        EXPECT_EQ(harbour.season, each.read.season) << each.season;
        EXPECT_EQ(harbour.boats, each.read.boats) << each.boats;
    }
    const auto warnings = TakeLog(LogLevel::Warning);
    // The first case gives no warning, the second and third give four each, and the last gives two
    // for its NaNs.
    EXPECT_EQ(warnings.size(), 10);
    EXPECT_THAT(warnings.front(), HasSubstr("The stored Tide of 1e+30 cannot be used; it is read as 2."));
}

TEST_F(StoredFieldTest, WritesEachFieldInItsOwnKindAndOrderAndAnEmptyOptionalNotAtAll) {
    Harbour harbour{.tide = 1.25f, .season = Season::Autumn, .boats = 3, .name = "Kelp"};
    StorageDictionary stored;
    // Left from an earlier save: writing an empty optional has to remove the key, not just skip
    // it.
    stored.Set("Wait", 5.0);
    Fields.Write(stored, harbour);
    EXPECT_THAT(KeysAndKinds(stored), ElementsAre("Tide float", "Season int32", "Boats int32", "Name string"));

    Harbour read;
    Fields.Read(stored, read);
    EXPECT_EQ(read.tide, 1.25f);
    EXPECT_EQ(read.wait, std::nullopt);
    EXPECT_EQ(read.season, Season::Autumn);
    EXPECT_EQ(read.name, "Kelp");
}

TEST_F(StoredFieldTest, WhatTheOwnerBuildsOrGivesIsWrittenInTheListsOrderAndAnEmptyPointerNotAtAll) {
    StorageDictionary pier;
    pier.Set("Length", 40);
    StorageDictionary stored;
    stored.Set("Pairs", 3);
    stored.Set("Pier", pier);
    stored.Set("Name", "old");
    stored.Set("Calls",
               std::vector<std::int64_t>{DateTime(2024, 5, 1).ToBinary(), std::numeric_limits<std::int64_t>::max()});
    Quay quay(stored);
    EXPECT_EQ(quay.berths, 6);
    // Shows that the pier was built in place and refers to this quay, not to a temporary one.
    EXPECT_EQ(&quay.pier.quay, &quay);
    EXPECT_EQ(quay.pier.length, 40);
    EXPECT_EQ(quay.ferry, nullptr);
    EXPECT_THAT(quay.calls, ElementsAre(DateTime(2024, 5, 1)));
    EXPECT_THAT(
        TakeLog(LogLevel::Warning),
        ElementsAre(HasSubstr("The stored Calls holds 9223372036854775807, which is no date; it is left out.")));

    quay.berths = 4;
    quay.pier.length = 41;
    StorageDictionary written;
    Quay::Saved::Fields.Write(written, quay);
    EXPECT_THAT(KeysAndKinds(written), ElementsAre("Pairs int32", "Pier dictionary", "Name string", "Calls list"));
    EXPECT_EQ(written.Get<int>("Pairs"), 2);
    EXPECT_EQ(written.GetStorageDict("Pier").Get<int>("Length"), 41);
    EXPECT_EQ(written.Get<std::string>("Name"), "4");

    quay.ferry = std::make_shared<Ferry>(StorageDictionary());
    quay.ferry->crossings = 9;
    Quay::Saved::Fields.Write(written, quay);
    EXPECT_EQ(Quay(written).ferry->crossings, 9);
    // The dictionary still holds the Ferry written above, so the next write has to erase it.
    quay.ferry.reset();
    Quay::Saved::Fields.Write(written, quay);
    EXPECT_FALSE(written.Contains("Ferry"));
}

TEST_F(StoredFieldTest, ASavedModelMustHoldEveryFieldButOneThatMayBeEmpty) {
    EXPECT_NO_THROW(Quay{StorageDictionary()}) << "An empty one is new";
    struct Case {
        std::vector<std::string> held;
        std::string missing;
    };
    // Ferry is absent from each case and never reported. The third case lacks both Pairs and Name,
    // and the error names the one that comes first in the list. Name is required although it is
    // not read back.
    for (const Case& each : {Case{{"Pairs", "Pier", "Name", "Calls"}, ""}, Case{{"Pairs", "Name", "Calls"}, "Pier"},
                             Case{{"Pier", "Calls"}, "Pairs"}, Case{{"Pairs", "Pier", "Calls"}, "Name"}}) {
        StorageDictionary stored;
        for (const std::string& key : each.held) {
            if (key == "Pier")
                stored.Set(key, StorageDictionary());
            else if (key == "Calls")
                stored.Set(key, std::vector<std::int64_t>());
            else if (key == "Name")
                stored.Set(key, "");
            else
                stored.Set(key, 1);
        }
        if (each.missing.empty()) {
            EXPECT_NO_THROW(Quay{stored});
        } else {
            EXPECT_THROW(
                {
                    try {
                        // Braces are needed: Quay(stored); would declare a new variable called
                        // stored.
                        Quay{stored};
                    } catch (const MissingKeyError& error) {
                        EXPECT_EQ(error.what(), fmt::format("The stored {} is missing.", each.missing));
                        throw;
                    }
                },
                MissingKeyError);
        }
    }
    // Restore takes an empty dictionary for a new model, but Require does not.
    EXPECT_THROW(Quay::Saved::Fields.Require(StorageDictionary()), MissingKeyError) << "Even an empty one";
}

} // namespace
} // namespace Mevo
