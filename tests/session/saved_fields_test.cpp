// Each model that lists its saved fields, read from a dictionary in which every number and truth differs from a new
// model's, writes back the same bytes: no field is read into the wrong member, lost, or written under another key.
#include "engine/support/engine_test.h"
#include "game/clock/time_keeper.h"
#include "game/clock/upspeedable_process.h"
#include "game/economy/balance.h"
#include "game/economy/xp_level.h"
#include "game/expansions/expander.h"
#include "game/roads/road.h"
#include "game/settings/settings.h"
#include "game/stats/game_stats.h"
#include "monetisation/adverts/hud_video_ads.h"
#include "monetisation/adverts/interstitial_ads.h"
#include "monetisation/adverts/video_ads.h"
#include "monetisation/sales/iap_sales.h"
#include "monetisation/sales/starter_deals.h"
#include "persistence/format/save_format.h"
#include "persistence/storage/storage.h"
#include "services/server/game_server.h"
#include "services/server/rating_manager.h"
#include "services/server/server_gifts.h"
#include "session/forever.h"
#include "session/support/small_town.h"
#include "tutorials/tutorial_director.h"
#include "values/currencies.h"
#include "values/currency.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

namespace Mevo {
namespace {

using SavedFieldsTest = EngineTest;

using Kept = std::set<std::string, std::less<>>;

// Another number or truth of the same kind, still one that the game can use; a text, which may have to name something
// that there is, stays as it is, as does whatever is under a key that is kept. A list's elements are of no kind known
// here: a list of plain values is turned round, and in one of dictionaries, which its model may keep in an order of
// its own, each dictionary is changed in its place.
StoredValue Changed(const StoredValue& value, const Kept& kept = {}) {
    if (const DictionaryPtr* dictionary = value.As<DictionaryPtr>()) {
        auto changed = std::make_shared<StoredDictionary>();
        for (const auto& [key, each] : **dictionary) changed->Set(key, kept.contains(key) ? each : Changed(each, kept));
        return changed;
    }
    if (const ListPtr* list = value.As<ListPtr>()) {
        if (std::ranges::none_of(**list, [](const StoredValue& each) { return each.As<DictionaryPtr>() != nullptr; }))
            return std::make_shared<StoredList>((*list)->rbegin(), (*list)->rend());
        auto changed = std::make_shared<StoredList>();
        for (const StoredValue& each : **list)
            changed->push_back(each.As<DictionaryPtr>() ? Changed(each, kept) : each);
        return changed;
    }
    return value.Visit([]<class T>(const T& held) -> StoredValue {
        if constexpr (std::same_as<T, bool>) {
            return !held;
        } else if constexpr (OneOf<T, std::int32_t, std::int64_t>) {
            return T(held + 2);
        } else if constexpr (OneOf<T, float, double>) {
            return T(held + 1.5);
        } else {
            return StoredValue(held);
        }
    });
}

using Model = std::function<StorageDictionary(StorageDictionary)>;

void ExpectEveryFieldBack(const char* name, const Model& model) {
    SCOPED_TRACE(name);
    const DictionaryPtr fresh = model(StorageDictionary()).InternalDictionary();
    ASSERT_FALSE(fresh->empty());
    const StoredValue changed = Changed(fresh);
    const std::string bytes = SaveFormat::Encode(changed);
    EXPECT_NE(bytes, SaveFormat::Encode(fresh));
    const auto copy = std::make_shared<StoredDictionary>(**SaveFormat::Decode(bytes).As<DictionaryPtr>());
    EXPECT_EQ(SaveFormat::Encode(model(StorageDictionary(copy)).InternalDictionary()), bytes) << changed.ToString();
}

// An empty list shows nothing, so a new model's is given something to hold.
template <class T>
void HoldUnlessSet(StorageDictionary& stored, std::string_view key, std::vector<T> values) {
    if (!stored.Contains(key)) stored.Set(key, values);
}

// A timer that is never bound writes back what it was read from.
StorageDictionary UnboundTimer() {
    StorageDictionary timer;
    timer.Set("Delay", 60.0);
    timer.Set("TimeScale", 1.0);
    timer.Set("CompletionTime", 30.0);
    return timer;
}

TEST_F(SavedFieldsTest, EveryListedFieldComesBackUnderItsKey) {
    const std::pair<const char*, Model> models[] = {
        {"XPLevel", [](StorageDictionary stored) { return XPLevel(stored).Serialize(); }},
        {"Settings", [](StorageDictionary stored) { return Settings(stored).Serialize(); }},
        {"Road", [](StorageDictionary stored) { return Road(stored).Serialize(); }},
        {"GameStats", [](StorageDictionary stored) { return GameStats(stored).Serialize(); }},
        {"RatingManager", [](StorageDictionary stored) { return RatingManager(stored).Serialize(); }},
        {"ServerGifts",
         [](StorageDictionary stored) {
             // It has texts and lists only, so what it holds is given here.
             if (stored.IsEmpty()) {
                 stored.Set("undelivered", Currencies(CurrencyType::Gold, 5));
                 stored.Set("consumedGiftIds", std::vector<std::string>{"a", "b"});
                 stored.Set("ownerId", "owner");
             }
             return ServerGifts(stored).Serialize();
         }},
        {"VideoAds",
         [](StorageDictionary stored) {
             if (stored.IsEmpty()) {
                 stored.Set("ProviderSequenceIndex", 0);
                 stored.Set("WatchedVideoTimestamps", std::vector{DateTime(2024, 5, 1), DateTime(2024, 5, 2)});
             }
             return VideoAds(stored).Serialize();
         }},
        {"Currency", [](StorageDictionary stored) { return Currency(stored).Serialize(); }},
        {"Currencies",
         [](StorageDictionary stored) {
             if (stored.IsEmpty())
                 stored = Currencies{Currency(CurrencyType::Gold, 4), Currency("wood", 0)}.Serialize();
             return Currencies(stored).Serialize();
         }},
        {"TimeKeeper", [](StorageDictionary stored) { return TimeKeeper(stored).Serialize(); }},
        {"UpspeedableProcess", [](StorageDictionary stored) { return UpspeedableProcess(stored).Serialize(); }},
        {"Balance",
         [](StorageDictionary stored) {
             // A saved one always holds its wallet and its level.
             if (stored.IsEmpty()) {
                 stored.Set("Currencies", Currencies(CurrencyType::Cash, 5) + Currencies(CurrencyType::Gold, 3));
                 stored.Set("XPLevel", XPLevel(StorageDictionary()).Serialize());
             }
             return Balance(stored).Serialize();
         }},
        {"Expander", [](StorageDictionary stored) { return Expander(stored).Serialize(); }},
        {"Expansion", [](StorageDictionary stored) { return Expansion(stored).Serialize(); }},
        {"InterstitialAds", [](StorageDictionary stored) { return InterstitialAds(stored).Serialize(); }},
        {"StarterDeals",
         [](StorageDictionary stored) {
             HoldUnlessSet(stored, "SoldDeals",
                           std::vector{StarterDealType::GoldWithSurprise, StarterDealType::CashWithSurprise});
             return StarterDeals(stored).Serialize();
         }},
        {"IAPSales",
         [](StorageDictionary stored) {
             if (stored.IsEmpty()) {
                 stored.Set("SaleRoutine", UnboundTimer());
                 stored.Set("SaleType", IAPSaleType::None);
             }
             return IAPSales(stored).Serialize();
         }},
        {"HUDVideoAds",
         [](StorageDictionary stored) {
             if (stored.IsEmpty()) {
                 stored.Set("Rewards", Currencies(CurrencyType::Gold, 2));
                 stored.Set("CooldownRoutine", UnboundTimer());
             }
             return HUDVideoAds(stored).Serialize();
         }},
        {"OskelServer", [](StorageDictionary stored) { return OskelServer(stored).Serialize(); }},
    };
    for (const auto& [name, model] : models) ExpectEveryFieldBack(name, model);
    EXPECT_THAT(TakeLog(LogLevel::Warning), testing::IsEmpty()) << "Every changed value is one that the game can use";
}

// The models that are read with the running game's collaborators, each from a small town's.
using SavedModelsTest = SmallTownTest;

TEST_F(SavedModelsTest, EveryListedFieldComesBackUnderItsKey) {
    TakeLog(LogLevel::Warning); // the town's start
    TutorialDirector& director = TheGame().TutorialDirector();
    const std::pair<const char*, Model> models[] = {
        {"TutorialRequest",
         [&director](StorageDictionary stored) { return TutorialRequest(stored, director).Serialize(); }},
        {"GameServer", [](StorageDictionary stored) { return GameServer(stored).Serialize(); }},
        {"Forever", [](StorageDictionary stored) { return Forever(stored).Serialize(); }},
    };
    for (const auto& [name, model] : models) ExpectEveryFieldBack(name, model);
    // The remote configuration, which saves nothing, has no app to ask in a test.
    EXPECT_THAT(TakeLog(LogLevel::Warning), testing::Each(testing::HasSubstr("[RemoteConfigServer]")))
        << "Every changed value is one that the game can use";
}

DictionaryPtr CopyOf(const StorageDictionary& stored) {
    return *SaveFormat::Decode(SaveFormat::Encode(stored.InternalDictionary())).As<DictionaryPtr>();
}

TEST_F(SavedModelsTest, ADirectorBetweenTutorialsComesBackAsItWas) {
    TutorialDirector director({}, Town());
    director.TryStartingATutorial();
    director.FinishCurrentTutorial(true);
    director.EnqueueTutorial(TutorialType::WrapUpTutorial);
    director.EnqueueTutorial(TutorialType::SpeedupTutorial);
    ASSERT_TRUE(director.CurrentTutorial());
    const std::string bytes = SaveFormat::Encode(director.Serialize().InternalDictionary());
    TutorialDirector again(StorageDictionary(CopyOf(director.Serialize())), Town());
    EXPECT_EQ(SaveFormat::Encode(again.Serialize().InternalDictionary()), bytes);
}

TEST_F(SavedModelsTest, EveryModelOfAGameComesBackAfterARestart) {
    const DictionaryPtr before = CopyOf(TheGame().Serialize());
    SaveAndRestart();
    const DictionaryPtr after = CopyOf(TheGame().Serialize());
    for (const auto& [key, value] : *before) {
        SCOPED_TRACE(key);
        const StoredValue* again = after->Find(key);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(SaveFormat::Encode(*again), SaveFormat::Encode(value)) << value.ToString() << "\n"
                                                                         << again->ToString();
    }
}

using SavedFieldsInATown = SmallTownTest;

// The models that need the town are read as a relaunch reads them: the island with its buildings, their parts and
// timers, the roads and the land, the rewards and the shop's unseen buildings. Kept as they are: the states and levels,
// which decide what a building or a block is made of, the places, which would pile them up, the roads (a model of their
// own above) and the timers' speeds, which a timer works with rather than keeps.
TEST_F(SavedFieldsInATown, EveryListedFieldOfTheTownComesBackUnderItsKey) {
    Place("shop", {3, 0});
    for (int u : {1, 2}) Place("house", {u, 0});
    Place("hall", {5, 0});
    Pass(700);
    SaveAndRestart(); // which starts the shop's next cycle while its profit still waits to be collected
    Buy("tree", {0, 0});
    At({1, 0}).UpgradeLevel().StartUpgrade();
    At({2, 0}).Construction().StartDemolishingBuilding();
    ASSERT_TRUE(Town().Expander().GetLockedExpansion(0).Purchase(CurrencyType::Cash));
    ASSERT_GT(At({1, 0}).Residential()->CurrentPopulation(), 0);
    ASSERT_GT(At({3, 0}).Commercial()->Employees(), 0);
    ASSERT_TRUE(At({3, 0}).Commercial()->NextProfitAction());
    ASSERT_FALSE(At({3, 0}).Commercial()->CurrentProfit().IsEmpty());

    dravona->SaveAll();
    dravona.reset();
    StorageDictionary game = Storage::Get(StorageLifecycle::Game)->GetDictionary("root2");
    const Kept kept{"ConstructionState", "UpgradeState", "Level", "State", "Index", "Roads", "TimeScale"};
    const char* const models[] = {"Island", "RewardList", "UnseenBuildingsTracker"};
    std::map<std::string, StoredValue> changed;
    for (const char* model : models) {
        const StoredValue original = game.GetStorageDict(model).InternalDictionary();
        ASSERT_FALSE(original.As<DictionaryPtr>()->get()->empty()) << model;
        changed[model] = Changed(original, kept);
        // The tracker holds lists of one name each here, which stay as they are when turned round.
        if (model != std::string("UnseenBuildingsTracker"))
            EXPECT_NE(SaveFormat::Encode(changed[model]), SaveFormat::Encode(original)) << model;
        game.Set(model, StorageDictionary(std::make_shared<StoredDictionary>(**changed[model].As<DictionaryPtr>())));
    }
    Storage::SaveLifecycle(StorageLifecycle::Game);
    Start();
    const StorageDictionary saved = TheGame().Serialize();
    for (const char* model : models) {
        EXPECT_EQ(SaveFormat::Encode(saved.GetStorageDict(model).InternalDictionary()),
                  SaveFormat::Encode(changed[model]))
            << model << " " << changed[model].ToString();
    }
    EXPECT_THAT(TakeLog(LogLevel::Warning), testing::Not(testing::Contains(testing::HasSubstr("stored"))))
        << "Every changed value is one that the game can use";
}

} // namespace
} // namespace Mevo
