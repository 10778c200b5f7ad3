// The one sale that may be running in the shop, on a timer of the real timeline.
#pragma once

#include "game/clock/delayed_action.h"
#include "values/iap_sale_type.h"

#include <functional>

namespace Mevo {

class PopupManager;

class IAPSales final : public ICanSerialize, public Receiver {
public:
    static constexpr std::string_view IAPSaleTypeKey = "saletype";
    static constexpr std::string_view IAPSaleDurationKey = "saleseconds";

    /// The values of those two keys in the server's last word.
    struct ServerSale {
        std::optional<std::string> type;
        std::optional<std::string> seconds;
    };
    using Server = std::function<ServerSale()>;

    explicit IAPSales(StorageDictionary storage = {});
    void ResolveDependencies(TimeKeeper& time, Server server, Mevo::PopupManager& popupManager);
    StorageDictionary Serialize() override;

    IAPSaleType CurrentSale() const { return _currentSale; }
    /// Seconds; -1 without any.
    double RemainingSaleTime() const;
    Mevo::PopupManager& PopupManager() const { return *_popupManager; }
    static IAPSaleType StringToSaleType(std::string_view text);

    /// Neither replaces the sale that follows the tutorials, nor restarts a sale that is merely named again.
    void StartManualSale(IAPSaleType type, double seconds) { UpdateSale(type, seconds); }
    void OnServerSync(bool success);

    Event<IAPSaleType> IAPSaleStartedEvent;
    Event<IAPSaleType> IAPSaleEndedEvent;

private:
    struct Saved;

    void UpdateSale(IAPSaleType type, double seconds);
    void EndSale();

    StorageDictionary _storage;
    TimeKeeper* _time = nullptr;
    Server _server;
    Mevo::PopupManager* _popupManager = nullptr;
    std::shared_ptr<DelayedAction> _saleRoutine;
    IAPSaleType _currentSale = IAPSaleType::None;
};

} // namespace Mevo
