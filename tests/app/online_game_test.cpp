/*
 * Runs the whole game against a loopback server and checks what it asks, shows, pays, keeps and
 * logs; two tests do without that server. A test sets the answers, starts the game, answers the
 * question about consent and then looks at the screen, the wallet, the recorded requests or the
 * log. A new answer counts only once the game asks again, so a test that changes one has to play,
 * launch or redeem afterwards. When an online test ends, its fixture accepts only problems about
 * price points in the log, so a test that causes others has to take them out first.
 */
#include "app/support/game_test.h"
#include "engine/files/resources.h"
#include "engine/net/http_transport.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"
#include "game/economy/balance.h"
#include "game/social/social_manager.h"
#include "localization/localization.h"
#include "monetisation/sales/iap_sales.h"
#include "platform/device/device_locale.h"
#include "platform/support/recorded_platform.h"
#include "properties/objects/building_properties.h"
#include "properties/objects/game_properties.h"
#include "properties/properties.h"
#include "services/analytics/murex/murex_analytics.h"
#include "services/consent/consent_manager.h"
#include "services/server/game_server.h"
#include "services/support/loopback_server.h"
#include "session/dravona.h"
#include "session/forever.h"
#include "session/scenes/loader.h"

#include <gmock/gmock.h>

#include <cctype>

namespace Mevo {
namespace {

using namespace testing;

// Ends with a line break, so that a test can append further key=value lines to it.
const std::string Identity = "userId=7\nuserKey=FJORD42\n";

class OnlineGameTest : public GameTest {
protected:
    // All of this has to be set before the game boots. The answers are valid but say nothing
    // beyond the identity, so a test replaces only the one it is about.
    OnlineGameTest() {
        setup.http = server.Transport();
        for (const char* key : {"gameServicesUrl", "analyticsUrl", "remoteConfigUrl"})
            configuration.Set(key, server.Url());
        server.Answer(server.SyncPath, Identity);
        server.Answer(server.RemoteConfigPath, "{}");
        server.Answer(server.EventsPath, "");
    }

    // The server has no price points, which every start of the game scene reports.
    ~OnlineGameTest() override { EXPECT_THAT(TakeProblems(), Each(HasSubstr("downloading pricepoints"))); }

    // Return accepts and Escape declines, as the checks of HasDeclined in the tests below bear
    // out. The text awaited is English, so a test in another language has to boot by itself.
    void LaunchAndAnswerConsent(KeyCode key) {
        Boot();
        player.WaitFor("Your privacy");
        player.PressKey(key);
        WaitForScene();
    }

