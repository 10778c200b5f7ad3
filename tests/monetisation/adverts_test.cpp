/*
 * Runs the advert code against a scripted SDK, in which nothing happens until the test calls a
 * stored callback or raises an advert's event. AdvertsTest provides that SDK and answers its
 * starts and loads; VideosTest adds the game objects that VideoAds depends on. The usual path is
 * Start, then Fill for the cached adverts, then a show and the advert's events, with steps in
 * between so that the code can react. Adverts are held by weak pointer, so expiry shows when the
 * provider has let go.
 */
#include "engine/support/engine_test.h"
#include "game/pacing/session_restarter.h"
#include "game/settings/settings.h"
#include "game/stats/seconds_played_counter.h"
#include "monetisation/adverts/hud_video_ads.h"
#include "monetisation/adverts/interstitial_ads.h"
#include "monetisation/adverts/interstitial_ads_triggers.h"
#include "monetisation/adverts/video_ads.h"
#include "monetisation/support/economy.h"
#include "popups/generic_popup_request.h"
#include "services/support/online_test.h"

namespace Mevo {
namespace {

using namespace testing;

struct ScriptedAdvert final : ISdkAdvert {
    bool CanShow() const override { return !wasShown; }
    void Show() override { wasShown = true; }
    std::string AdapterClassName() const override { return {}; }

    // Raises the events of a normal showing in order, the reward before the close. A video closed
    // without its reward is reported to the caller as false.
    void PlayAndClose(bool rewards) const {
        OpenedEvent.Raise();
        ImpressionRecordedEvent.Raise();
        if (rewards) RewardedEvent.Raise({});
        ClosedEvent.Raise();
    }

    bool wasShown = false;
};

/// Answers nothing until the test does.
struct ScriptedSdk final : IAdvertSdk {
    void Initialize(Action completed) override { starts.push_back(std::move(completed)); }
    void ApplyDefaultRequestConfiguration() override {}
    void SetConsent(const AdapterConsent& consent) override { consents.push_back(consent.fourthConsentString); }
    void Load(AdType, const std::string&, LoadCallback completed) override { loads.push_back(std::move(completed)); }

    std::vector<Action> starts;
    std::vector<std::string> consents;
    std::vector<LoadCallback> loads;
};

class AdvertsTest : public OnlineTest<> {
protected:
    AdvertsTest() {
        Connect();
        Engine::Provide<IAdvertSdk>(sdk);
    }

    template <class Cache>
    void Start(Cache& cache) {
        // The SDK's start can be answered once StartCaching has asked for it; at(0) throws if
        // nothing did. The two steps let the first load go out, which Fill and NoFill need.
        cache.StartCaching();
        sdk->starts.at(0)();
        Step(2);
    }

    /// Answers the latest load. The advert is the game's alone to keep alive.
    std::weak_ptr<ScriptedAdvert> Fill() {
        const auto advert = std::make_shared<ScriptedAdvert>();
        // Answered callbacks stay in loads, so a new load must have gone out before the next Fill
        // or NoFill, or the old one is answered again.
        sdk->loads.back()(advert, {});
        Step(2);
        return advert;
    }

    void NoFill() {
        sdk->loads.back()(nullptr, {.message = "No fill"});
        Step(2);
    }

    AdProvider::AdShownDelegate Record() {
        return {this, [this](bool success, bool) { results.push_back(success); }};
    }

