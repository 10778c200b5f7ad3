// A request to show currencies that are about to be received. It is the collect action that adds them.
#pragma once

#include "engine/events/delegate.h"
#include "popups/popup_request.h"
#include "values/currencies.h"

#include <utility>

namespace Mevo {

class ReceiveCurrenciesPopupRequest final : public PopupRequest {
public:
    ReceiveCurrenciesPopupRequest(Currencies toReceive, Action collectCallback)
        : PopupRequest(PopupType::ReceiveCurrenciesPopup, {}),
          _toReceive(std::move(toReceive)),
          _collectCallback(std::move(collectCallback)) {}

    const Currencies& ToReceive() const { return _toReceive; }

    /// Runs the collect action the first time only.
    void Collect() { std::exchange(_collectCallback, nullptr)(); }

private:
    Currencies _toReceive;
    Action _collectCallback;
};

} // namespace Mevo
