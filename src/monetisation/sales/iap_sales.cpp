/*
 * Keeps one sale as a type and a countdown, both of them saved. Server syncs and manual starts
 * meet in UpdateSale, which ends the old sale, starts the new one and raises the started event.
 * The countdown's action is EndSale, which clears both and raises the ended event.
 * ResolveDependencies must come before any update, as it supplies the clock and the server's
 * answers, and gives a restored countdown its action.
 */
#include "monetisation/sales/iap_sales.h"

#include "core/text/parsing_utils.h"
#include "core/text/strings.h"
#include "engine/log/log.h"
#include "persistence/storage/stored_field.h"

#include <cmath>

namespace Mevo {

namespace {

// In seconds. With 3597 left, a server that still says 3600 is 3 off and changes nothing; with
// 3590 left it is 10 off, and the sale starts anew.
constexpr double MaxSaleDurationDeviation = 5;
// What a stored countdown may hold, so that a sale taken in play is read back at the next start. Neither NaN nor an
// infinity is below it.
constexpr double LongestSaleSeconds = LongestStoredSeconds;

} // namespace

struct IAPSales::Saved {
    static constexpr auto SaleRoutine = BuiltIfHeld(&IAPSales::_saleRoutine, "SaleRoutine");
    static constexpr FieldList Fields{SaleRoutine,
                                      Field(&IAPSales::_currentSale, "SaleType", IAPSaleType::None,
                                            Within(IAPSaleType::None, IAPSaleType::TutorialStarterDealsGemsAndCoins))};
};

IAPSales::IAPSales(StorageDictionary storage) : _storage(storage) {
    Saved::Fields.Restore(storage, *this);
    if (Saved::SaleRoutine.IsIn(storage))
        _saleRoutine = std::make_shared<DelayedAction>(Saved::SaleRoutine.In(storage));
}

void IAPSales::ResolveDependencies(TimeKeeper& time, Server server, Mevo::PopupManager& popupManager) {
    _time = &time;
    _server = std::move(server);
    _popupManager = &popupManager;
    if (!_saleRoutine) return;
    _saleRoutine->ResolveDependencies(time, true, {this, &IAPSales::EndSale});
    _saleRoutine->EndIfIdle();
}

StorageDictionary IAPSales::Serialize() {
    Saved::Fields.Write(_storage, *this);
    return _storage;
}

double IAPSales::RemainingSaleTime() const {
    return _saleRoutine && _saleRoutine->HasRemainingTime() ? _saleRoutine->RemainingTimeSeconds() : -1;
}

// The server's "coins" are Cash here and its "gems" Gold. The sale that follows the tutorials has
// no word, so the server cannot start it.
IAPSaleType IAPSales::StringToSaleType(std::string_view text) {
    constexpr std::pair<std::string_view, IAPSaleType> Names[] = {
        {"coins", IAPSaleType::Cash},
        {"gems", IAPSaleType::Gold},
        {"starterdealgems", IAPSaleType::StarterDealGold},
        {"starterdealcoins", IAPSaleType::StarterDealCash},
        {"starterdealsgemsandcoins", IAPSaleType::StarterDealsGoldAndCash},
    };
    for (const auto& [name, type] : Names)
        if (Strings::EqualsIgnoreCase(text, name)) return type;
    return IAPSaleType::None;
}

// A failed sync leaves the running sale alone, while a successful one that names no usable sale
// ends it, unless it is the one that follows the tutorials.
void IAPSales::OnServerSync(bool success) {
    if (!success) return;
    const ServerSale sale = _server();
    const auto seconds = sale.seconds ? ParsingUtils::TryParseDouble(*sale.seconds) : std::nullopt;
    if (sale.type && seconds && std::abs(*seconds) < LongestSaleSeconds)
        return UpdateSale(StringToSaleType(*sale.type), *seconds);
    if (sale.type && seconds)
        Log::Warning("[IAPSales] Ignoring the sale '{}' of {} seconds: a sale lasts less than {:.0f} seconds.",
                     *sale.type, *sale.seconds, LongestSaleSeconds);
    UpdateSale(IAPSaleType::None, -1);
}

void IAPSales::UpdateSale(IAPSaleType type, double seconds) {
    if (_currentSale == IAPSaleType::TutorialStarterDealsGemsAndCoins) return;
    // With no sale running, the server's "none" arrives as None and -1, which equals the present
    // state, so no event is raised.
    if (type == _currentSale && std::abs(RemainingSaleTime() - seconds) <= MaxSaleDurationDeviation) return;
    // Must come before the new type is stored: EndSale, the countdown's action, reports and clears
    // whatever _currentSale holds.
    if (_saleRoutine) _saleRoutine->CompleteAction();
    _currentSale = type;
    if (type == IAPSaleType::None) return;
    _saleRoutine = std::make_shared<DelayedAction>(*_time, seconds, 1, true, Action(this, &IAPSales::EndSale));
    IAPSaleStartedEvent.Raise(type);
}

void IAPSales::EndSale() {
    _saleRoutine.reset();
    // The field is cleared before the handlers run, so one that asks for the current sale gets
    // None, while the event names the sale that ended.
    IAPSaleEndedEvent.Raise(std::exchange(_currentSale, IAPSaleType::None));
}

} // namespace Mevo
