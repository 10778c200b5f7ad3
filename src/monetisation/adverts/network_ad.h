// One advert of the SDK, whose many events it turns into one result on the main thread.
#pragma once

#include "core/packages/debug_utility.h"
#include "engine/scene/routine.h"
#include "platform/adverts/advert_sdk.h"

#include <optional>

namespace Mevo {

/// Once shown it keeps itself alive until it has closed and been paid for, whatever becomes of its provider.
class NetworkAd final : public Receiver, public std::enable_shared_from_this<NetworkAd> {
public:
    using AdShownEventHandler = Delegate<void(bool impressionRecorded, bool clicked, bool completed)>;

    NetworkAd(AdType type, std::string adUnitId, DebugTools::DebugUtility log)
        : _type(type), _adUnitId(std::move(adUnitId)), _log(std::move(log)) {}

    std::string AdapterName() const;
    bool IsLoaded() const { return _advert && _advert->CanShow(); }
    bool IsPaid() const { return _isPaid; }

    /// Ends when the SDK has answered, with an advert or without.
    Routine LoadAd();
    /// The callback follows, once, only when this returns true.
    bool ShowAd(AdShownEventHandler callback);
    void Release();

private:
    void OnAdLoaded(std::shared_ptr<ISdkAdvert> advert, const AdError& error);
    void OnPaid(const AdValue& value);
    void OnClosed();
    void ExecuteAdClosedOnMainThread();
    static Routine ReleaseWhenPaidRoutine(std::shared_ptr<NetworkAd> ad);

    AdType _type;
    std::string _adUnitId;
    DebugTools::DebugUtility _log;
    std::shared_ptr<ISdkAdvert> _advert;
    AdShownEventHandler _callback;
    bool _hasAnswered = false;
    bool _shown = false;
    bool _opened = false;
    bool _closed = false;
    bool _impressionRecorded = false;
    bool _clicked = false;
    bool _rewarded = false;
    bool _isPaid = false;
};

using INetworkAd = NetworkAd;
using NetworkVideoAd = NetworkAd;
using NetworkInterstitialAd = NetworkAd;

namespace AdvertUtilities {

std::string ToDebugString(const AdError& error);
std::string ToDebugString(const AdValue& value);
std::string ToDebugString(const AdReward& reward);

} // namespace AdvertUtilities

} // namespace Mevo
