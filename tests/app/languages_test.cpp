// A tour of the screens in each language. With TARNHOLM_SCREENSHOTS set, it leaves a picture of every stop.
#include "app/support/game_test.h"
#include "app/support/legibility.h"
#include "engine/files/file_system.h"
#include "engine/files/resources.h"
#include "engine/graphics/pictures/sprite.h"
#include "engine/scene/scenes.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/advisor/advisor_requests.h"
#include "game/buildings/building_requests.h"
#include "game/buildings/materials_requests.h"
#include "game/economy/receive_currencies_popup_request.h"
#include "game/expansions/buy_expansion_popup_request.h"
#include "game/island/island.h"
#include "game/rewards/reward_manager.h"
#include "game/rewards/reward_requests.h"
#include "game/social/social_manager.h"
#include "localization/localization.h"
#include "monetisation/crosspromo/cross_promo_popup_request.h"
#include "monetisation/crosspromo/crosspromo_manager.h"
#include "monetisation/popup_requests.h"
#include "monetisation/sales/starter_deals.h"
#include "platform/device/device_locale.h"
#include "properties/properties.h"
#include "services/server/oskel_server.h"
#include "services/support/loopback_server.h"
#include "session/support/skip_tutorials.h"
#include "ui/shop/missing_building_popup_request.h"
#include "ui/social/social_popups.h"
#include "ui/store/starter_deals_popup.h"
#include "values/constants.h"

#include <gmock/gmock.h>

namespace Mevo {
namespace {

// One entry of the suites at the end: the locale that the device claims, and the window it is
// shown in. An entry that gives only a locale gets the window of 1024 by 768.
struct Visitor {
    std::string locale;
    Vec2i window{1024, 768};
};

/// The smallest windows are visited as well, under a name of their own.
std::string NameOf(const Visitor& visitor) {
    // Test names must be unique within a suite, and the online suite visits de_DE and ar_EG twice.
    // {"de_DE", {640, 480}} becomes de_DE_640x480, while {"en_GB", {1920, 1080}} stays en_GB,
    // because only widths below 1024 are spelled out.
    if (visitor.window.x >= 1024) return visitor.locale;
    return fmt::format("{}_{}x{}", visitor.locale, visitor.window.x, visitor.window.y);
}

// The helpers of this fixture share one running game. Open and TapAndLookOver bring up a screen
// and hand it to LookOver, which does the checking, so a new stop gets the same checks by going
// through either of them.
class Languages : public GameTest, public testing::WithParamInterface<Visitor> {
protected:
    // The locale takes the place of the device's own. The offline test asserts after Launch that
    // the language of the game has followed from it.
    void ProvideServices() override {
        Engine::Provide<IDeviceLocale>(std::make_shared<NamedLocale>(GetParam().locale));
        player.Resize(GetParam().window.x, GetParam().window.y);
    }

    Island& Town() const { return TheGame().Island(); }
    // The name has to be that of a building in the properties, since the pointer that comes back
    // is dereferenced straight away.
    const BuildingProperties& Kind(std::string_view name) const {
        return *TheGame().Props().GetProperties<BuildingProperties>(name);
    }

    // A text may shrink to fit its box, but to no less than 60 percent of the size in its format:
    // of a size of 30, 18 still passes. Inactive and empty texts are passed over, since nobody can
    // read them.
    static void ExpectLegible(const Text& text) {
        constexpr float MostShrinking = 0.6f;
        if (!text.IsActiveAndEnabled() || text.GetText().empty()) return;
        SCOPED_TRACE(text.Object().Path() + ": " + text.GetText());
        EXPECT_GE(text.Lines().FontSize(), text.Format().size * MostShrinking);
    }

