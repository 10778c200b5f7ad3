/*
 * Reads the server's undelivered gifts, offers them in a popup and, once they are collected,
 * credits the balance, consumes them on the server side and saves. TryConsumingGifts runs from
 * Init and, while a popup is showing, again after 60 seconds, reading the gifts afresh.
 */
#include "session/online/server_gift_consumer.h"

#include "engine/routines/action_invoker.h"
#include "game/economy/receive_currencies_popup_request.h"
#include "services/server/game_server.h"
#include "session/dravona.h"
#include "session/game.h"

namespace Mevo {

void ServerGiftConsumer::Init(Dravona& dravona) {
    _dravona = &dravona;
    TryConsumingGifts();
}

void ServerGiftConsumer::TryConsumingGifts() {
    // What was collected earlier stays in the inbox as an amount of 0.
    const Currencies gift = _dravona->Forever().GameServer().OskelServer().Gifts().Undelivered().Filter(
        [](const std::string&, std::int64_t amount) { return amount != 0; });
    if (gift.IsEmpty()) return;

    PopupManager& popups = _dravona->Game().PopupManager();
    if (popups.IsShowingPopup())
        return ActionInvoker::Invoke(*this, {this, [this] { TryConsumingGifts(); }}, ConsumptionRetryTime, false);
    // The popup answers after this function has returned, so the action holds its own copy of the
    // gift; the same amounts are later credited and consumed.
    popups.RequestPopup<ReceiveCurrenciesPopupRequest>(gift, Action(this, [this, gift] { OnCollectCurrencies(gift); }));
}

void ServerGiftConsumer::OnCollectCurrencies(const Currencies& giftCurrencies) {
    for (const Currency& currency : giftCurrencies)
        _dravona->Game().Balance().EarnCurrencies(currency, EarnSource(currency.Name()));
    _dravona->Forever().GameServer().OskelServer().Gifts().ConsumeCurrencies(giftCurrencies);
    _dravona->SaveAll();
}

} // namespace Mevo
