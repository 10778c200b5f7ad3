// A request to celebrate a level and pay its reward.
#pragma once

#include "popups/popup_request.h"

#include <cstdint>

namespace Mevo {

class Balance;
class Properties;

// Only carries the data; nothing here pays out. The balance and the properties are held by
// reference, so both must outlive the request, including any time it spends in the queue.
class LevelUpPopupRequest final : public PopupRequest {
public:
    LevelUpPopupRequest(std::int64_t newLevel, Mevo::Balance& balance, const Properties& props)
        : PopupRequest(PopupType::LevelUpPopup, {.enqueue = true}),
          _newLevel(newLevel),
          _balance(balance),
          _props(props) {}

    std::int64_t NewLevel() const { return _newLevel; }
    Mevo::Balance& Balance() const { return _balance; }
    const Properties& Props() const { return _props; }

private:
    std::int64_t _newLevel;
    Mevo::Balance& _balance;
    const Properties& _props;
};

} // namespace Mevo
