// The keys of a busy town's save, their kinds and their order, as every earlier version wrote them: a key that is
// renamed, moved or stored as another kind would leave the player's town behind at the next update.
#include "core/text/strings.h"
#include "monetisation/sales/iap_sales.h"
#include "persistence/storage/storage.h"
#include "session/support/small_town.h"
#include "tutorials/tutorial_director.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <algorithm>

namespace Mevo {
namespace {

// One line for each path, as "Island.Buildings[].Index.U int32", in the order in which the save first names it. The
// elements of a list share one path; a list of plain values shows only its own kind.
void AddPaths(const StoredValue& value, const std::string& path, std::vector<std::string>& paths) {
    // Keeps a line only the first time it turns up, so many buildings give one set of lines. The
    // search runs over the vector itself because the order of first sight is part of what is
    // compared, and a sorted set would lose it. The kind belongs to the line: if one element
    // stored a key as int32 and another as int64, both lines would be kept and the comparison
    // would show the extra one.
    const auto add = [&paths](std::string line) {
        if (std::ranges::find(paths, line) == paths.end()) paths.push_back(std::move(line));
    };
    // As gives a null pointer when the value is of another kind. A plain value matches neither
    // branch and ends the descent here; its line was already added by the call that found it in
    // its dictionary.
    if (const DictionaryPtr* dictionary = value.As<DictionaryPtr>()) {
        for (const auto& [key, each] : **dictionary) {
            // The path grows with the descent: "Island" at the root, where there is no dot to put
            // before it, then "Island.Buildings", then "Island.Buildings[]" for the elements, and
            // at last "Island.Buildings[].Index.U".
            const std::string inner = path.empty() ? key : fmt::format("{}.{}", path, key);
            // The line is added before the descent, so a dictionary stands ahead of its contents,
            // and an empty one still leaves a line, as NotificationScheduler does below.
            add(inner + ' ' + each.TypeName());
            AddPaths(each, inner, paths);
        }
    } else if (const ListPtr* list = value.As<ListPtr>()) {
        // A list has its line from the caller, and its elements add none for themselves, only for
        // the keys inside them. All elements are visited, not just the first, because they differ:
        // one building has a Residential part and another a Commercial one. An empty list, or one
        // of plain values, therefore shows nothing beyond its own line.
        for (const StoredValue& each : **list)
            if (each.As<DictionaryPtr>()) AddPaths(each, path + "[]", paths);
    }
}

std::vector<std::string> PathsOf(const StorageDictionary& root) {
    std::vector<std::string> paths;
    // The empty path marks the root, which gets no line of its own, so the name under which it is
    // stored does not appear in the lists.
    AddPaths(root.InternalDictionary(), "", paths);
    return paths;
}

// What every version has written. A change here is a change of the save, which needs a migration step.
constexpr std::string_view ForeverKeys = R"(
Settings dictionary
Settings.MusicOn bool
Settings.SFXOn bool
Settings.NotificationsOn bool
Settings.CultureIdentifier string
GameServer dictionary
GameServer.OskelServer dictionary
GameServer.OskelServer.data dictionary
GameServer.OskelServer.time int64
GameServer.OskelServer.gifts dictionary
GameServer.OskelServer.gifts.undelivered dictionary
GameServer.OskelServer.gifts.undelivered.Currencies dictionary
GameServer.OskelServer.gifts.consumedGiftIds list
GameServer.OskelServer.gifts.ownerId string
GameServer.OskelServer.RatingManager dictionary
GameServer.OskelServer.RatingManager.tokens list
GameServer.OskelServer.RatingManager.qualified bool
GameServer.OskelServer.RatingManager.lastRating int64
GameServer.OskelServer.RatingManager.hasReviewed bool
GameServer.OskelServer.cheater_value int32
GameServer.OskelServer.abgroup string
UserIdSentToFirebase string
)";

// The order is that of first sight, not of grouping. DemolishProcess and ConstructionProcess come
// after Residential, although they belong to ConstructionSite, because the buildings listed
// earlier had no such process. Changing what the test sets up, or the order of its buildings, can
// therefore move lines here without any change of the save's format. Spellings such as TimeScele
// are the stored ones and must stay, since a corrected key would no longer find the old value. The
// width of a number counts too: a building's Level is int32, the player's is int64.
constexpr std::string_view GameKeys = R"(
Island dictionary
Island.Buildings list
Island.Buildings[].Index dictionary
Island.Buildings[].Index.U int32
Island.Buildings[].Index.V int32
Island.Buildings[].IsFlipped bool
Island.Buildings[].Name string
Island.Buildings[].ConstructionSite dictionary
Island.Buildings[].ConstructionSite.ConstructionState int32
Island.Buildings[].unlocked bool
Island.Buildings[].UpgradeLevel dictionary
Island.Buildings[].UpgradeLevel.Level int32
Island.Buildings[].UpgradeLevel.UpgradeState int32
Island.Buildings[].UpgradeLevel.UpgradeProcess dictionary
Island.Buildings[].UpgradeLevel.UpgradeProcess.DelayedAction dictionary
Island.Buildings[].UpgradeLevel.UpgradeProcess.DelayedAction.Delay double
Island.Buildings[].UpgradeLevel.UpgradeProcess.DelayedAction.TimeScale double
Island.Buildings[].UpgradeLevel.UpgradeProcess.DelayedAction.CompletionTime double
Island.Buildings[].UpgradeLevel.UpgradeProcess.CostMultiplier float
Island.Buildings[].Residential dictionary
Island.Buildings[].Residential.Population int32
Island.Buildings[].ConstructionSite.DemolishProcess dictionary
Island.Buildings[].ConstructionSite.DemolishProcess.DelayedAction dictionary
Island.Buildings[].ConstructionSite.DemolishProcess.DelayedAction.Delay double
Island.Buildings[].ConstructionSite.DemolishProcess.DelayedAction.TimeScale double
Island.Buildings[].ConstructionSite.DemolishProcess.DelayedAction.CompletionTime double
Island.Buildings[].ConstructionSite.DemolishProcess.CostMultiplier float
Island.Buildings[].Commercial dictionary
Island.Buildings[].Commercial.employees int32
Island.Buildings[].Commercial.profit dictionary
Island.Buildings[].Commercial.profit.Currencies dictionary
Island.Buildings[].Commercial.commercialProcess dictionary
Island.Buildings[].Commercial.commercialProcess.Delay double
Island.Buildings[].Commercial.commercialProcess.TimeScale double
Island.Buildings[].Commercial.commercialProcess.CompletionTime double
Island.Buildings[].ConstructionSite.ConstructionProcess dictionary
Island.Buildings[].ConstructionSite.ConstructionProcess.DelayedAction dictionary
Island.Buildings[].ConstructionSite.ConstructionProcess.DelayedAction.Delay double
Island.Buildings[].ConstructionSite.ConstructionProcess.DelayedAction.TimeScale double
Island.Buildings[].ConstructionSite.ConstructionProcess.DelayedAction.CompletionTime double
Island.Buildings[].ConstructionSite.ConstructionProcess.CostMultiplier float
Island.Buildings[].Decoration dictionary
Island.Roads list
Island.Roads[].Index dictionary
Island.Roads[].Index.U int32
Island.Roads[].Index.V int32
Island.Roads[].Type int32
Island.Roads[].Variation int32
Island.Expander dictionary
Island.Expander.ExpansionsBought int32
Island.Expander.CashExpansionsBought int32
Island.Expander.Expansions list
Island.Expander.Expansions[].State int32
Island.Expander.Expansions[].Index dictionary
Island.Expander.Expansions[].Index.U int32
Island.Expander.Expansions[].Index.V int32
Island.Expander.AdditionalGoldCost dictionary
Island.Expander.AdditionalGoldCost.Name string
Island.Expander.AdditionalGoldCost.Amount int64
Balance dictionary
Balance.Currencies dictionary
Balance.Currencies.Currencies dictionary
Balance.Currencies.Currencies.cash int64
Balance.Currencies.Currencies.gold int64
Balance.XPLevel dictionary
Balance.XPLevel.XP int64
Balance.XPLevel.Level int64
Balance.XPLevel.LastLevelRewarded int64
Timekeeper dictionary
Timekeeper.LastSessionTime int64
Timekeeper.TimeScele float
TutorialDirector dictionary
TutorialDirector.CurrentTutorialType int32
TutorialDirector.CurrentTutorial dictionary
TutorialDirector.CurrentTutorial.Step int32
TutorialDirector.FinishedTutorials list
TutorialDirector.TutorialQueue list
GameStats dictionary
GameStats.secondsPlayed uint64
GameStats.sessionCount int32
GameStats.commercial int32
GameStats.community int32
GameStats.residential int32
GameStats.SpentDiamonds dictionary
GameStats.SpentCoins dictionary
GameStats.SpentCoins.BuyBuilding int64
GameStats.LevelStats dictionary
GameStats.LevelStats.secondsPlayed uint64
GameStats.LevelStats.sessionCount int32
GameStats.LevelStats.iapCurrencies dictionary
GameStats.LevelStats.iapCurrencies.Currencies dictionary
GameStats.LevelStats.buildingMaterialsEarned int64
GameStats.LevelStats.unlockedExpansions int32
GameStats.LevelStats.boughtDecorationBuildings int32
GameStats.LevelStats.IAPShopOpened int32
GameStats.LevelStats.boughtIAPS int32
GameStats.VideosWatched int32
StarterDeal dictionary
StarterDeal.SoldDeals list
IAPSales dictionary
IAPSales.SaleRoutine dictionary
IAPSales.SaleRoutine.Delay double
IAPSales.SaleRoutine.TimeScale double
IAPSales.SaleRoutine.CompletionTime double
IAPSales.SaleType int32
VideoAds dictionary
VideoAds.ProviderSequenceIndex int32
VideoAds.WatchedVideoTimestamps list
InterstitialAds dictionary
InterstitialAds.ProviderSequenceIndex int32
InterstitialAds.ShownTimestamp int64
HUDVideoAds dictionary
HUDVideoAds.Rewards dictionary
HUDVideoAds.Rewards.Currencies dictionary
NotificationScheduler dictionary
RewardList dictionary
RewardList.rewardCollectProfitCash dictionary
RewardList.rewardCollectProfitCash.rewardName string
RewardList.rewardCollectProfitCash.rewardLevel int32
RewardList.rewardCollectProfitCash.currentValue int64
RewardList.rewardCollectProfitCount dictionary
RewardList.rewardCollectProfitCount.rewardName string
RewardList.rewardCollectProfitCount.rewardLevel int32
RewardList.rewardCollectProfitCount.currentValue int64
RewardList.rewardCommercialBuildings dictionary
RewardList.rewardCommercialBuildings.rewardName string
RewardList.rewardCommercialBuildings.rewardLevel int32
RewardList.rewardCommercialBuildings.currentValue int64
RewardList.rewardCommunityBuildings dictionary
RewardList.rewardCommunityBuildings.rewardName string
RewardList.rewardCommunityBuildings.rewardLevel int32
RewardList.rewardCommunityBuildings.currentValue int64
RewardList.rewardDecorationBuildings dictionary
RewardList.rewardDecorationBuildings.rewardName string
RewardList.rewardDecorationBuildings.rewardLevel int32
RewardList.rewardDecorationBuildings.currentValue int64
RewardList.rewardDemolishBuildings dictionary
RewardList.rewardDemolishBuildings.rewardName string
RewardList.rewardDemolishBuildings.rewardLevel int32
RewardList.rewardDemolishBuildings.currentValue int64
RewardList.rewardEmployees dictionary
RewardList.rewardEmployees.rewardName string
RewardList.rewardEmployees.rewardLevel int32
RewardList.rewardEmployees.currentValue int64
RewardList.rewardFacilities dictionary
RewardList.rewardFacilities.rewardName string
RewardList.rewardFacilities.rewardLevel int32
RewardList.rewardFacilities.currentValue int64
RewardList.rewardLevel10Upgrades dictionary
RewardList.rewardLevel10Upgrades.rewardName string
RewardList.rewardLevel10Upgrades.rewardLevel int32
RewardList.rewardLevel10Upgrades.currentValue int64
RewardList.rewardPopulation dictionary
RewardList.rewardPopulation.rewardName string
RewardList.rewardPopulation.rewardLevel int32
RewardList.rewardPopulation.currentValue int64
RewardList.rewardResidentialBuildings dictionary
RewardList.rewardResidentialBuildings.rewardName string
RewardList.rewardResidentialBuildings.rewardLevel int32
RewardList.rewardResidentialBuildings.currentValue int64
RewardList.rewardRoads dictionary
RewardList.rewardRoads.rewardName string
RewardList.rewardRoads.rewardLevel int32
RewardList.rewardRoads.currentValue int64
RewardList.rewardSpeedupCount dictionary
RewardList.rewardSpeedupCount.rewardName string
RewardList.rewardSpeedupCount.rewardLevel int32
RewardList.rewardSpeedupCount.currentValue int64
RewardList.rewardUpgradeBuildings dictionary
RewardList.rewardUpgradeBuildings.rewardName string
RewardList.rewardUpgradeBuildings.rewardLevel int32
RewardList.rewardUpgradeBuildings.currentValue int64
UnseenBuildingsTracker dictionary
UnseenBuildingsTracker.UnseenBuildingsListKey0 list
UnseenBuildingsTracker.UnseenBuildingsListKey1 list
UnseenBuildingsTracker.UnseenBuildingsListKey2 list
UnseenBuildingsTracker.UnseenBuildingsListKey3 list
)";

