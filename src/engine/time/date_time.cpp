/*
 * Converts between tick counts, calendar fields, time zones and a packed 64-bit form. Calendar
 * fields are checked and turned into ticks, which the tick constructor holds to the range; the
 * date getters divide the ticks back. Zone conversions look up the device's offset for the moment
 * in question and clamp at the ends of the range, where the constructor would throw. The binary
 * form relies on the same lookup when the kind is local.
 */
#include "engine/time/date_time.h"

#include "engine/engine_setup.h"
#include "engine/handed.h"
#include "engine/time/clock.h"

#include <fmt/format.h>
#include <unicode/timezone.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>

namespace Mevo {
namespace {

constexpr int KindShift = 62;
// MaxTicks is about 3.16e18 and this about 4.61e18; the gap leaves room to tell wrapped negative
// ticks from real ones.
constexpr std::int64_t TicksCeiling = std::int64_t{1} << KindShift;
constexpr std::chrono::sys_days FirstDay = std::chrono::year(1) / 1 / 1;

std::chrono::year_month_day CalendarDate(std::int64_t ticks) {
    // Ticks are never negative here, so the division rounds down: 864'000'000'000 gives day 1,
    // which is 2 January of the year 1.
    return FirstDay + std::chrono::days(ticks / TimeSpan::TicksPerDay);
}

std::int64_t TicksOf(int year, int month, int day, int hour, int minute, int second) {
    const auto within = [](int value, int min, int max) { return value >= min && value <= max; };
    const std::chrono::year_month_day date = std::chrono::year(year) / month / day;
    // The plain ranges are needed because the calendar types cannot hold every int: a month of 257
    // may turn into 1. ok() refuses days such as 30 February.
    if (!within(year, 1, 9999) || !within(month, 1, 12) || !within(day, 1, 31) || !date.ok() || !within(hour, 0, 23) ||
        !within(minute, 0, 59) || !within(second, 0, 59)) {
        throw std::out_of_range("There is no such date and time.");
    }
    return (std::chrono::sys_days(date) - FirstDay).count() * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
           minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond;
}

// How far the device's clock is ahead of UTC at a moment given in local or in universal ticks.
std::int64_t ZoneOffset(std::int64_t ticks, DateTimeKind kind) {
    const std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createDefault());
    const std::int64_t milliseconds =
        ticks / TimeSpan::TicksPerMillisecond - DateTime::UnixEpochTicks / TimeSpan::TicksPerMillisecond;
    std::int32_t standard = 0;
    std::int32_t daylight = 0;
    UErrorCode status = U_ZERO_ERROR;
    zone->getOffset(static_cast<UDate>(milliseconds), kind == DateTimeKind::Local, standard, daylight, status);
    // Both parts are in milliseconds, daylight saving on top of the standard offset; a failed
    // lookup counts as UTC.
    return U_SUCCESS(status) ? (standard + daylight) * TimeSpan::TicksPerMillisecond : 0;
}

DateTime Clamped(std::int64_t ticks, DateTimeKind kind) {
    return DateTime(std::clamp<std::int64_t>(ticks, 0, DateTime::MaxTicks), kind);
}

DateTime LocalTimeAt(std::int64_t utcTicks) {
    return Clamped(utcTicks + ZoneOffset(utcTicks, DateTimeKind::Utc), DateTimeKind::Local);
}

} // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : _ticks(ticks), _kind(kind) {
    if (ticks < 0 || ticks > MaxTicks) throw std::out_of_range("The date lies outside the years 1 to 9999.");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(TicksOf(year, month, day, hour, minute, second), kind) {}

DateTime DateTime::UtcNow() {
    return DateTime(Handed<const EngineSetup>::Get().clock->UtcTicks(), DateTimeKind::Utc);
}

DateTime DateTime::FromBinary(std::int64_t binary) {
    // Local is 2, whose set bit lands on the sign bit, so a local time is stored as a negative
    // number.
    const bool local = binary < 0;
    std::int64_t ticks = binary & (TicksCeiling - 1);
    // The instant of a local time at either end of the range may lie up to a day outside it.
    const std::int64_t slack = local ? TimeSpan::TicksPerDay : 0;
    // An instant before the year 1 was masked to just under 2^62. Midnight on the first day, one
    // hour ahead of UTC, is stored as 2^62 - 36'000'000'000 and becomes -36'000'000'000 again.
    if (ticks > TicksCeiling - slack) ticks -= TicksCeiling;
    if (ticks > MaxTicks + slack) throw std::invalid_argument("The value is no binary date-time.");
    return local ? LocalTimeAt(ticks) : DateTime(ticks, static_cast<DateTimeKind>(binary >> KindShift));
}

std::int64_t DateTime::ToBinary() const {
    const std::int64_t ticks = _kind == DateTimeKind::Local ? _ticks - ZoneOffset(_ticks, _kind) : _ticks;
    // The mask keeps a negative instant from spilling into the bits of the kind.
    return (ticks & (TicksCeiling - 1)) | static_cast<std::int64_t>(_kind) << KindShift;
}

int DateTime::Year() const {
    return static_cast<int>(CalendarDate(_ticks).year());
}

int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(CalendarDate(_ticks).month()));
}

int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(CalendarDate(_ticks).day()));
}

DateTime DateTime::ToLocalTime() const {
    return _kind == DateTimeKind::Local ? *this : LocalTimeAt(_ticks);
}

DateTime DateTime::ToUniversalTime() const {
    if (_kind == DateTimeKind::Utc) return *this;
    return Clamped(_ticks - ZoneOffset(_ticks, DateTimeKind::Local), DateTimeKind::Utc);
}

std::string DateTime::ToString() const {
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", Year(), Month(), Day(), Hour(), Minute(), Second());
}

} // namespace Mevo
