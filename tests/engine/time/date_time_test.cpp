/*
 * Checks calendar arithmetic, the engine's clock and the stored form of times. The zone is swapped
 * through ICU's process-wide default, so the fixture puts the device's own back after each test.
 */
#include "engine/time/date_time.h"

#include "engine/support/engine_test.h"

#include <unicode/timezone.h>

namespace Mevo {
namespace {

class DateTimeTest : public EngineTest {
protected:
    ~DateTimeTest() override { icu::TimeZone::setDefault(*_deviceZone); }

    // ICU takes ownership of the zone made here.
    static void MoveTo(const char* zone) { icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone(zone)); }

private:
    // Taken before a test's body can move the zone.
    std::unique_ptr<icu::TimeZone> _deviceZone{icu::TimeZone::createDefault()};
};

TEST_F(DateTimeTest, FollowsTheCalendarAndTheEnginesClock) {
    EXPECT_EQ(DateTime(1970, 1, 1), DateTime::UnixEpoch());
    EXPECT_EQ(DateTime::MaxValue().ToString(), "9999-12-31 23:59:59");
    EXPECT_EQ(DateTime(2024, 2, 28, 23, 59, 30).AddSeconds(45).ToString(), "2024-02-29 00:00:15");
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue().AddSeconds(-1), std::out_of_range);
    EXPECT_THROW(TimeSpan::FromSeconds(1e30), std::overflow_error);

    const DateTime before = DateTime::UtcNow();
    // 86,400 + 3,600 + 60 + 1 seconds: one of each unit.
    clock->Advance(90'061);
    const TimeSpan passed = DateTime::UtcNow() - before;
    EXPECT_EQ((std::array{passed.Days(), passed.Hours(), passed.Minutes(), passed.Seconds()}),
              (std::array{1, 1, 1, 1}));
}

TEST_F(DateTimeTest, StoresALocalTimeAsItsInstant) {
    MoveTo("Europe/Oslo");
    const DateTime utc(2024, 7, 1, 10, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(utc.ToBinary(), utc.Ticks() | std::int64_t{1} << 62);
    EXPECT_EQ(DateTime::FromBinary(utc.ToBinary()).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(utc.ToLocalTime().Hour(), 12);
    // A time of no stated kind counts as local, an hour ahead of UTC in January.
    EXPECT_EQ(DateTime(2024, 1, 1, 12).ToUniversalTime().Hour(), 11);
    // Oslo being ahead, its tick 0 would fall before the first instant in UTC; it comes back as
    // the minimum.
    EXPECT_EQ(DateTime::FromBinary(DateTime(0, DateTimeKind::Local).ToBinary()), DateTime::MinValue());

    const std::int64_t stored = utc.ToLocalTime().ToBinary();
    // The ticks are those of 10:00 UTC, with the sign bit marking local time, so Tokyo reads
    // 19:00.
    EXPECT_EQ(stored, utc.Ticks() | INT64_MIN);
    MoveTo("Asia/Tokyo");
    EXPECT_EQ(DateTime::FromBinary(stored).Hour(), 19);
    EXPECT_THROW(DateTime::FromBinary(DateTime::MaxTicks + 1), std::invalid_argument);
}

} // namespace
} // namespace Mevo
