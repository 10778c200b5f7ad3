/*
 * Checks the timed shop sales that the server announces and the starter deals that build on them.
 * Load makes a whole set of models, and when there is a previous set it hands over the saved
 * clock, sales and deals, which stands for a restart of the game. Sync plays one reply of the
 * server and returns the sales that ended and started, as a text such as "-Cash+Gold". Time moves
 * only through game->time.Tick.
 */
#include "engine/support/engine_test.h"
#include "monetisation/catalogue/iap_catalog.h"
#include "monetisation/sales/iap_sales.h"
#include "monetisation/sales/starter_deals.h"
#include "monetisation/support/economy.h"

namespace Mevo {
namespace {

using namespace testing;

class SalesTest : public EngineTest {
protected:
    // The two are optional because Load builds them one after the other once the models of Economy
    // exist, the deals last since they refer to the sales.
    struct Models : Economy {
        using Economy::Economy;
        std::optional<IAPSales> sales;
        std::optional<StarterDeals> deals;
    };

    SalesTest() { Load(); }

    /// From what the previous models saved.
    void Load(bool dealsEnabled = true) {
        // Everything is serialised before emplace, which destroys the old models. On the first
        // call there is no game yet, so the new one starts from empty dictionaries. Balance and
        // statistics are not carried over.
        const auto time = game ? game->time.Serialize() : StorageDictionary();
        const auto sales = game ? Sales().Serialize() : StorageDictionary();
        const auto deals = game ? Deals().Serialize() : StorageDictionary();
        game.emplace(PropertyMap{{"featureFlags.starterDealsEnabled", dealsEnabled ? "true" : "false"},
                                 {"game.starterDealsDurationInSeconds", "1000"},
                                 {"goldStarterDeal.currencies", "gold,7"}},
                     time);
        // The sales fetch the reply through this function when they need it, so Sync can change it
        // at any time. It refers to the fixture, which outlives each set of models.
        game->sales.emplace(sales).ResolveDependencies(
            game->time, [this] { return reply; }, game->popups);
        game->deals.emplace(deals).ResolveDependencies(game->props, game->balance, game->stats, Sales(), game->popups);
        // Each Load makes a new IAPSales, so the subscriptions have to be made again.
        Sales().IAPSaleStartedEvent.Subscribe(this, [this](IAPSaleType sale) { told += "+" + ToString(sale); });
        Sales().IAPSaleEndedEvent.Subscribe(this, [this](IAPSaleType sale) { told += "-" + ToString(sale); });
    }

    /// Returns the events that it raised.
    std::string Sync(std::optional<std::string> type, std::optional<std::string> seconds, bool success = true) {
        // Cleared first, so that the result holds the events of this call and not those of earlier
        // ones.
        told.clear();
        reply = {std::move(type), std::move(seconds)};
        Sales().OnServerSync(success);
        return told;
    }

    IAPSales& Sales() { return *game->sales; }
    StarterDeals& Deals() { return *game->deals; }