    /// A key without a text logs an error, which fails the test by itself.
    void LookOver(std::string_view name) {
        SCOPED_TRACE(name);
        // What a tap or a request has set in motion gets time to come to rest before anything is
        // measured.
        player.Wait(0.7f);
        // A long translation can fail in two ways: by running out of its box, which is caught
        // here, or by fitting only because it shrank too far, which the loop below catches.
        EXPECT_THAT(player.SpillingTexts(), testing::IsEmpty());
        // Every root is searched, so the texts behind an open popup are measured again along with
        // its own.
        for (const SceneObject* root : Scenes::AllRoots())
            for (const Text* text : root->GetAllInChildren<Text>()) ExpectLegible(*text);
        if (!std::getenv("TARNHOLM_SCREENSHOTS")) return; // drawing would take most of the time
        // The counter puts the pictures in the order of the tour and keeps two looks at the same
        // screen apart. It is raised before use, so the offline tour in German begins with
        // de_DE_01_Welcome.
        player.Screenshot(fmt::format("{}_{:02}_{}", GetParam().locale, ++_stop, name));
    }

    void TapAndLookOver(std::string_view target) {
        player.Tap(target);
        // The stop is named by what follows the first slash: "ShopPopup/Commercial" becomes
        // "Commercial". A target without a slash keeps its whole name, since find then returns
        // npos, and npos + 1 wraps around to 0.
        LookOver(target.substr(target.find('/') + 1));
    }

    // Whatever is open is closed first, so that the current request, whose type names the stop, is
    // the one made here and not an earlier one.
    template <class Request, class... Args>
    void Open(Args&&... args) {
        CloseAll();
        Popups().RequestPopup<Request>(std::forward<Args>(args)...);
        LookOver(ToString(Popups().CurrentRequest()->GetPopupType()));
    }

    // One closed popup can make way for the next, so closing is repeated until none is showing.
    // The wait also lasts until the last rewarded level has caught up with the player's level;
    // without that, the popup of a new level could still arrive in the middle of a later stop.
    void CloseAll() {
        // A new level is announced only once its experience has flown in.
        const XPLevel& level = TheGame().Balance().XPLevel();
        player.WaitUntil([&] {
            Popups().CloseAllOpenPopups();
            return !Popups().IsShowingPopup() && level.LastLevelRewarded() == level.Level();
        });
    }

    // Stands the building on a free spot looked for from the middle road of the town: with 9
    // roads, that is the road at index 4. The spot has to suit the size and the surface of the
    // building, and value() throws if there is none, which fails the test here.
    std::shared_ptr<Building> Place(std::string_view name, ConstructionState state = ConstructionState::Completed) {
        const auto& kind = Kind(name);
        const GridPoint street = Town().GetRoad(Town().RoadCount() / 2).Area().Center();
        const GridIndex index = Town().FindFreeGridIndex(street, kind.BuildingSize(), kind.SurfaceType()).value();
        auto building = std::make_shared<Building>(kind, state, index, false, true, Town());
        Town().PlaceBuilding(building);
        return building;
    }

    // From the shop button to Close, the taps are one path, each on a screen that the tap before
    // it opened, so their order is fixed. Each tool is left through its own Close before the next
    // one is tapped.
    void VisitShopAndTools() {
        TapAndLookOver("ShopButton");
        TapAndLookOver("ShopPopup/Commercial");
        TapAndLookOver("BuildingsShopPopup/market_stall");
        TapAndLookOver("PreviewBuildingInfoPopup/Build");
        player.Tap("BuildConfirmPopup/Close");
        TapAndLookOver("RoadButton");
        player.Tap("RoadConfirmPopup/Close");
        TapAndLookOver("DemolishButton");
        player.Tap("DemolishConfirmPopup/Close");
        Open<BuyExpansionPopupRequest>(Town().Expander().GetLockedExpansion(0));
        Open<MissingBuildingPopupRequest>(Kind("merchants_house"), TheGame().Balance().XPLevel(), Popups());
    }

