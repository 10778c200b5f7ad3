/*
 * Plays through the shop, sales, starter deals, adverts, social menu and game promotion as a
 * player would, and checks balances, popups and what outlasts a restart. StoreTest runs without a
 * game server; OnlineStoreTest adds a loopback server whose answers a test sets before the step
 * that fetches them. A restart through Play drops the engine without quitting, so it shows what
 * had been saved by then, while QuitAndPlayAgain ends the game properly first. System dialogs
 * stand for the store and the adverts: Accept completes a purchase or a video, Decline cancels or
 * closes.
 */
#include "app/support/game_test.h"
#include "engine/files/resources.h"
#include "monetisation/adverts/interstitial_ads.h"
#include "monetisation/adverts/video_ads.h"
#include "monetisation/crosspromo/crosspromo_manager.h"
#include "monetisation/popup_requests.h"
#include "monetisation/sales/iap_sales.h"
#include "monetisation/sales/starter_deals.h"
#include "platform/store/store.h"
#include "platform/support/recorded_platform.h"
#include "services/support/loopback_server.h"
#include "session/support/skip_tutorials.h"
#include "ui/adverts/app_promo_provider_view.h"
#include "ui/store/not_enough_currency_popup.h"
#include "widgets/theme/theme.h"

#include <fstream>

namespace Mevo {
namespace {

using namespace testing;

class StoreTest : public GameTest {
protected:
    // Half a second lets popups finish opening before the picture is taken. Each look also fails
    // the test if a text runs out of its box.
    void Look(std::string_view name) {
        RunFor(0.5);
        player.Screenshot(fmt::format("store-{}", name));
        EXPECT_THAT(player.SpillingTexts(), IsEmpty()) << name;
    }

    // `card` is the name of the offer's object, under which its own Buy button is found. The two
    // frames at the end let the purchase come through before the caller checks the balance.
    void Buy(std::string_view card) {
        player.Tap(fmt::format("{}/Buy", card));
        player.Tap("SystemDialog/Accept");
        Step(2);
    }
};

class OnlineStoreTest : public StoreTest {
protected:
    // Runs before the first Boot, so the engine already starts with this transport and address. A
    // test can still replace the answers in its body.
    OnlineStoreTest() {
        setup.http = server.Transport();
        configuration.Set("gameServicesUrl", server.Url());
        Sync("");
        // Each pack costs as many dollars as it grants cash, and its name carries the same number:
        // p50 is shown as pack50 and grants 50. Checks on amounts can thus be read straight from
        // the names.
        std::string packs = "version=2\n";
        for (const int amount : {10, 50, 120, 300, 800})
            packs +=
                fmt::format("p{0}.name=pack{0}\np{0}.dollar={0}\np{0}.available=true\np{0}.game_category=shopCoins\n"
                            "p{0}.game_product_name=p{0}\np{0}.cash_value={0}\n",
                            amount);
        server.Answer(server.ApiPath, packs);
    }

    // Called for each new engine, so after a restart `links` points to a new recorder that knows
    // nothing of the links opened before.
    void ProvideServices() override { links = &RecordedLinks::Install(); }

    // Replaces the whole sync answer: the player's id and key stay the same and `lines` follow
    // them. A running game notices nothing until it syncs again, so tests set this before they
    // start or restart.
    void Sync(const std::string& lines) { server.Answer(server.SyncPath, "userId=7\nuserKey=FJORD42\n" + lines); }