// Tells the first line where they part.
void ExpectTheSameLines(const std::vector<std::string>& saved, std::string_view written) {
    std::vector<std::string> lines;
    // The raw strings open with a line break right after the bracket, so splitting gives an empty
    // first piece. Dropping empty pieces keeps it from being compared with the first saved line,
    // and does the same for the break at the end.
    for (const std::string_view line : Strings::Split(written, '\n', Strings::Empty::Drop)) lines.emplace_back(line);
    // Walks both lists together and stops at the first difference or at the end of the shorter
    // one. The lists are the same only if both iterators have reached their ends: with three saved
    // lines and four written, all three may agree, yet theirs still points at the fourth.
    const auto [ours, theirs] = std::ranges::mismatch(saved, lines);
    // Either iterator may stand at its end, where it must not be read, so the message puts
    // "nothing more" in its place. A missing last key then reads as nothing more saved against the
    // line expected. Only the first difference is told, because after one added or lost line the
    // rest would all be shifted. A failure here does not end the test, so the second list is still
    // compared when the first one differs.
    EXPECT_TRUE(ours == saved.end() && theirs == lines.end())
        << "Saved \"" << (ours == saved.end() ? "nothing more" : *ours) << "\" where every version wrote \""
        << (theirs == lines.end() ? "nothing more" : *theirs) << '"';
}