    LoopbackServer server;
};

TEST_F(GameTest, WithTheShippedConfigurationNothingIsSentAskedOrLogged) {
    struct NoNetwork final : HttpTransport {
        // Any request at all fails the test, whichever service sends it.
        void Send(const std::shared_ptr<WebRequest>&) override { ADD_FAILURE() << "A request was sent."; }
        void Poll() override {}
    };
    setup.http = std::make_shared<NoNetwork>();
    configuration.Overlay(engine->ContentFolder() / "config.json");
    Play();
    // With frames of a whole second, the 400 seconds of play take about 400 frames.
    frameSeconds = 1;
    RunFor(400);
    // The game quits before the log is read, so that warnings written on the way out count as
    // well.
    engine->Quit();
    EXPECT_THAT(TakeLog(LogLevel::Warning), IsEmpty());
    EXPECT_FALSE(std::filesystem::exists(setup.dataFolder / "MurexAnalytics"));
}

TEST_F(OnlineGameTest, TheFirstLaunchAsksForConsentAndRegisters) {
    configuration.Set("termsUrl", "https://example.org/terms");
    configuration.Set("privacyUrl", "https://example.org/privacy");
    Boot();
    // Links are recorded from here on, so this has to come before the tap on the terms.
    auto& links = RecordedLinks::Install();
    player.Tap("SystemDialog/Terms of service");
    // The dialog stays unanswered for 15 seconds. The empty list of requests checked below then
    // shows that registering waits for the answer.
    RunFor(15);
    player.Screenshot("consent");
    EXPECT_THAT(player.Texts("SystemDialog"), Contains(HasSubstr("the game server still receives your progress")));
    EXPECT_THAT(links.opened, ElementsAre("https://example.org/terms"));
    EXPECT_THAT(player.SpillingTexts(), IsEmpty());
    EXPECT_THAT(server.Requests(server.SyncPath), IsEmpty());

    player.PressKey(KeyCode::Return);
    WaitForScene();
    EXPECT_THAT(player.Read("FriendCode"), HasSubstr("FJORD42"));
    // The first event gets a second to go out. If none did, at(0) throws and the test fails.
    RunFor(1);
    EXPECT_THAT(server.Requests(server.EventsPath).at(0).body, HasSubstr("first_open"));

    Launch();
    // The second launch makes the second request. It must carry the key that the first answer
    // assigned, which shows that the game has kept it.
    EXPECT_EQ(server.Requests(server.SyncPath).at(1).fields["userKey"], "FJORD42");
    // The friend code may stand in none of the three levels, so they are gathered into one list.
    // The check for the update comes first, since Each would also hold for an empty list.
    std::vector<std::string> logged;
    for (const LogLevel level : {LogLevel::Info, LogLevel::Warning, LogLevel::Error})
        std::ranges::move(TakeLog(level), std::back_inserter(logged));
    EXPECT_THAT(logged, Contains(HasSubstr("Got update from Oskel server")));
    EXPECT_THAT(logged, Each(Not(HasSubstr("FJORD42"))));
}

TEST_F(OnlineGameTest, TheSettingsShowTheFriendCodeAndLeadToTheTermsAndTheConsentChoice) {
    configuration.Set("termsUrl", "https://example.org/terms");
    configuration.Set("privacyUrl", "https://example.org/privacy");
    LaunchAndAnswerConsent(KeyCode::Return);
    Play();
    auto& links = RecordedLinks::Install();
    player.Tap("SettingsButton");
    player.Tap("SettingsPopup/Terms");
    player.Tap("SettingsPopup/Privacy");
    player.Screenshot("settings-online");
    EXPECT_THAT(links.opened, ElementsAre("https://example.org/terms", "https://example.org/privacy"));
    EXPECT_EQ(player.Read("SettingsPopup/FriendCode/Value"), "FJORD42");
    EXPECT_THAT(player.SpillingTexts(), IsEmpty());

    // Checked beforehand, so that the change to declined can only come from the tap on Decline.
    ASSERT_FALSE(ConsentManager::HasDeclined());
    player.Tap("SettingsPopup/Consent");
    player.Tap("SystemDialog/Decline");
    EXPECT_TRUE(ConsentManager::HasDeclined());
    // The dialog is gone and the settings behind it can be used again.
    EXPECT_TRUE(player.CanTap("SettingsPopup/Close"));
}

class GermanOnlineGameTest : public OnlineGameTest {
    void ProvideServices() override { Engine::Provide<IDeviceLocale>(std::make_shared<NamedLocale>("de_AT")); }
};

TEST_F(GermanOnlineGameTest, ConsentIsAskedForInTheLanguageOfTheDevice) {
    Boot();
    player.WaitFor("Deine Privatsphäre", 5);
    player.Wait(0.5f);
    player.Screenshot("consent-german");
    EXPECT_THAT(player.SpillingTexts(), IsEmpty());
    EXPECT_THAT(TakeLog(LogLevel::Warning), IsEmpty());
}

// Neither path ever answers, so the start goes on only after giving up on each of them. One wait
// after the other has to come to between 10 and 13 seconds on the clock of the test. No identity
// has arrived by then, hence no friend code on the screen.
TEST_F(OnlineGameTest, AHangingServerDelaysTheWelcomeScreenByItsTwoWaits) {
    server.Hang(server.SyncPath);
    server.Hang(server.RemoteConfigPath);
    LaunchAndAnswerConsent(KeyCode::Escape);
    EXPECT_THAT(clock->MonotonicSeconds(), AllOf(Gt(10), Lt(13)));
    EXPECT_TRUE(ConsentManager::HasDeclined());
    EXPECT_FALSE(player.Sees("FriendCode"));
}

TEST_F(OnlineGameTest, PricesAreAskedForOnlyOnTheFirstWayToTheIsland) {
    LaunchAndAnswerConsent(KeyCode::Return);
    for (int visit = 0; visit < 2; ++visit) {
        // The scene is loaded directly, twice within one launch, so a single request shows that
        // the second visit made do without asking.
        Loader::LoadScene(std::make_shared<GameSceneRequest>(TheDravona(), false));
        WaitForScene();
    }
    EXPECT_THAT(server.Requests("/v2/plov/api.php"), SizeIs(1));
}

TEST_F(OnlineGameTest, ALaterGiftPaysOnceAcrossRestarts) {
    LaunchAndAnswerConsent(KeyCode::Return);
    const std::int64_t cash = Cash();
    const std::int64_t gold = Gold();
    const std::int64_t xp = TheGame().Balance().XPLevel().XP();

    // C, D and XP stand for cash, gold and experience, so this gift adds 100, 5 and 20. The server
    // goes on sending the same gift.1, and the second Play below shows that it is not offered
    // again.
    server.Answer(server.SyncPath, Identity + "gift.1=C100,D5,XP20");
    Play();
    ASSERT_TRUE(Popups().IsPopupQueued(PopupType::ReceiveCurrenciesPopup));
    player.Tap("Collect");
    RunFor(1);
    Play();
    EXPECT_FALSE(Popups().IsPopupQueued(PopupType::ReceiveCurrenciesPopup));
    EXPECT_EQ(Cash(), cash + 100);
    EXPECT_EQ(Gold(), gold + 5);
    EXPECT_EQ(TheGame().Balance().XPLevel().XP(), xp + 20);
}

TEST_F(OnlineGameTest, APlayerWhomTheServerQualifiesIsAskedForARating) {
    configuration.Set("storeUrl", "https://example.org/store");
    server.Answer(server.SyncPath, Identity + "adjust_tokens=a");
    LaunchAndAnswerConsent(KeyCode::Return);
    Play();
    XPLevel& level = TheGame().Balance().XPLevel();
    // Earns what is missing to level 7 in one go, however much the player has by now.
    level.EarnXP(level.GetXPNeeded(7) - level.XP(), nullptr);
    const std::string question = Localization::Key("rating_appreciate_your_feedback").Translate();
    frameSeconds = 0.5;
    player.WaitUntil(
        [&] {
            // The question comes in a generic popup, so that kind is left alone. Others are
            // closed, since they could stand in its way.
            if (!Popups().IsCurrentPopup(PopupType::GenericPopup)) Popups().CloseAllOpenPopups();
            return player.Sees(question);
        },
        120);
    // The question must not come before a minute of play, even for a player whom the server has
    // qualified.
    EXPECT_GE(TheGame().SecondsPlayedCounter().SecondsPlayed(), 60);
}

TEST_F(OnlineGameTest, TheServerOverridesTheBalanceAndTheRemoteConfigurationBeatsIt) {
    server.Answer(server.SyncPath, Identity + "property.game.startCurrencies=cash,111,gold,1");
    LaunchAndAnswerConsent(KeyCode::Return);
    EXPECT_EQ(Cash(), 111);

    // The server still answers with 111, so 222 can only mean that the remote configuration has
    // won.
    server.Answer(server.RemoteConfigPath, R"({"property_game_startCurrencies": "cash,222,gold,1"})");
    Launch();
    // Loaded with true, where the test about prices passes false. The cash afterwards is the
    // starting sum, so this is a new town and not the saved one.
    Loader::LoadScene(std::make_shared<GameSceneRequest>(TheDravona(), true));
    WaitForScene();
    EXPECT_EQ(Cash(), 222);
}

// The server's values are kept, so one that does not fit would break this start and every later one.
TEST_F(OnlineGameTest, OverridesThatDoNotFitAndGiftsBelowOneAreIgnoredAtEveryStart) {
    withTutorials = true;
    // Three ways not to fit: a name that is not a building's, a name that does not exist, and a
    // word where currencies are expected.
    const std::string overrides = "property.commercialTutorial.buildingName=expansion1\n"
                                  "property.residentialTutorial.buildingName=nothing\n"
                                  "property.game.startCurrencies=plenty\n";
    server.Answer(server.SyncPath, Identity + overrides);
    LaunchAndAnswerConsent(KeyCode::Return);
    EXPECT_EQ(Cash(), 1500);

    // A negative amount, a malformed one and a good one. Each entry of a synced gift is judged by
    // itself, so the 100 cash are still waiting to be delivered although the other two are
    // refused.
    server.Answer(server.SyncPath, Identity + overrides + "gift.1=C-5000,D3-,C100");
    Play();
    const auto tutorialBuilding = [this](const char* tutorial) {
        return TheGame().Props().GetProperties<BuildingTutorialProperties>(tutorial)->BuildingName();
    };
    EXPECT_EQ(tutorialBuilding("commercialTutorial"), "market_stall");
    EXPECT_EQ(TheDravona().Forever().GameServer().OskelServer().Gifts().Undelivered(),
              Currencies(CurrencyType::Cash, 100));

    // With no entry left that can be taken, the code changes neither cash nor gold.
    server.Answer(server.ApiPath, "C-5000,D3-");
    TheGame().SocialManager().RedeemGiftCode("FJORD42");
    RunFor(1);
    EXPECT_EQ(Cash(), 1500);
    EXPECT_EQ(Gold(), 25);

    // Without the server, this start has only the kept values to go by. It shows that the refused
    // overrides do no harm on coming back from storage either.
    server.Stop();
    QuitAndPlayAgain();
    RunFor(5);
    EXPECT_EQ(tutorialBuilding("commercialTutorial"), "market_stall");
    EXPECT_NE(TheGame().Props().GetProperties<BuildingProperties>(tutorialBuilding("residentialTutorial")), nullptr);
    const std::vector<std::string> warnings = TakeLog(LogLevel::Warning);
    EXPECT_THAT(warnings, Contains(StartsWith("Ignoring the override 'commercialTutorial.buildingName = expansion1'")));
    EXPECT_THAT(warnings, Contains(StartsWith("Ignoring the override 'residentialTutorial.buildingName = nothing'")));
    EXPECT_THAT(warnings, Contains(StartsWith("Ignoring the override 'game.startCurrencies = plenty'")));
    EXPECT_THAT(warnings, Contains(HasSubstr("Refused the entry 'C-5000' of the gift string")));
}

TEST_F(OnlineGameTest, GiftsAndOverridesPastTheirRangesAreDroppedWithAWarning) {
    LaunchAndAnswerConsent(KeyCode::Return);
    Play();
    const std::int64_t cash = Cash(), gold = Gold(), level = TheGame().Balance().XPLevel().Level();
    // Each line but the last breaks a bound. C9223372036854775807 is the largest 64-bit integer,
    // so adding anything to it would overflow; C1000000001 is one above the limit for an amount,
    // and level 41 is one past the last. C100 and turf_house are good and have to get through
    // among the refused.
    server.Answer(server.SyncPath, Identity +
                                       "gift.huge=C9223372036854775807,D9223372036854775807,XP9223372036854775807,"
                                       "C1000000001,C100\n"
                                       "property.cottage.constructionCash=-1000\n"
                                       "property.cottage.constructionTime=1e30\n"
                                       "property.level2.xpNeeded=-5\n"
                                       "property.hut.unlockLevel=-1\n"
                                       "property.log_cabin.unlockLevel=41\n"
                                       "property.cottage.maxTenants=2147483647\n"
                                       "property.game.startCurrencies=cash,NaN,gold,1\n"
                                       "property.turf_house.unlockLevel=2\n");
    QuitAndPlayAgain();
    RunFor(2);
    player.Tap("Collect");
    RunFor(1);
    // Only C100 has been paid. Gold and level stay put, since their entries were refused whole and
    // not cut down to the limit.
    EXPECT_EQ(Cash(), cash + 100);
    EXPECT_EQ(Gold(), gold);
    EXPECT_EQ(TheGame().Balance().XPLevel().Level(), level);

    const Properties& props = TheGame().Props();
    const auto& cottage = *props.GetProperties<ResidentialBuildingProperties>("cottage");
    // Values of the balance itself, which stay in force when an override is refused. Only
    // turf_house below shows the value that the server sent.
    EXPECT_EQ(cottage.BaseConstructionUpgradeCost().front(), Currency(CurrencyType::Cash, 150));
    EXPECT_EQ(cottage.ConstructionUpgradeTimeSeconds().front(), 10);
    EXPECT_EQ(cottage.PopulationIncrease().front(), 6);
    EXPECT_EQ(props.GetProperties<BuildingProperties>("hut")->UnlockLevel(), 1);
    EXPECT_EQ(props.GetProperties<BuildingProperties>("turf_house")->UnlockLevel(), 2);
    EXPECT_EQ(props.GameProperties().GetLevelProperties(2).XpNeededToReachThisLevel(), 88);

    const std::vector<std::string> warnings = TakeLog(LogLevel::Warning);
    const auto refused = [&](const std::string& entry, const std::string& why) {
        // Both parts have to stand in the same warning; two lines with one part each would not do.
        EXPECT_THAT(warnings, Contains(AllOf(HasSubstr(entry), HasSubstr(why)))) << entry;
    };
    refused("Refused the entry 'C9223372036854775807'", "its amount is above 1000000000");
    refused("Refused the entry 'D9223372036854775807'", "its amount is above 1000000000");
    refused("Refused the entry 'XP9223372036854775807'", "its amount is above 1000000000");
    refused("Refused the entry 'C1000000001'", "its amount is above 1000000000");
    refused("'cottage.constructionCash = -1000'", "it is below 0, which no 'constructionCash' of the balance is");
    refused("'cottage.constructionTime = 1e30'", "the most that 'constructionTime' may be");
    refused("'level2.xpNeeded = -5'", "it is below 0");
    refused("'hut.unlockLevel = -1'", "it is below 0");
    refused("'log_cabin.unlockLevel = 41'", "there are only 40 levels");
    refused("'cottage.maxTenants = 2147483647'", "the most that 'maxTenants' may be");
    refused("'game.startCurrencies = cash,NaN,gold,1'", "it is not a finite number");
    EXPECT_THAT(warnings, Not(Contains(HasSubstr("turf_house"))));
}

// Stored refusals are met again at every start, which wrote a line for each.
TEST_F(OnlineGameTest, ManyRefusedOverridesAreToldOnceWithACountAtEveryStart) {
    // 40 levels with 8 keys each make 320 overrides, all refused for being negative.
    std::string overrides;
    for (int level = 1; level <= 40; ++level)
        for (const char* key : {"XpMin", "XpMax", "CashMin", "CashMax", "GoldMin", "GoldMax", "XpChance", "CashChance"})
            overrides += fmt::format("property.level{}.balloonReward{}=-1\n", level, key);
    server.Answer(server.SyncPath, Identity + overrides);
    LaunchAndAnswerConsent(KeyCode::Return);
    server.Stop();
    // Empties the log of the first start. The server is stopped by now, so the warnings counted
    // below come from the stored values alone.
    TakeLog(LogLevel::Warning);
    QuitAndPlayAgain();
    std::vector<std::string> told;
    for (const std::string& warning : TakeLog(LogLevel::Warning))
        if (warning.starts_with("Ignoring the override")) told.push_back(warning);
    // Each line stands for one override, and the last also counts those that got no line. If
    // WrittenOfAFormat were 3, there would be 4 lines, the last with "So are 316 more", and 4 and
    // 316 make 320.
    ASSERT_THAT(told, SizeIs(Log::Repeats::WrittenOfAFormat + 1));
    EXPECT_THAT(told.back(), HasSubstr(fmt::format("So are {} more", 320 - 1 - Log::Repeats::WrittenOfAFormat)));
}

// Each gift code is bounded on its own and refused whole past it; what they add up to stops at the wallet's bound.
TEST_F(OnlineGameTest, GiftCodesAddUpToNoMoreThanTheWalletHolds) {
    LaunchAndAnswerConsent(KeyCode::Return);
    Play();
    TakeLog(LogLevel::Warning);
    const std::int64_t cash = Cash(), gold = Gold();
    std::vector<RedeemGiftResult> results;
    TheGame().SocialManager().RedeemGiftResultEvent.Subscribe(
        [&](const std::string&, RedeemGiftResult result, const Currencies&) { results.push_back(result); });
    // Each call replaces the answer of the server and then gives it half a second to arrive, so
    // the codes are settled one after another and their results keep this order.
    const auto redeem = [&](const std::string& answer) {
        server.Answer(server.ApiPath, answer);
        TheGame().SocialManager().RedeemGiftCode("FJORD42");
        RunFor(0.5);
    };

    std::string huge;
    // Every entry is within the limit by itself, but 20'000 times 1'000'000'000 is
    // 20'000'000'000'000, so it is the sum that is refused.
    for (int entry = 0; entry < 20'000; ++entry) huge += "C1000000000,";
    redeem(huge);
    // C1 alone would be fine. Unlike a synced gift, a gift code is refused as a whole for its bad
    // entries, so not even the 1 cash is paid.
    redeem("C1,Q1,Q2,Q3,Q4,Q5,Q6,Q7,Q8,Q9");
    EXPECT_EQ(Cash(), cash);
    EXPECT_THAT(
        TakeLog(LogLevel::Warning),
        ElementsAre("Refused the answer to the gift code, since its entries give 20000000000000 cash, more than "
                    "1000000000.",
                    "Refused the answer to the gift code, since 9 of its entries cannot be taken."));

    for (int code = 0; code < 11; ++code) redeem("C1000000000,D1000000000");
    EXPECT_EQ(Cash(), Balance::MaxHeldCash);
    EXPECT_EQ(Gold(), Balance::MaxHeldGold);
    // The 2 refused codes and the 11 paid ones. A code still counts as redeemed when the wallet is
    // too full to take all of it.
    EXPECT_THAT(results, AllOf(SizeIs(13), Contains(RedeemGiftResult::Error).Times(2)));
    // Gold is full after the first code, cash after the tenth.
    std::vector<std::string> notTaken;
    const auto past = [&](const char* currency, std::int64_t most, std::int64_t amount) {
        notTaken.push_back(
            fmt::format("[Balance] The wallet holds at most {} {}; {} more were not taken.", most, currency, amount));
    };
    // The first code fills up the gold, and what is left over goes into the warning: with a bound
    // of 1'000'000'000 and 25 held, 25 are not taken.
    past("gold", Balance::MaxHeldGold, 1'000'000'000 - (Balance::MaxHeldGold - gold));
    // The second to the ninth code: the gold is full, and the cash still fits.
    for (int code = 1; code < 9; ++code) past("gold", Balance::MaxHeldGold, 1'000'000'000);
    // The tenth code goes past the cash bound by just the sum held at the start, and the eleventh
    // finds no room at all. Cash comes before gold in each code, and ElementsAreArray insists on
    // that order.
    for (const std::int64_t over : {cash, std::int64_t{1'000'000'000}}) {
        past("cash", Balance::MaxHeldCash, over);
        past("gold", Balance::MaxHeldGold, 1'000'000'000);
    }
    EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAreArray(notTaken));
    // The handler writes into results, a local of this test, so it must be gone before the test
    // returns.
    TheGame().SocialManager().RedeemGiftResultEvent.Clear();

    // A full wallet is still read at a glance.
    player.Wait(3);
    for (const char* counter : {"HudCash/Value", "HudGold/Value"}) {
        const Text& text = *player.Find(counter).Get<Text>();
        EXPECT_GE(text.Lines().FontSize(), text.Format().size * 0.6f) << counter << ": " << text.GetText();
        std::string digits = text.GetText();
        // Takes out the separators, so that 10,000,000,000 becomes 10000000000 and can be compared
        // with the bound. The cast is needed because isdigit is undefined for the negative chars
        // that a multi-byte separator may consist of.
        std::erase_if(digits, [](char c) { return std::isdigit(static_cast<unsigned char>(c)) == 0; });
        EXPECT_EQ(digits, std::to_string(counter == std::string_view("HudCash/Value") ? Balance::MaxHeldCash
                                                                                      : Balance::MaxHeldGold))
            << counter << ": " << text.GetText();
    }
}

// What the remote configuration says is read at every start, and written into the log when it is refused.
TEST_F(OnlineGameTest, ARefusedValueOfTheRemoteConfigurationForgesNoLineOfTheLog) {
    // In a raw string C++ leaves the backslashes alone, so it is the JSON parser that turns them
    // into a real line break and a zero byte.
    server.Answer(server.RemoteConfigPath, R"({"property_game_startCurrencies": "5\nerror: FORGED by the server",
                                               "property_cottage_constructionCash": "1\u0000error: cut"})");
    LaunchAndAnswerConsent(KeyCode::Return);
    EXPECT_EQ(Cash(), 1500);
    const std::vector<std::string> warnings = TakeLog(LogLevel::Warning);
    // The log has to spell the control characters out, as a backslash with n here and as \x00
    // below, so that the whole value stays on one line and nothing after the zero byte is lost.
    EXPECT_THAT(warnings,
                Contains(StartsWith("Ignoring the override 'game.startCurrencies = 5\\nerror: FORGED by the server'")));
    EXPECT_THAT(warnings, Contains(StartsWith("Ignoring the override 'cottage.constructionCash = 1\\x00error: cut'")));
    for (const LogEntry& entry : log)
        EXPECT_THAT(entry.text, Not(AnyOf(HasSubstr("\n"), HasSubstr(std::string(1, '\0')))));
}

class BrokenAnalyticsGameTest : public OnlineGameTest {
    // JSON that breaks off in the middle, so the settings of the library cannot be parsed.
    void ProvideServices() override { Resources::Override("MurexAnalytics/MurexAnalyticsSettings", "{\"table"); }
};

TEST_F(BrokenAnalyticsGameTest, AnAnalyticsLibraryThatCannotStartIsSwitchedOffAndTheGameStarts) {
    LaunchAndAnswerConsent(KeyCode::Return);
    Play();
    EXPECT_TRUE(player.CanTap("ShopButton"));
    EXPECT_FALSE(MurexAnalytics::IsAvailable());
    // Taking the problems here also keeps this one from the check at the end of the fixture, which
    // allows only those about price points.
    EXPECT_THAT(TakeProblems(), Contains(StartsWith("MurexAnalytics is switched off, since it could not start")));
}

TEST_F(GameTest, SystemDialogsWaitTheirTurnBlockInputAndCountDown) {
    Launch();
    std::vector<bool> answers;
    SystemDialogRequest request{.title = DialogText::Literal("Video"),
                                .accept = DialogText::Literal("Done"),
                                .countdownSeconds = 3,
                                .onClosed = [&](bool accepted) { answers.push_back(accepted); }};
    SystemDialog::Show(request);
    // The second dialog differs from the first by its decline button, so the tap on Skip below can
    // only be meant for the second.
    request.decline = DialogText::Literal("Skip");
    SystemDialog::Show(request);

    // After 1.5 of the 3 seconds, 1.5 are left, and the button shows them rounded up as 2. Until
    // the countdown ends, neither Return nor Back closes the dialog.
    RunFor(1.5);
    player.PressKey(KeyCode::Return);
    player.Back();
    EXPECT_EQ(player.Read("Accept"), "2");
    EXPECT_FALSE(player.CanTap("PlayButton"));
    EXPECT_THAT(answers, IsEmpty());

    // That makes 3.5 seconds in all, so the button has its caption back and can be tapped. The
    // second dialog comes up only after this tap, which is why the answers arrive in the order of
    // the requests.
    RunFor(2);
    player.Tap("Done");
    player.Tap("Skip");
    EXPECT_THAT(answers, ElementsAre(true, false));
    EXPECT_TRUE(player.CanTap("PlayButton"));
}

} // namespace
} // namespace Mevo