    // Read in binary mode because images pass through here unchanged. A file that cannot be opened
    // gives an empty string.
    std::string Content(const std::string& name) const {
        std::ifstream file(engine->ContentFolder() / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }

    LoopbackServer server;
    RecordedLinks* links = nullptr;
};

TEST_F(StoreTest, AComboIsGrantedGoldFirstAndSavedBeforeTheShopClosesAndCancellingChangesNothing) {
    Play();
    const std::int64_t gold = Gold(), cash = Cash();
    std::vector<std::string> events;
    TheGame().Balance().BalanceChangedEvent.Subscribe([&](const Currencies& old, const Currencies& now, const auto&) {
        // A change that leaves gold as it was is noted as cash, which is enough here because the
        // combo grants just these two.
        events.push_back(old.HasChanged(now, CurrencyId(CurrencyType::Gold)) ? "gold" : "cash");
    });
    // The save is noted as "late" if the shop has already gone, so the expected list below fixes
    // the order of saving and closing too.
    TheDravona().SavedAllEvent.Subscribe([&] { events.push_back(player.Sees("IAPShopPopup") ? "saved" : "late"); });
    player.Tap("ShopButton");
    player.Tap("GoldPacks");
    Look("shop");
    player.Tap("tarnholm.combogems/Buy");
    Look("confirm");
    player.Tap("SystemDialog/Decline");
    Step(2);
    EXPECT_THAT(events, IsEmpty());

    Buy("tarnholm.combogems");
    EXPECT_THAT(events, ElementsAre("gold", "cash", "saved"));
    EXPECT_FALSE(Popups().IsShowingPopup());
    // Restarts without quitting, so the amounts must come from the save that the purchase itself
    // made.
    Play();
    EXPECT_EQ(Gold(), gold + 50);
    EXPECT_EQ(Cash(), cash + 5000);
}

TEST_F(StoreTest, AFailedPurchaseIsToldAndGrantsNothing) {
    // Keeps the callbacks and answers none by itself, so a purchase stays open for as long as the
    // test wants.
    struct SlowStore final : IStore {
        void Purchase(const Offer&, Delegate<void(Outcome)> finished) override { asked.push_back(finished); }
        std::vector<Delegate<void(Outcome)>> asked;
    };
    Play();
    const auto store = std::make_shared<SlowStore>();
    Engine::Provide<IStore>(store);
    const std::int64_t gold = Gold();
    player.Tap("HudGold");
    player.Tap("tarnholm.gems1/Buy");
    player.Tap("tarnholm.gems2/Buy");
    // The second tap must not reach the store while the first purchase is still open.
    ASSERT_EQ(store->asked.size(), 1u);
    store->asked[0](IStore::Outcome::Failed);
    player.WaitFor("Purchase failed");
    EXPECT_EQ(Gold(), gold);
}

TEST_F(StoreTest, BackKeepsTheMenuForOneClosingAndClosingAllClosesItOnce) {
    Play();
    player.Tap("ShopButton");
    player.Tap("GoldPacks");
    // Back leads to the menu, where CashPacks can be tapped. Close, further down, must end the
    // whole shop without bringing that menu back.
    player.Tap("IAPShopPopup/Back");
    player.Tap("CashPacks");
    EXPECT_TRUE(player.Sees("tarnholm.coins1"));
    player.Tap("IAPShopPopup/GoldCounter");
    EXPECT_TRUE(player.Sees("tarnholm.gems1"));
    player.Tap("IAPShopPopup/Close");
    EXPECT_FALSE(Popups().IsShowingPopup());

    player.Tap("ShopButton");
    player.Tap("GoldPacks");
    // Here the packs were opened from the menu. A menu that came back while everything is being
    // closed, or was closed twice, would show up as a popup or a logged problem.
    Popups().CloseAllOpenPopups();
    EXPECT_THAT(TakeProblems(), IsEmpty());
}

TEST_F(OnlineStoreTest, DownloadedPacksSurviveARestartAndAreOfferedForAShortfall) {
    ConsentAndPlay();
    // The server now fails, so after the restart the packs can come only from what was stored at
    // the first download.
    server.Answer(server.ApiPath, "", 500);
    Play();
    const auto offered = [&](int shortfall) {
        std::vector<std::int64_t> amounts;
        for (const auto& offer : NotEnoughCurrencyPopup::ChooseOffers(TheDravona().Catalog(), {"cash", shortfall}, {}))
            amounts.push_back(offer.product->Currencies.SumValues());
        return amounts;
    };
    // Up to three packs that cover the shortfall are chosen, smallest first. A shortfall of 301
    // rules out 300 and leaves 800 alone; 801 is more than any pack covers, so the three largest
    // are offered instead.
    EXPECT_THAT(offered(0), ElementsAre(10, 50, 120));
    EXPECT_THAT(offered(301), ElementsAre(800));
    EXPECT_THAT(offered(801), ElementsAre(120, 300, 800));

    const std::int64_t cash = Cash();
    // The shortfall is 40, so the packs of 50, 120 and 300 are offered. The middle one is called
    // most popular and the last the best deal.
    Popups().RequestPopup<NotEnoughCurrencyPopupRequest>(Currency("cash", cash + 40));
    Look("not-enough");
    EXPECT_FALSE(player.Sees("pack50/Bonus"));
    EXPECT_EQ(player.Read("pack120/Bonus"), "Most popular!");
    EXPECT_EQ(player.Read("pack300/Bonus"), "Best deal!");
    Buy("pack50");
    // Buying adds the 50 and closes the popup, but does not go on to spend the price that was
    // asked for.
    EXPECT_EQ(Cash(), cash + 50);
    EXPECT_FALSE(Popups().IsShowingPopup());
}

TEST_F(OnlineStoreTest, AServerSaleStartsCountsDownAndEndsOnOpenScreens) {
    server.Answer(server.ApiPath, std::string(*Resources::Text("defaultpricepoints-android")));
    ConsentAndPlay();
    // The game is already running, so the sale reaches it with the sync after the restart. Its 20
    // seconds must last through both looks and the popup below.
    Sync("saletype=coins\nsaleseconds=20\n");
    QuitAndPlayAgain();
    Look("sale-button");
    player.Tap("PacksButton");
    Look("sale");
    EXPECT_EQ(player.Read("tarnholm.coins1sale/OldAmount"), "10,000");

    Popups().RequestPopup<NotEnoughCurrencyPopupRequest>(Currency("cash", Cash() + 30000));
    Look("not-enough-sale");
    EXPECT_FALSE(player.Sees("Offers/tarnholm.coins4sale"));
    EXPECT_EQ(player.Read("Offers/tarnholm.combocoinssale/Bonus"), "Best deal!");
    const std::string before = player.Read("Offers/Timer");
    RunFor(2);
    EXPECT_NE(player.Read("Offers/Timer"), before);
    // The ordinary pack returns in the open popup once the time is up. The shop beneath it and the
    // button on the island must have switched back as well.
    player.WaitFor("Offers/tarnholm.coins3");
    EXPECT_TRUE(player.Sees("IAPShopPopup/tarnholm.coins1"));
    EXPECT_TRUE(player.Sees("PacksButton/NoSale"));
}

TEST_F(StoreTest, BothStarterDealsCanBeBoughtOnceAcrossARestart) {
    // Keeps Play from skipping the tutorials, during which no deal is shown. Quitting them by hand
    // is what brings the buttons.
    withTutorials = true;
    Play();
    const std::int64_t gold = Gold();
    EXPECT_FALSE(player.Sees("GoldDealButton"));
    player.Tap("QuitTutorial");
    player.Tap("Yes");
    Look("deal-buttons");
    player.Tap("GoldDealButton");
    Look("deals");
    Buy("GoldDeal");
    EXPECT_EQ(Gold(), gold + 150);
    EXPECT_FALSE(player.Sees("GoldDeal"));
    EXPECT_TRUE(player.Sees("CashDeal"));

    // Restarts without quitting, so the gold deal stays away only if its purchase was saved.
    Play();
    player.WaitFor("CashDealButton");
    EXPECT_FALSE(player.Sees("GoldDealButton"));
    player.Tap("CashDealButton");
    Buy("CashDeal");
    RunFor(5);
    EXPECT_FALSE(Popups().IsShowingPopup());
    EXPECT_FALSE(player.Sees("CashDealButton"));
}

TEST_F(StoreTest, ADealThatRunsOutTakesItsPopupAndItsButtonsAway) {
    Play();
    TheGame().IAPSales().StartManualSale(IAPSaleType::StarterDealCash, 5);
    player.Tap("CashDealButton");
    player.WaitFor("CashDeal");
    EXPECT_FALSE(player.Sees("GoldDeal"));
    RunFor(7);
    EXPECT_FALSE(Popups().IsShowingPopup());
    EXPECT_FALSE(player.Sees("CashDealButton"));
}

TEST_F(StoreTest, AnOfferedDealsButtonPopsInOnceWhenTheTownHasSettled) {
    Play();
    TheGame().IAPSales().StartManualSale(IAPSaleType::StarterDealCash, 600);
    QuitAndPlayAgain();
    int appearances = 0;
    bool wasSeen = false;
    // Looks every tenth of a second and counts each change from unseen to seen, so a button that
    // flickered would count twice. It must also stay hidden for the first three seconds.
    for (double time = 0; time < 6; time += 0.1) {
        const bool seen = player.Sees("CashDealButton");
        EXPECT_TRUE(!seen || time > 3) << "shown at " << time << " s";
        appearances += int(seen && !wasSeen);
        wasSeen = seen;
        RunFor(0.1);
    }
    EXPECT_EQ(appearances, 1);
}

TEST_F(StoreTest, ASaleRestoredDuringTheTutorialsOffersNoDealUntilTheyAreDone) {
    withTutorials = true;
    Play();
    TheGame().IAPSales().StartManualSale(IAPSaleType::StarterDealGold, 3600);
    QuitAndPlayAgain();
    // The test above sees the button within six seconds on a town without tutorials, so the same
    // wait shows that they hold it back.
    RunFor(6);
    EXPECT_FALSE(player.Sees("GoldDealButton"));
    player.Tap("QuitTutorial");
    player.Tap("Yes");
    player.Tap("GoldDealButton");
    player.WaitFor("GoldDeal");
}

TEST_F(OnlineStoreTest, OnlyAWatchedVideoPaysAndTheDailyLimitHoldsAcrossARestart) {
    // One video a day and a pause of one second. With so short a pause, a button that is missing
    // after the restart must be due to the daily limit.
    Sync("property.game.videoAdDailyWatchLimit=1\nproperty.videoAds.cooldownPeriodInSeconds=1\n");
    ConsentAndPlay();
    const std::int64_t gold = Gold();
    player.Tap("VideoButton");
    player.Tap("OK");
    Look("video");
    player.Tap("SystemDialog/Decline");
    RunFor(2);
    EXPECT_FALSE(Popups().IsShowingPopup());

    // The button is still there although the first video was broken off: a declined video neither
    // pays nor uses up the day's only one.
    player.Tap("VideoButton");
    player.Tap("OK");
    RunFor(6);
    player.Tap("SystemDialog/Accept");
    player.Tap("ReceiveCurrenciesPopup/Collect");
    EXPECT_EQ(Gold(), gold + 1);

    QuitAndPlayAgain();
    RunFor(3);
    EXPECT_FALSE(player.Sees("VideoButton"));
    // More than 23 hours remain, far beyond the configured second, so the wait now comes from the
    // daily limit.
    EXPECT_GT(TheGame().VideoAds().RemainingCooldownSeconds(), 23 * 3600);
}

TEST_F(OnlineStoreTest, AnInterstitialNeedsPlayTimeAndItsCooldownHoldsAcrossARestart) {
    // Adds play time, then opens and closes the shop, since closing it is a moment at which an
    // advert may come.
    const auto comesAfterTheShop = [&](std::uint32_t secondsPlayed) {
        TheGame().SecondsPlayedCounter().AddSecondsPlayed(secondsPlayed);
        player.Tap("ShopButton");
        player.Tap("ShopPopup/Close");
        RunFor(0.5);
        return player.Sees("Advert");
    };
    ConsentAndPlay();
    // One hour is not enough, but the second, making two in total, is.
    EXPECT_FALSE(comesAfterTheShop(3600));
    EXPECT_TRUE(comesAfterTheShop(3600));
    player.Tap("SystemDialog/Decline");
    Step(5);
    QuitAndPlayAgain();
    EXPECT_FALSE(comesAfterTheShop(3600));
    // Clearing the time of the last advert is enough without further play, so it was the pause
    // between adverts that held it back one line earlier.
    TheGame().InterstitialAds().SetLastShownTime({});
    EXPECT_TRUE(comesAfterTheShop(0));
}

TEST_F(StoreTest, ConfirmingABuildingIsABreakForAnInterstitial) {
    Play();
    player.Tap("ShopButton");
    player.Tap("ShopPopup/Residential");
    player.Tap("BuildingsShopPopup/cottage");
    player.Tap("PreviewBuildingInfoPopup/Build");
    RunFor(1.5);
    // Added just before confirming, because closing the shop earlier would otherwise have been a
    // break for the advert too.
    TheGame().SecondsPlayedCounter().AddSecondsPlayed(7200);
    player.Tap("BuildConfirmPopup/Confirm");
    player.WaitFor("Advert", 1);
    Look("interstitial");
    player.Tap("SystemDialog/Decline");
    RunFor(2);
    EXPECT_FALSE(player.Sees("Advert"));
    EXPECT_FALSE(TheGame().InterstitialAds().IsReady());
}

TEST_F(OnlineStoreTest, TheBalanceSwitchesOffAnEntryOfTheSocialMenu) {
    Sync("property.featureFlags.socialGiftcodesButtonEnabled=false\n");
    ConsentAndPlay();
    player.Tap("SocialButton");
    RunFor(0.5);
    // The entry switched off by the server cannot be tapped, while its neighbour still can.
    // Without a server, as in the next test, both are absent.
    EXPECT_FALSE(player.CanTap("SocialPopup/Gifts"));
    EXPECT_TRUE(player.CanTap("SocialPopup/Newsletter"));
}

TEST_F(StoreTest, WithoutAGameServerTheSocialMenuOffersNoCodesOrNewsletter) {
    Play();
    player.Tap("SocialButton");
    player.WaitFor("SocialPopup/MoreGames");
    EXPECT_FALSE(player.Sees("SocialPopup/Gifts"));
    EXPECT_FALSE(player.Sees("SocialPopup/Newsletter"));
    Look("social-offline");
}

TEST_F(OnlineStoreTest, AGiftCodeTheNewsletterAndTheHelpWorkFromTheSocialMenu) {
    configuration.Set("helpUrl", "https://example.org");
    ConsentAndPlay();
    const auto submit = [&](std::string entry, std::string text, std::string answer) {
        // Whatever the game asks for at this address gets the same answer, so it must be set
        // before the form is sent.
        server.Answer(server.ApiPath, std::move(answer));
        player.Tap("SocialButton");
        player.Tap("SocialPopup/" + entry);
        player.Tap("Field");
        player.Type(std::move(text));
        Look(entry);
        player.Tap("Submit");
    };
    const std::int64_t cash = Cash();
    submit("Gifts", " HARBOUR ", "UNKNOWN_CODE");
    player.WaitFor("We don't know that code. Is it spelled right?");
    player.Tap("OK");
    // Types nothing: the field still holds the code that was refused. The request carries HARBOUR,
    // so the blanks typed around it were cut off.
    submit("Gifts", "", "C100");
    player.Tap("Collect");
    EXPECT_EQ(Cash(), cash + 100);
    EXPECT_THAT(server.Requests(server.ApiPath).back().fields, Contains(Pair(_, "HARBOUR")));

    // "ada" is not an address and is refused, although the server would answer SUCCESS. The text
    // stays in the field, where End puts the cursor behind it to complete the address.
    submit("Newsletter", "ada", "SUCCESS");
    player.Tap("OK");
    player.Tap("Field");
    player.PressKey(KeyCode::End);
    player.Type("@example.org");
    player.PressKey(KeyCode::Return);
    player.WaitFor("Thank you! The news will go to ada@example.org.");
    player.Tap("OK");

    player.Tap("SocialButton");
    Look("social");
    player.Tap("FAQ");
    EXPECT_THAT(links->opened, ElementsAre("https://example.org/gamefaq"));
}

TEST_F(OnlineStoreTest, APromotedGameIsFetchedShownCappedClickedAndReported) {
    configuration.Set("crossPromoUrl", server.Url());
    // The level and total play time are set so low that only two seconds of play in this session
    // hold the promotion back.
    Sync("property.crossPromo.minimumLevel=1\nproperty.crossPromo.minimumTotalPlayedInMinutes=0\n"
         "property.crossPromo.minimumSessionPlayTimeInSeconds=2\n");
    server.Answer("/poster.png", Content("icon.png"));
    server.Answer("/icon.png", Content("icon.png"));
    server.Answer(
        "/",
        fmt::format(R"({{"status": "OK", "version": "1", "rules": {{"version": "0.2", "uuid": "r1", "lifetime": 999999,
        "games": [{{"id": 1, "cap": 9, "name": "Lantern Bay", "app_id": "org.example.bay", "download_url": "https://example.org/bay"}}],
        "ads": {{"interstitial": [{{"id": 41, "game": 1, "weight": 1, "cap": 1, "asset": "{0}/poster.png"}}],
                 "icon": [{{"id": 42, "game": 1, "weight": 1, "cap": 9, "asset": "{0}/icon.png"}}]}}}}}})",
                    server.Url()));
    ConsentAndPlay();
    player.WaitFor("CrossPromoPopup");
    // A tap right after the popup appears must open nothing. The look and the extra second give it
    // time to accept one.
    player.Tap("Creative");
    EXPECT_THAT(links->opened, IsEmpty());
    Look("promotion");
    RunFor(1);
    player.Tap("Creative");
    EXPECT_THAT(links->opened, ElementsAre(StartsWith("https://example.org/bay?referrer=")));
    player.Tap("CrossPromoPopup/Close");

    player.Tap("SocialButton");
    player.Tap("MoreGames");
    Look("more-games");
    player.Tap("MoreGamesItem/Download");
    // The icon view gets a canvas of its own, so that it can be tried apart from the screens of
    // the game.
    auto& canvas = Theme::ScreenCanvas(SceneObject::Create("Root"), "Bar", 50);
    Theme::Box(canvas, "Apps", {.size = {110, 110}}).Add<AppPromoProviderView>().Initialize(TheGame().CrossPromo());
    RunFor(0.5);
    player.Tap("AppIcon");
    EXPECT_EQ(links->opened.size(), 3u);

    QuitAndPlayAgain();
    RunFor(8);
    // The interstitial has a cap of 1 and was seen before the restart, so eight seconds without
    // it, well over the two it needs, show that the count was kept.
    EXPECT_FALSE(player.Sees("CrossPromoPopup"));
    // Long frames reach the next report in few steps.
    frameSeconds = 5;
    player.WaitUntil([&] { return server.Requests("/").back().fields["command"] == "report"; }, 4000);
    // The interstitial counts one click, as the early tap is left out. The icon was seen and
    // clicked twice, once in the list of games and once in the view added here, and both counts
    // outlasted the restart.
    EXPECT_THAT(server.Requests("/").back().fields["data"],
                HasSubstr(R"([{"id": "41","views": "1","clicks": "1"},{"id": "42","views": "2","clicks": "2"}])"));
}

} // namespace
} // namespace Mevo