    const std::shared_ptr<ScriptedSdk> sdk = std::make_shared<ScriptedSdk>();
    std::vector<bool> results;
};

TEST_F(AdvertsTest, TheSdkStartsOnceAndHearsOfConsentBeforeAnyLoad) {
    AdProvider videos(AdType::Video);
    AdProvider interstitials(AdType::Interstitial);
    videos.StartCaching();
    interstitials.StartCaching();
    RunFor(30);
    EXPECT_FALSE(videos.ShowAd(Record()));
    ASSERT_THAT(sdk->starts, SizeIs(1));
    EXPECT_THAT(sdk->loads, IsEmpty());

    sdk->starts[0]();
    Step(2);
    EXPECT_THAT(sdk->loads, SizeIs(2));
    AnswerConsent(true);
    // The "0" was sent without an answer from the player; AnswerConsent adds the "1".
    EXPECT_THAT(sdk->consents, ElementsAre("0", "1"));
    EXPECT_THAT(results, IsEmpty());
}

TEST_F(AdvertsTest, TheBackOffGrowsToItsLimitAndNeverResets) {
    frameSeconds = 0.25;
    AdProvider provider(AdType::Video);
    Start(provider);
    for (int failures = 1; failures <= 26; ++failures) {
        // A success in the middle must not shorten the wait: the fourth failure still waits 25
        // seconds. One Fill leaves the cache short of its two adverts, so another load is out for
        // NoFill to answer.
        if (failures == 4) Fill();
        const std::size_t loads = sdk->loads.size();
        // 10 seconds after the first failure, 15 after the second, and 125 from the 24th on, where
        // 5 + 5 * 24 reaches the limit.
        const int wait = std::min(5 + 5 * failures, 125);
        NoFill();
        EXPECT_THAT(TakeLog(LogLevel::Warning),
                    ElementsAre("[VideoAdsProvider] OnAdLoaded error:\nReason=No fill",
                                fmt::format("[VideoAdsProvider] Ad Failed To Load. Retrying in {} seconds", wait)));
        RunFor(wait - 1);
        ASSERT_EQ(sdk->loads.size(), loads);
        RunFor(2);
        ASSERT_EQ(sdk->loads.size(), loads + 1);
    }
}

TEST_F(AdvertsTest, AnAdvertThatFailsToShowIsReleasedAtOnceAndAShownOneWhenItIsPaid) {
    AdProvider provider(AdType::Video);
    Start(provider);
    const auto failing = Fill();
    const auto shown = Fill();
    // Two adverts fill the cache, so no third load goes out until one of them is used.
    EXPECT_THAT(sdk->loads, SizeIs(2));

    ASSERT_TRUE(provider.ShowAd(Record()));
    failing.lock()->FailedToShowEvent.Raise({});
    Step(3);
    EXPECT_THAT(results, ElementsAre(false));
    EXPECT_TRUE(failing.expired());
    EXPECT_THAT(sdk->loads, SizeIs(3));

    ASSERT_TRUE(provider.ShowAd(Record()));
    shown.lock()->OpenedEvent.Raise();
    // A failure reported after the advert has opened is ignored: the result comes from the showing
    // that follows, as true.
    shown.lock()->FailedToShowEvent.Raise({});
    Step(3);
    shown.lock()->PlayAndClose(true);
    RunFor(5);
    EXPECT_THAT(results, ElementsAre(false, true));
    // Five seconds after its close the advert is still held; PaidEvent is what lets it go.
    ASSERT_FALSE(shown.expired());
    shown.lock()->PaidEvent.Raise({});
    Step(2);
    EXPECT_TRUE(shown.expired());
}

TEST_F(AdvertsTest, AReleasedProviderNeitherRetriesNorTakesALateAnswer) {
    AdProvider retrying(AdType::Video);
    Start(retrying);
    const auto queued = Fill();
    NoFill();
    retrying.Release();
    EXPECT_TRUE(queued.expired());

    AdProvider loading(AdType::Video);
    loading.StartCaching();
    loading.Release();
    EXPECT_TRUE(Fill().expired());

    std::make_unique<AdProvider>(AdType::Interstitial)->StartCaching();
    EXPECT_TRUE(Fill().expired());
    RunFor(20);
    // Two loads came from the first provider and one from each of the others. The 20 seconds
    // outlast the 10 after which the first failure would be retried.
    EXPECT_THAT(sdk->loads, SizeIs(4));
    EXPECT_FALSE(loading.IsReady());
}

class VideosTest : public AdvertsTest {
protected:
    void Open(const std::string& dailyLimit) {
        game.emplace(PropertyMap{{"game.videoAdDailyWatchLimit", dailyLimit}});
        restarter.emplace(game->props.GameProperties());
        videos.emplace().ResolveDependencies(game->props.GameProperties(), options, game->stats, *restarter);
        Start(*videos);
        // Braces evaluate left to right, so the front is the advert loaded first and the next to
        // be shown. Both are cached, yet IsReady stays false until SetActive.
        adverts = {Fill(), Fill()};
        EXPECT_FALSE(videos->IsReady());
        videos->SetActive(true);
    }

    void Show() {
        videos->ShowVideoAd({this, [this](bool success) { results.push_back(success); }});
    }

    void Watch(bool toTheEnd) {
        Show();
        EXPECT_TRUE(options.MuteAudio() && restarter->HasCriticalProcesses() && !videos->IsReady());
        adverts.front().lock()->PlayAndClose(toTheEnd);
        Step(2);
        EXPECT_FALSE(options.MuteAudio() || restarter->HasCriticalProcesses());
        // The unused advert moves to the front and a new one is filled in behind it, so the cache
        // holds two again.
        adverts = {adverts.back(), Fill()};
    }