    std::optional<Models> game;
    IAPSales::ServerSale reply;
    std::string told;
};

TEST_F(SalesTest, TheServerStartsKeepsRestartsAndEndsASale) {
    EXPECT_EQ(Sync("COINS", "3600"), "+Cash");
    // The sale now has 3540 seconds left. A reply of 3545 is close enough to be the same sale,
    // while 3546, six seconds off, ends it and starts another. A failed sync changes nothing.
    game->time.Tick(60);
    EXPECT_EQ(Sync("coins", "3545"), "");
    EXPECT_EQ(Sync("coins", "3546"), "-Cash+Cash");
    EXPECT_EQ(Sync({}, {}, false), "");
    EXPECT_EQ(Sync("gems", "100"), "-Cash+Gold");

    game->time.Tick(40);
    Load();
    EXPECT_EQ(Sales().CurrentSale(), IAPSaleType::Gold);
    // 100 seconds less the 40 that passed before the load. Once the sale is over, the remaining
    // time is -1 and not 0.
    EXPECT_NEAR(Sales().RemainingSaleTime(), 60, 0.01);
    game->time.Tick(61);
    EXPECT_EQ(Sales().CurrentSale(), IAPSaleType::None);
    EXPECT_EQ(Sales().RemainingSaleTime(), -1);
}

TEST_F(SalesTest, AnUnreadableSaleEndsTheRunningOne) {
    for (const IAPSales::ServerSale& sale : std::vector<IAPSales::ServerSale>{{"gems", "NaN"},
                                                                              {"gems", "Infinity"},
                                                                              {"gems", "-Infinity"},
                                                                              {"gems", "1e15"},
                                                                              {"gems", "252000000000"},
                                                                              {"gems", "soon"},
                                                                              {"gems", {}},
                                                                              {{}, "60"},
                                                                              {"pearls", "60"}}) {
        // A sale is started each time so that there is one to end. The expected "-Cash" without a
        // "+" shows that nothing starts in its place, also when the type or the duration is
        // missing.
        Sync("coins", "60");
        EXPECT_EQ(Sync(sale.type, sale.seconds), "-Cash") << sale.seconds.value_or("");
    }
    EXPECT_THAT(
        TakeLog(LogLevel::Warning),
        Contains("[IAPSales] Ignoring the sale 'gems' of 252000000000 seconds: a sale lasts less than 3153600000 "
                 "seconds."));

    // The longest that is taken in play is read back at the next start.
    EXPECT_EQ(Sync("gems", "3100000000"), "+Gold");
    Load();
    EXPECT_EQ(Sales().CurrentSale(), IAPSaleType::Gold);
    EXPECT_THAT(TakeLog(LogLevel::Warning), IsEmpty());
}

TEST_F(SalesTest, TheSaleAfterTheTutorialsBlocksEveryOtherUntilItEnds) {
    Sync("starterdealgems", "500");
    EXPECT_EQ(Deals().ActiveStarterDeal(), StarterDealType::None);
    EXPECT_EQ(Deals().TimeLeft(), -1);

    Deals().OnCompletedAllTutorials();
    EXPECT_EQ(Deals().ActiveStarterDeal(), StarterDealType::GoldAndCashWithSurprise);
    // Neither another sale nor a reply without one may touch the deal after the tutorials, and its
    // 1000 seconds come from the property set in Load, not from the server.
    EXPECT_EQ(Sync("coins", "60") + Sync({}, {}), "");
    EXPECT_EQ(Deals().TimeLeft(), 1000);

    game->time.Tick(1001);
    EXPECT_EQ(Deals().ActiveStarterDeal(), StarterDealType::None);
    Sync("starterdealcoins", "500");
    EXPECT_EQ(Deals().ActiveStarterDeal(), StarterDealType::CashWithSurprise);
}

TEST_F(SalesTest, ADealSwitchedOffStaysOffAfterALoad) {
    Load(false);
    Deals().OnCompletedAllTutorials();
    // The tutorials were completed while deals were switched off. This is remembered through both
    // loads, so the deal appears once they are switched on.
    Load(false);
    EXPECT_EQ(Deals().ActiveStarterDeal(), StarterDealType::None);
    Load(true);
    EXPECT_EQ(Deals().ActiveStarterDeal(), StarterDealType::GoldAndCashWithSurprise);
}

TEST_F(SalesTest, ADealIsAlwaysGrantedButSoldOutOnlyUntilItsSaleEnds) {
    const IAPCatalog catalog;
    const PLOVStoreProduct& product = *StarterDeals::GetProduct(catalog, StarterDealType::GoldWithSurprise);
    int bought = 0;
    Deals().StarterDealBoughtEvent.Subscribe(this, [&](StarterDealType) { ++bought; });
    Deals().OnCompletedAllTutorials();
    const auto gold = game->balance.GetValue(CurrencyType::Gold);

    // The second call runs only if the first returned true. Each grants the 7 gold set in Load,
    // which makes the 14 below, but the purchase is announced once.
    EXPECT_TRUE(Deals().ConsumeProduct(product) && Deals().ConsumeProduct(product));
    // An ordinary product is not a starter deal: it is turned down with a problem in the log and
    // grants nothing.
    EXPECT_FALSE(Deals().ConsumeProduct(*catalog.FindProduct("tarnholm.gems1")));
    EXPECT_THAT(TakeProblems(), ElementsAre("Missing StarterDealType 'gems1' for 'tarnholm.gems1'"));
    EXPECT_EQ(game->balance.GetValue(CurrencyType::Gold), gold + 14);
    EXPECT_EQ(game->stats.LevelStats().IAPCurrencies().GetValue(CurrencyType::Gold), 14);
    EXPECT_EQ(bought, 1);

    Load();
    EXPECT_TRUE(Deals().IsSoldOut(StarterDealType::GoldWithSurprise));
    EXPECT_FALSE(Deals().IsSoldOut(StarterDealType::GoldAndCashWithSurprise));
    // The deal can be bought again after its 1000 seconds are over, and until then the sold-out
    // mark survives a load.
    game->time.Tick(1001);
    EXPECT_FALSE(Deals().IsSoldOut(StarterDealType::GoldWithSurprise));
}

} // namespace
} // namespace Mevo
