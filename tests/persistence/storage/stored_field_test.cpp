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

struct Harbour {
    float tide = 1;
    std::optional<double> wait;
    Season season = Season::Spring;
    int boats = 0;
    std::string name;
};

constexpr FieldList Fields{Field(&Harbour::tide, "Tide", 1.0f, Within(0.5f, 2.0f)),
                           Field(&Harbour::wait, "Wait", std::nullopt, Within(0.0, 60.0)),
                           Field(&Harbour::season, "Season", Season::Summer, Within(Season::Spring, Season::Autumn)),
                           Field(&Harbour::boats, "Boats", 0, UsableCounts), Field(&Harbour::name, "Name")};

using StoredFieldTest = EngineTest;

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
    EXPECT_EQ(warnings.size(), 10);
    EXPECT_THAT(warnings.front(), HasSubstr("The stored Tide of 1e+30 cannot be used; it is read as 2."));
}

TEST_F(StoredFieldTest, WritesEachFieldInItsOwnKindAndOrderAndAnEmptyOptionalNotAtAll) {
    Harbour harbour{.tide = 1.25f, .season = Season::Autumn, .boats = 3, .name = "Kelp"};
    StorageDictionary stored;
    stored.Set("Wait", 5.0);
    Fields.Write(stored, harbour);
    std::vector<std::string> kinds;
    for (const auto& [key, value] : *stored.InternalDictionary()) kinds.push_back(key + " " + value.TypeName());
    EXPECT_THAT(kinds, ElementsAre("Tide float", "Season int32", "Boats int32", "Name string"));

    Harbour read;
    Fields.Read(stored, read);
    EXPECT_EQ(read.tide, 1.25f);
    EXPECT_EQ(read.wait, std::nullopt);
    EXPECT_EQ(read.season, Season::Autumn);
    EXPECT_EQ(read.name, "Kelp");
}

} // namespace
} // namespace Mevo