    void VisitBuildings() {
        const auto shop = Place("toy_workshop");
        // The flag is set by hand, so the popup shows a workshop with a road whatever spot Place
        // has found for it.
        shop->SetHasRoad(true);
        Open<BuildingInfoPopupRequest>(shop, Sprites::Find("toy_workshop"));
        TapAndLookOver("BuildingInfoPopup/Demolish");
        // Green agrees to the demolition. The tap on the workshop further down then looks at the
        // same building after that answer.
        player.Tap("GenericPopup/Green");
        CloseAll();
        TapAndLookOver("toy_workshop");
        CloseAll();
        // Completing the process by hand spares the test the construction time. The stadium is
        // then tapped as a building whose work is done, which is where the Finish button is found.
        Place("stadium", ConstructionState::Constructing)->Construction().ConstructionProcess()->CompleteAction();
        CloseAll();
        TapAndLookOver("stadium");
        TapAndLookOver("Finish");
    }

    void VisitMenus() {
        Open<BigCityAdvisorPopupRequest>(false);
        Open<CityAdvisorPopupRequest>();
        Open<RewardListPopupRequest>();
        RewardProgress& reward = *TheGame().RewardManager().GetRewardProgress("rewardLevel10Upgrades");
        // The popup is for a reward that has been reached, so the progress is lifted to its
        // current target before the popup is requested.
        reward.SetCurrentValue(reward.CurrentTarget());
        Open<RewardPopupRequest>(reward);
        Open<ReceiveCurrenciesPopupRequest>(Currencies{{CurrencyType::Cash, 12'500}, {CurrencyType::Gold, 5}},
                                            Action([] {}));
        CloseAll();
        TapAndLookOver("TimewarpButton");
        TapAndLookOver("TimewarpPopup/Warp");
        CloseAll();
        TapAndLookOver("SettingsButton");
        TapAndLookOver("SettingsPopup/NewGame");
        // Red refuses the new game. The visits that follow need this town, and the very next tap
        // is on the settings popup again.
        player.Tap("GenericPopup/Red");
        TapAndLookOver("SettingsPopup/Language");
        // The button is named after the identifier of a culture, so the test takes the second one
        // on the list and spells out no language. With fewer than two cultures, at(1) throws.
        TapAndLookOver("LanguagePopup/" + Localization::AvailableCultures().at(1).Identifier());
        CloseAll();
        // Back brings up the question about quitting only when no popup is left for it to act on,
        // hence the CloseAll before it.
        player.Back();
        LookOver("Quit");
        CloseAll();
        player.Tap("SettingsButton");
        TapAndLookOver("SettingsPopup/Consent");
        // The question about consent is a system dialog and not one of the popups that CloseAll
        // works on, so it is answered with its own button. Until then it would block the taps on
        // whatever lies behind it.
        player.Tap("SystemDialog/Decline");
    }

    void VisitOffers() {
        Open<SocialPopupRequest>();
        Open<GiftsPopupRequest>();
        Open<NewsletterPopupRequest>();
        Open<MoreGamesPopupRequest>();
        // The shop is requested once for each of these tabs, since a look at one says nothing
        // about the texts of the other.
        Open<IAPShopPopupRequest>(IAPShopTabs::Gold);
        Open<IAPShopPopupRequest>(IAPShopTabs::Cash);
        Open<NotEnoughCurrencyPopupRequest>(Currency(CurrencyType::Gold, 500));
        TapAndLookOver("NotEnoughCurrencyPopup/Buy");
        // The purchase is declined, so the tour goes on with the gold it had.
        player.Tap("SystemDialog/Decline");
        CloseAll();
        // The deals are told by hand that the tutorials are over. Popups that this brings up are
        // closed, so that the stop "Offers" shows the island itself before the popup of the deals
        // is requested.
        TheGame().StarterDeals().OnCompletedAllTutorials();
        CloseAll();
        LookOver("Offers");
        Open<StarterDealsPopupRequest>(TheGame().StarterDeals());
        CloseAll();
        TapAndLookOver("VideoButton");
        // Green agrees to the video. The advert that follows is looked over and then declined, so
        // the test need not sit through it.
        player.Tap("GenericPopup/Green");
        LookOver("Advert");
        player.Tap("SystemDialog/Decline");
    }

    /// The longest of those that share their box with a picture.
    void ReadNotices() {
        for (const auto& [title, body, picture] :
             {std::array{"disk_warning_title", "disk_warning_msg", "picture_warning"},
              std::array{"rating_appreciate_your_feedback", "rating_rate_game_description", "FiveStarIcon"}}) {
            // Both notices take the two captions of the rating question, so each popup has to find
            // room for a title, a body, a picture and two buttons at once.
            Open<GenericPopupRequest>(GenericPopupContent{.Title = Localization::Key(title),
                                                          .Bodytext = Localization::Key(body),
                                                          .Icon = Sprites::Find(picture),
                                                          .Greentext = Localization::Key("rating_yeah_sure"),
                                                          .Redtext = Localization::Key("no_thanks")});
        }
    }

    /// Grouped numbers, a price, the counted forms of 103 and the date of a restored town, as their screens put them.
    void ReadNumbers() {
        using L = Localization;
        // Chooses the text by the count, then puts the count in front of the other arguments: {0}
        // is the number, and {1} in the line about jobs is the bakery. By the Unicode plural rules
        // 103 is "few" in Arabic, because it ends in 03, but "other" in English, so the same call
        // reaches different forms.
        const auto counted = [](const char* key, std::int64_t count, std::vector<ILocalizedString> more = {}) {
            more.insert(more.begin(), L::Integer(count));
            return L::Format(L::PluralKey(key, count), std::move(more));
        };
        // The digits 1999 with an exponent of -2 make 19.99. Starting from digits keeps the price
        // exact, which a binary floating-point 19.99 would not be. The two buttons below show this
        // one number in two currencies.
        const Decimal price = *Decimal::FromDigits("1999", -2, false);
        Open<GenericPopupRequest>(GenericPopupContent{
            .Title = L::Key("rewards.title"),
            .Bodytext =
                L::Format("{0}\n{1}\n{2}\n{3}",
                          {L::Currency(Currency(CurrencyType::Cash, 1'234'567)),
                           L::Currency(Currency(CurrencyType::Gold, 103)), counted("rewardEmployees.description", 103),
                           counted("city_advisor_jobs_needed", 103, {L::Key("building.bakery")})}),
            .Greentext = L::Price(price, "USD"),
            .Redtext = L::Price(price, "EUR")});
        // Hour 14 tells a clock of 24 hours from one of 12, and minute 5 shows whether the leading
        // zero is there: 14:05 or 2:05 PM.
        Open<GenericPopupRequest>(GenericPopupContent{
            .Title = L::Key("save_restored_title"),
            .Bodytext = L::Format(L::Key("save_restored_msg"), {L::DateAndTime(DateTime(2024, 3, 31, 14, 5, 0))}),
            .Greentext = L::Key("ALERT_GENERIC_OK")});
    }

    // The same kind of popup as in ReadNotices, but with a single button and no picture, so the
    // text has the box to itself.
    void LookOverStorageWarnings() {
        for (const auto& [title, body] :
             {std::pair{"disk_full_title", "disk_full_msg"}, std::pair{"disk_warning_title", "disk_warning_msg"}}) {
            Open<GenericPopupRequest>(GenericPopupContent{.Title = Localization::Key(title),
                                                          .Bodytext = Localization::Key(body),
                                                          .Greentext = Localization::Key("ALERT_GENERIC_OK")});
        }
        Open<NotEnoughWarehouseSpacePopupRequest>();
    }

    /// A plot is offered for unlocking only when it was saved between its purchase and its unlocking.
    void LookOverMaterials() {
        constexpr GridIndex Corner{56, 48};
        // The plot is looked up again at each use. Launch below starts the game anew, and a
        // reference taken before it would belong to the game that has ended.
        const auto plot = [&]() -> Expansion& { return *Town().Expander().GetExpansionAt(Corner); };
        CloseAll();
        TheGame().Balance().EarnCurrencies(Currency(CurrencyType::Cash, 10'000'000), nullptr);
        // The handler must be subscribed before the purchase, as it saves at that very moment,
        // with the plot bought and not yet unlocked. The game launched next reads that save, which
        // the assertion on the state Bought confirms before the popup is requested.
        plot().BoughtEvent.Subscribe([&] { TheDravona().SaveAll(); });
        ASSERT_TRUE(plot().Purchase(CurrencyType::Cash));
        Launch();
        player.Tap("PlayButton");
        WaitForScene();
        ASSERT_EQ(plot().State(), ExpansionState::Bought);
        Open<UnlockExpansionPopupRequest>(plot(), Action([] {}));

        // As with the stadium, the work is completed by hand to reach the screen that comes after
        // it.
        Place("concert_hall", ConstructionState::Constructing)->Construction().ConstructionProcess()->CompleteAction();
        CloseAll();
        TapAndLookOver("concert_hall");
    }

private:
    // Counts the pictures of one visitor. GoogleTest builds a new fixture for each test, so every
    // tour starts again from 01.
    int _stop = 0;
};

/// With every service on a loopback server: the screens that only a connected game shows.
class OnlineLanguages : public Languages {
protected:
    // With the longest friend code that a server may give, in the widest letter.
    OnlineLanguages() {
        // The answer holds one key=value pair to a line. The sale has to be running when the tour
        // comes to the packs, since the test counts the banners there, and the friend code reaches
        // the screens that show it, such as the settings.
        ConnectEveryService(
            server, "saletype=coins\nsaleseconds=900\nuserKey=" + std::string(OskelServer::MaxFriendCodeLength, 'W'),
            2);
    }

    LoopbackServer server;
};

// One town is carried through all the visits. Each visit after the first begins its looking over
// with Open, which closes whatever the one before has left on the screen. VisitShopAndTools begins
// with a tap instead, so nothing may cover the island by then.
TEST_P(Languages, EveryScreenHasRoomForItsTexts) {
    Launch();
    // Only the language is compared: "fr_CA" is cut to "fr". A wrong language ends the test here,
    // before a whole tour of screens that would prove nothing about this locale.
    ASSERT_EQ(Localization::CurrentCulture()->Info().TwoLetterISOLanguageName(), GetParam().locale.substr(0, 2));
    LookOver("Welcome");
    EXPECT_THAT(player.Read("Version"), testing::HasSubstr(Constants::DisplayedVersion));
    Play();
    LookOver("Island");
    TapAndLookOver("Happiness");
    player.Tap("Happiness");
    XPLevel& level = TheGame().Balance().XPLevel();
    // Earns exactly what is missing to the next level: with 88 needed and 30 held, 58. The popup
    // comes only after the experience has arrived, hence the wait for it.
    TheGame().Balance().EarnCurrencies(Currency(CurrencyType::XP, level.NextLevelXP() - level.XP()), {});
    player.WaitFor("LevelUpPopup");
    LookOver("LevelUp");
    // The popup has to go before the next visit, whose first tap is on the shop button behind it.
    player.Tap("LevelUpPopup/Collect");

    VisitShopAndTools();
    VisitBuildings();
    VisitMenus();
    VisitOffers();
    ReadNotices();
    ReadNumbers();
}

TEST_P(OnlineLanguages, TheRareAndTheOnlineScreensHaveRoomForTheirTexts) {
    // Boot is used where the offline tour uses Launch, because a connected game asks for consent
    // before its welcome screen, and that question is a stop of its own here.
    Boot();
    player.WaitFor("SystemDialog/Accept");
    LookOver("Consent");
    player.Tap("SystemDialog/Accept");
    WaitForScene();
    LookOver("WelcomeOnline");
    // A sale that the server announces starts with the next visit to the island.
    Play();
    QuitAndPlayAgain();
    LookOver("SaleButton");
    TapAndLookOver("PacksButton");
    // However short a card's picture, the sale's banner, its timer and the card's texts all stay in sight.
    int onSale = 0;
    // The banners are found by name among all the pictures of the shop. The timer is looked for
    // under the parent of the banner, and the card is three levels above the banner, so a change
    // to that nesting has to be followed here.
    for (const Image* picture : FindAnywhere("IAPShopPopup")->GetAllInChildren<Image>()) {
        const SceneObject& banner = picture->Object();
        if (banner.Name() != "SaleBanner") continue;
        ++onSale;
        const SceneObject& card = *banner.Parent()->Parent()->Parent();
        const SceneObject* timer = banner.Parent()->Find("Timer");
        ASSERT_NE(timer, nullptr) << banner.Path();
        // Collects what the banner must not cover: the timer, and then the texts of the card. The
        // caption of the banner itself is left out, since it lies on the banner anyway, and an
        // empty text has nothing to hide.
        std::vector<const SceneObject*> beside{timer};
        for (const Text* text : card.GetAllInChildren<Text>())
            if (text->Object().Parent() != &banner && !text->GetText().empty()) beside.push_back(&text->Object());
        // The sticker may touch the edge of a text's box.
        for (const SceneObject* other : beside)
            EXPECT_FALSE(OnScreen(banner).Grown(-2).Overlaps(OnScreen(*other)))
                << banner.Path() << " " << Describe(OnScreen(banner)) << " over " << other->Path() << " "
                << Describe(OnScreen(*other));
    }
    // A shop without a single banner would pass the loop unchecked, so at least one has to be
    // found.
    EXPECT_GT(onSale, 0);
    CloseAll();
    // Asking for more than the player holds leaves 30'000 missing, however much was earned on the
    // way: with 1'500 in hand, 31'500 is asked for.
    Open<NotEnoughCurrencyPopupRequest>(Currency(CurrencyType::Cash, Cash() + 30'000));
    CloseAll();
    TapAndLookOver("SettingsButton");
    CloseAll();

    Open<GiftsPopupRequest>();
    // Raised by hand in place of a refusal by the server. The gifts popup has to be open already,
    // as it is the one to show the answer.
    TheGame().SocialManager().RedeemGiftResultEvent.Raise("FRIEND1", RedeemGiftResult::FriendcodeUsed, {});
    LookOver("GiftRefused");
    Open<MoreGamesPopupRequest>();
    // The titles prove that the list of games has arrived. An empty popup would pass the checks on
    // room just as well.
    EXPECT_THAT(player.Texts("MoreGamesPopup"), testing::IsSupersetOf({"Lantern Bay 2", "Dale 1990"}));
    const CrossPromoAd::Ptr advert = TheGame().CrossPromo().Interstitial();
    ASSERT_TRUE(advert);
    Open<CrossPromoPopupRequest>(advert);

    // A failed ASSERT inside this method leaves only the method and not the test, so the storage
    // warnings are still looked over.
    LookOverMaterials();
    LookOverStorageWarnings();
}

// Two locales come twice, once in a small window, so the names have to go through NameOf. The
// empty first argument leaves the suite without a prefix.
INSTANTIATE_TEST_SUITE_P(, OnlineLanguages,
                         testing::Values(Visitor{"en_GB", {1920, 1080}}, Visitor{"de_DE"}, Visitor{"fr_CA"},
                                         Visitor{"es_MX"}, Visitor{"pt_PT"}, Visitor{"ar_EG"},
                                         Visitor{"de_DE", {640, 480}}, Visitor{"ar_EG", {640, 480}}),
                         [](const auto& info) { return NameOf(info.param); });

// Each locale appears once, so it is enough of a name by itself.
INSTANTIATE_TEST_SUITE_P(, Languages,
                         testing::Values(Visitor{"en_GB", {1920, 1080}}, Visitor{"de_DE"}, Visitor{"fr_CA"},
                                         Visitor{"es_MX"}, Visitor{"pt_PT"}, Visitor{"ar_EG"}),
                         [](const auto& info) { return info.param.locale; });

} // namespace
} // namespace Mevo
