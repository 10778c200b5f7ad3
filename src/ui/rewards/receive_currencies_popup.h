// Currencies that are about to be received. However it is closed, its request is collected, once.
#pragma once

#include "ui/popups/popup.h"

#include <vector>

namespace Mevo {

class Currency;

class ReceiveCurrenciesPopup final : public Popup {
public:
    ReceiveCurrenciesPopup();

    void Init(Game& game) override;
    void Open(const PopupRequestPtr& request) override;
    void Refresh(const PopupRequestPtr& request) override;
    void Close() override;

    void OnCollectClicked();

private:
    SceneObject& CreateRow(const Currency& currency);
    void CreateRows();
    void DestroyRows();
    void CollectCurrencies();

    SceneObject* _currencyRewardsParent = nullptr;
    std::vector<SceneObject*> _views;
};

} // namespace Mevo
