// Each model that lists its saved fields, read from a dictionary in which every number and truth differs from a new
// model's, writes back the same bytes: no field is read into the wrong member, lost, or written under another key.
#include "engine/support/engine_test.h"
#include "game/economy/xp_level.h"
#include "game/roads/road.h"
#include "game/settings/settings.h"
#include "game/stats/game_stats.h"
#include "monetisation/adverts/video_ads.h"
#include "persistence/format/save_format.h"
#include "services/server/rating_manager.h"
#include "services/server/server_gifts.h"
#include "values/currencies.h"
#include "values/currency.h"

#include <gmock/gmock.h>

#include <functional>

namespace Mevo {
namespace {

using SavedFieldsTest = EngineTest;

// Another number or truth of the same kind, still one that the game can use; a text, which may have to name something
// that there is, and a list, whose elements are of no kind known here, stay as they are.
StoredValue Changed(const StoredValue& value) {
    if (const DictionaryPtr* dictionary = value.As<DictionaryPtr>()) {
        auto changed = std::make_shared<StoredDictionary>();
        for (const auto& [key, each] : **dictionary) changed->Set(key, Changed(each));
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

TEST_F(SavedFieldsTest, EveryListedFieldComesBackUnderItsKey) {
    using Model = std::function<StorageDictionary(StorageDictionary)>;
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
        {"VideoAds", [](StorageDictionary stored) { return VideoAds(stored).Serialize(); }},
        {"Currency", [](StorageDictionary stored) { return Currency(stored).Serialize(); }},
    };
    for (const auto& [name, model] : models) {
        SCOPED_TRACE(name);
        const DictionaryPtr fresh = model(StorageDictionary()).InternalDictionary();
        ASSERT_FALSE(fresh->empty());
        const StoredValue changed = Changed(fresh);
        const std::string bytes = SaveFormat::Encode(changed);
        EXPECT_NE(bytes, SaveFormat::Encode(fresh));
        const auto copy = std::make_shared<StoredDictionary>(**SaveFormat::Decode(bytes).As<DictionaryPtr>());
        EXPECT_EQ(SaveFormat::Encode(model(StorageDictionary(copy)).InternalDictionary()), bytes) << changed.ToString();
    }
    EXPECT_THAT(TakeLog(LogLevel::Warning), testing::IsEmpty()) << "Every changed value is one that the game can use";
}

} // namespace
} // namespace Mevo