class SaveKeysTest : public SmallTownTest {};

// Many keys are written only while something is going on, so the town is first made busy: a
// tutorial, a row of buildings with processes under way, and a sale. In a quiet town those lines
// would be absent and the comparison would fail without any key having changed. A newly saved
// field has to show up in this town to be covered by the lists.
TEST_F(SaveKeysTest, ABusyTownIsSavedUnderTheKeysAndKindsThatEveryVersionWrote) {
    TheGame().TutorialDirector().TryStartingATutorial();
    StartABusyRow();
    // A running sale gives IAPSales.SaleRoutine its three timer fields to save.
    TheGame().IAPSales().StartManualSale(IAPSaleType::Cash, 600);
    // The step is short so that the sale and the processes in the row are still running when the
    // town is saved; once finished, they would no longer leave the timer lines that GameKeys
    // expects.
    Pass(1);
    // Has to come before the storage is read below, which looks at the stored dictionaries and not
    // at the live game.
    dravona->SaveAll();

    // The save has two parts with separate lifecycles and roots: settings and server data in one,
    // the town and its progress in the other. Each is compared with its own list, so a key that
    // moved from one part to the other would show up in both comparisons, as missing in the first
    // and as unexpected in the second.
    const std::vector<std::string> forever = PathsOf(Storage::Get(StorageLifecycle::Forever)->GetDictionary("root1"));
    const std::vector<std::string> game = PathsOf(Storage::Get(StorageLifecycle::Game)->GetDictionary("root2"));
    ExpectTheSameLines(forever, ForeverKeys);
    ExpectTheSameLines(game, GameKeys);
}

} // namespace
} // namespace Mevo