    // Members are destroyed in reverse order, so videos goes before the restarter, game and
    // options it was given.
    Settings options;
    std::optional<Economy> game;
    std::optional<SessionRestarter> restarter;
    std::optional<VideoAds> videos;
    std::vector<std::weak_ptr<ScriptedAdvert>> adverts;
};

TEST_F(VideosTest, TheDailyLimitRollsWithTheOldestVideo) {
    Open("3");
    for (const bool toTheEnd : {false, true, true, true}) {
        clock->Advance(3600);
        Watch(toTheEnd);
    }
    EXPECT_THAT(results, ElementsAre(false, true, true, true));
    EXPECT_EQ(game->stats.VideosWatched(), 3);
    // Videos run at hours 1 to 4, and the first, closed early, does not count. The oldest counted
    // one is from hour 2 and expires at hour 26, which is 22 hours after hour 4.
    EXPECT_NEAR(videos->RemainingCooldownSeconds(), 22 * 3600, 1);
    Show();
    EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre("Cannot watch a video ad right now."));
    clock->Advance(22 * 3600);
    EXPECT_TRUE(videos->IsReady());
}

TEST_F(VideosTest, ALimitOfNoneAllowsOneADay) {
    Open("0");
    Watch(true);
    // A limit of 0 acts as 1: one video plays, then the wait is a full day.
    EXPECT_NEAR(videos->RemainingCooldownSeconds(), 24 * 3600, 1);
}

TEST_F(VideosTest, AVideoOutlivesItsGameWithoutLeavingTheSoundMuted) {
    Open("3");
    Show();
    videos.reset();
    EXPECT_FALSE(options.MuteAudio());
    ASSERT_FALSE(adverts.front().expired());
    // Here the payment comes before the close, the reverse of the earlier test. The advert
    // outlasts the payment, as the next line still locks it, and is released after the close.
    adverts.front().lock()->PaidEvent.Raise({});
    adverts.front().lock()->PlayAndClose(true);
    Step(3);
    EXPECT_THAT(results, IsEmpty());
    EXPECT_TRUE(adverts.front().expired());
}

TEST_F(VideosTest, TheButtonsRewardAndCooldownAreSavedAndPayOnlyWhatIsPending) {
    Open("3");
    std::optional<HUDVideoAds> button;
    const auto load = [&](const StorageDictionary& stored) {
        button.emplace(stored).ResolveDependencies(game->props.VideoAdsProperties(), *videos, game->balance,
                                                   game->popups, game->time);
    };
    load({});
    button->ShowVideoAd();
    dynamic_cast<GenericPopupRequest&>(*game->popups.CurrentRequest()).GreenAction();
    adverts.front().lock()->PlayAndClose(true);
    Step(2);

    load(button->Serialize());
    game->time.Tick(game->props.VideoAdsProperties().CooldownPeriodInSeconds() - 1);
    EXPECT_FALSE(button->IsReady());
    game->time.Tick(2);
    EXPECT_TRUE(button->IsReady());

    const auto gold = game->balance.GetValue(CurrencyType::Gold);
    const Currencies plenty = Currency(CurrencyType::Gold, 5).ToCurrencies();
    // One video was watched before the reload, so one gold is pending: a request for 5 pays 1 and
    // a second request pays 0.
    EXPECT_EQ(button->CollectRewards(plenty).SumValues(), 1);
    EXPECT_EQ(button->CollectRewards(plenty).SumValues(), 0);
    EXPECT_EQ(game->balance.GetValue(CurrencyType::Gold), gold + 1);
}

TEST_F(AdvertsTest, AnInterstitialFollowsALevelUpAlwaysAndTheShopOrABuildingOnlyAsTheLastPopup) {
    Economy game(PropertyMap{{"interstitialAds.minimumTotalPlayedInMinutes", "0"},
                             {"interstitialAds.minPlayTimeRequiredInSeconds", "0"},
                             {"interstitialAds.cooldownPeriodInSeconds", "120"}});
    const SecondsPlayedCounter played(game.stats);
    InterstitialAds interstitials;
    interstitials.ResolveDependencies(game.props.InterstitialAdsProperties(), game.stats, played);
    interstitials.SetActive(true);
    Start(interstitials);

    const InterstitialAdsTriggers triggers(interstitials, game.popups, game.props.FeatureFlagsProperties());
    auto advert = Fill();
    // Opens and closes a popup of the type and tells whether that showed the cached advert. A
    // shown advert is failed and replaced, so the next call has a fresh one; an unshown one stays
    // for the next call.
    const auto showsAfter = [&](PopupType type) {
        game.popups.ClosePopup(game.popups.RequestPopup<PopupRequest>(type, PopupPresentation()));
        if (!advert.lock()->wasShown) return false;
        advert.lock()->FailedToShowEvent.Raise({}); // which starts no cool-down
        Step(2);
        advert = Fill();
        return true;
    };
    EXPECT_FALSE(showsAfter(PopupType::GenericPopup));
    EXPECT_TRUE(showsAfter(PopupType::ShopPopup));
    EXPECT_TRUE(showsAfter(PopupType::BuildingInfoPopup));
    // This message stays open, so the shop and building popups are no longer the last to close; a
    // level-up shows its advert all the same.
    ShowMessage(game.popups, {});
    EXPECT_FALSE(showsAfter(PopupType::ShopPopup));
    EXPECT_FALSE(showsAfter(PopupType::BuildingInfoPopup));
    EXPECT_TRUE(showsAfter(PopupType::LevelUpPopup));

    // Confirming a build shows an advert too, and playing it to the close starts the 120 second
    // cool-down: 119 seconds are too few, 120 are enough.
    triggers.OnBuildConfirmed();
    advert.lock()->PlayAndClose(false);
    Step(2);
    advert = Fill();
    clock->Advance(119);
    EXPECT_FALSE(showsAfter(PopupType::LevelUpPopup));
    clock->Advance(1);
    EXPECT_TRUE(showsAfter(PopupType::LevelUpPopup));
}

} // namespace
} // namespace Mevo
