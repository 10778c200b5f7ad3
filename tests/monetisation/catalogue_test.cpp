/*
 * Tests the catalogue of purchasable products from the text of price points to the list on sale.
 * Start plays a launch: it builds a new IAPCatalog over the given defaults, while stored data
 * survives from earlier launches. Download runs UpdatePricePoints and answers the request it
 * makes, so a later Start shows what was stored. Tests that plant stored data save it and clear
 * the storage cache before the next Start, so that the catalogue reads the saved form.
 */
#include "engine/files/resources.h"
#include "engine/routines/routine_runner.h"
#include "engine/support/engine_test.h"
#include "localization/components/display_text.h"
#include "localization/localization.h"
#include "monetisation/catalogue/iap_catalog.h"
#include "monetisation/catalogue/price_points.h"
#include "persistence/format/save_format.h"
#include "persistence/storage/storage.h"

namespace Mevo {
namespace {

using namespace testing;

// One available product in the price point format, by default for 1 dollar with 1 cash and no
// gold. Its lines stand together under the same prefix, which makes them one product.
std::string Pack(std::string_view name, std::string_view dollars = "1", int cash = 1, int gold = 0) {
    return fmt::format("{0}.name={0}\n{0}.dollar={1}\n{0}.available=true\n{0}.game_category=shopCoins\n"
                       "{0}.cash_value={2}\n{0}.gold_value={3}\n",
                       name, dollars, cash, gold);
}

std::vector<std::string> Names(const IAPCatalog::Products& products) {
    std::vector<std::string> names;
    for (const PLOVStoreProduct* product : products) names.push_back(product->Identifier);
    return names;
}

class CatalogueTest : public EngineTest {
protected:
    IAPCatalog& Start(const std::string& defaults) {
        // The old catalogue goes before the relaunch, and the defaults are replaced before the new
        // one is built. The asked list keeps the callbacks of earlier catalogues, so its last
        // entry is the newest request.
        catalog.reset();
        Relaunch();
        Resources::Override("defaultpricepoints-android", defaults);
        return catalog.emplace([this](const IAPCatalog::DownloadCallback& callback) { asked.push_back(callback); });
    }

    void Download(bool success, const std::string& response) {
        const Routine update = catalog->UpdatePricePoints();
        RoutineRunner::Instance().StartRoutine(update);
        Step(3);
        // The update must be waiting for its answer here; had it finished without asking,
        // asked.back() would be an older request or none.
        ASSERT_FALSE(update.IsDone());
        asked.back()(success, response);
        Step(2);
        EXPECT_TRUE(update.HasReturned());
    }

    std::vector<std::string> OnSale() const { return Names(catalog->AvailableProducts()); }

    std::optional<IAPCatalog> catalog;
    std::vector<IAPCatalog::DownloadCallback> asked;
};

TEST_F(CatalogueTest, PricePointsAreReadLeniently) {
    // Spaces and carriage returns are trimmed, the comma in the version is skipped, lines without
    // an equals sign or a dot are passed over, and a value keeps its later equals signs. The
    // product is what stands before the last dot, here a.b.
    const PricePoints read = PricePoints::Parse("version = 1,200\r\nno equals sign\r\nundotted=1\r\n"
                                                "a.b.name = first \r\na.b.euro=2\r\na.b.dollar=1.5\r\n"
                                                "a.b.available= TRUE\r\na.b.note=x=y\r\n"
                                                "c.name=wrong\nc.dollar=3\nc.euro=0.999\nc.name=second\n"
                                                "d.name=third\nd.dollar=free\nd.available=yes\n");
    EXPECT_TRUE(read.IsValid);
    EXPECT_EQ(read.Version, 1200);
    const auto product = [](const char* name, const char* price, const char* code, bool available) {
        return AllOf(Field(&StoreProduct::Identifier, name), Field(&StoreProduct::FormattedPrice, price),
                     Field(&StoreProduct::CurrencyCode, code), Field(&StoreProduct::Available, available));
    };
    // The later currency line sets the price: dollar for the first product, euro for the second,
    // where 0.999 rounds to 1.00. Of two names the last wins. A dollar value of "free" gives no
    // price, and "yes" does not count as available.
    ASSERT_THAT(read.Products, ElementsAre(product("first", "$1.50", "USD", true),
                                           product("second", "€1.00", "EUR", false), product("third", "", "", false)));
    EXPECT_EQ(*read.Products[0].CustomProperties.Find("note"), "x=y");
    EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre("Result dictionary already contains key 'c.name'"));

    EXPECT_EQ(PricePoints::Parse("").Version, -1);
    EXPECT_EQ(PricePoints::Parse("version=new").Version, 0);
    // Invalid are a text without products, one without a price, and one whose first product has no
    // name.
    for (const char* text : {"", "<html>a=b</html>", "p.name=p", "p.dollar=1\nq.name=q\nq.dollar=1"})
        EXPECT_FALSE(PricePoints::Parse(text).IsValid) << text;
}

TEST_F(CatalogueTest, AProductWithoutANameIsSkippedAndHarmsNoLaterStart) {
    // The lines for q end the first p, so the later p.euro opens a second p, which has no name and
    // is skipped.
    Start(Pack("p") + Pack("q") + "p.euro=2\n" + Pack("r"));
    EXPECT_THAT(OnSale(), ElementsAre("p", "q", "r"));
    EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre("Skipping the product 'p', which has no name."));

    Download(true, Pack("s") + "t.dollar=1\n");
    // A text without a version also gets -1, so these defaults are not newer and the downloaded s
    // stays; the nameless t is not on sale.
    Start("version=-1\n");
    EXPECT_THAT(OnSale(), ElementsAre("s"));
}

TEST_F(CatalogueTest, OnlyNewerDefaultsReplaceADownloadAndNothingIsEverRemoved) {
    Start("version=3\n" + Pack("shipped"));
    Download(true, Pack("fetched", "2", 700, 5));

    // Defaults of the same version 3 leave the download in place. The product is read before the
    // next Start resets the catalogue it came from.
    const PLOVStoreProduct& fetched = *Start("version=3\n" + Pack("shipped")).FindProduct("fetched");
    EXPECT_THAT(OnSale(), ElementsAre("fetched"));
    EXPECT_EQ(fetched.Category, StoreProductCategory::ShopCash);
    EXPECT_EQ(fetched.FormattedPrice, "$2.00");
    EXPECT_EQ(fetched.Currencies.GetValue(CurrencyType::Cash), 700);

    // Version 4 beats the stored 3: the fetched product goes off sale but can still be found.
    EXPECT_NE(Start("version=4\n" + Pack("newer")).FindProduct("fetched"), nullptr);
    EXPECT_THAT(OnSale(), ElementsAre("newer"));
}

TEST_F(CatalogueTest, ADownloadedAmountBelowNothingIsIgnoredWithAWarning) {
    Start(Pack("shipped"));
    Download(true, Pack("drain", "1", -1000, 3));
    const PLOVStoreProduct* drain = catalog->FindProduct("drain");
    ASSERT_NE(drain, nullptr);
    EXPECT_EQ(drain->Currencies.GetValue(CurrencyType::Cash), 0);
    EXPECT_EQ(drain->Currencies.GetValue(CurrencyType::Gold), 3);
    EXPECT_THAT(TakeLog(LogLevel::Warning),
                Contains("Ignoring the cash_value of -1000 of StoreProduct 'drain': it is below 0."));
}

TEST_F(CatalogueTest, AFailedDownloadIsTriedAgainByTheNextCatalogueAndAGoodOneLastsADay) {
    const std::string defaults = "version=1\n" + Pack("shipped");
    Start(defaults);
    Download(false, "Timeout");
    // A second update on the same catalogue sends no request, even after a failure; the next
    // catalogue asks again, which Download checks.
    RoutineRunner::Instance().StartRoutine(catalog->UpdatePricePoints());
    EXPECT_THAT(asked, SizeIs(1));
    Start(defaults);
    // The request itself succeeds here, but its answer holds no valid price points, so the shipped
    // ones stay.
    Download(true, "<html>");
    EXPECT_THAT(TakeProblems(), ElementsAre("Error downloading pricepoints. Timeout",
                                            "Invalid pricepoints received. - Not using them."));
    EXPECT_THAT(OnSale(), ElementsAre("shipped"));

    Start(defaults);
    Download(true, Pack("fetched"));
    // Taking the stored time rather than the clock's lets the limit be tested to the tick: exactly
    // one day later the prices are still current, a second after that they are outdated.
    const DateTime fetched =
        Storage::Get(StorageLifecycle::Purchases)->GetDictionary("IAPCatalogStorage").GetDateTime("CacheDateTimeKey");
    clock->SetUtcTicks(fetched.Ticks() + TimeSpan::TicksPerDay);
    EXPECT_FALSE(Start(defaults).AreCachedPricePointsOutDated()) << "a day to the tick is not yet past";
    clock->Advance(1);
    EXPECT_TRUE(catalog->AreCachedPricePointsOutDated());
}

// A product that the file names twice is one product, in the place of its first mention, as the last mention has it.
TEST_F(CatalogueTest, AProductStoredTwiceIsOneWithWhatWasStoredLast) {
    Start("version=1\n");
    StorageDictionary stored = Storage::Get(StorageLifecycle::Purchases)->GetDictionary("IAPCatalogStorage");
    std::vector<StorageDictionary> products;
    for (const auto& [name, price] : {std::pair{"a", "$1.00"}, {"b", "$2.00"}, {"a", "$3.00"}}) {
        StorageDictionary& product = products.emplace_back();
        product.Set("ProductIdentifier", std::string(name));
        product.Set("ProductFormattedPrice", std::string(price));
        product.Set("Available", true);
    }
    stored.Set("StoreProductsKey", products);
    // Saving comes before clearing the cache, or the next Start would not find the planted
    // products.
    Storage::SaveLifecycle(StorageLifecycle::Purchases);
    Storage::ClearStorageCache();

    Start("version=1\n");
    EXPECT_THAT(OnSale(), ElementsAre("a", "b"));
    EXPECT_EQ(catalog->FindProduct("a")->FormattedPrice, "$3.00");
    EXPECT_EQ(catalog->FindProduct("c"), nullptr);
}

// A price that the game formats takes the culture's digits; one that the store wrote, without its currency, stays so.
TEST_F(CatalogueTest, APriceStoredWithoutItsCurrencyIsShownAsTheStoreWroteIt) {
    const auto& cultures = Localization::AvailableCultures();
    const auto arabic = std::ranges::find(cultures, std::string("العربية"), &Culture::Identifier);
    ASSERT_NE(arabic, cultures.end());
    Localization::SetCurrentCulture(*arabic);
    StoreProduct product;
    product.FormattedPrice = "$3.00";
    EXPECT_EQ(ToDisplayText(product.ShownPrice()), "$3.00");
    // The digits 300 with exponent -2 make 3.00; with a price and a currency the game formats the
    // amount itself.
    product.Price = *Decimal::FromDigits("300", -2, false);
    product.CurrencyCode = "USD";
    EXPECT_THAT(ToDisplayText(product.ShownPrice()), AllOf(HasSubstr("٣"), Not(HasSubstr("3"))));
}

// A catalogue writes its bookkeeping once it knows it, beside the products; a stored one is written back key for key,
// in the order of its keys, with whatever else the file holds there.
TEST_F(CatalogueTest, AStoredCatalogueReadsAsItWasAndIsWrittenBackByteForByte) {
    const auto stored = [] { return Storage::Get(StorageLifecycle::Purchases)->GetDictionary("IAPCatalogStorage"); };
    const auto products = [](const std::string& text) {
        std::vector<StorageDictionary> serialized;
        for (const StoreProduct& product : PricePoints::Parse(text).Products) serialized.push_back(product.Serialize());
        return serialized;
    };
    const std::string packs = Pack("a", "2", 50) + Pack("b", "5", 0, 7);
    const auto bytes = [](const StorageDictionary& dictionary) {
        return SaveFormat::Encode(dictionary.InternalDictionary());
    };

    // Defaults alone store their version and products, with no game version and no download time.
    Start("version=3\n" + packs);
    StorageDictionary first;
    first.Set("DefaultPricePointsVersionKey", 3);
    first.Set("StoreProductsKey", products(packs));
    EXPECT_EQ(bytes(stored()), bytes(first));

    StorageDictionary old;
    old.Set("DefaultPricePointsVersionKey", 3);
    old.Set("StoreProductsKey", products(packs));
    old.Set("GameVersionKey", std::string("0.9"));
    old.Set("CacheDateTimeKey", DateTime::UtcNow());
    old.Set("Unknown", std::string("kept"));
    Storage::Get(StorageLifecycle::Purchases)->Root().Set("IAPCatalogStorage", old);
    Storage::SaveLifecycle(StorageLifecycle::Purchases);
    Storage::ClearStorageCache();

    Start("version=3\n" + Pack("shipped"));
    EXPECT_THAT(OnSale(), ElementsAre("a", "b"));
    EXPECT_EQ(catalog->FindProduct("b")->Currencies.GetValue(CurrencyType::Gold), 7);
    EXPECT_TRUE(catalog->AreCachedPricePointsOutDated()) << "downloaded by another version of the game";
    RoutineRunner::Instance().StartRoutine(catalog->UpdatePricePoints());
    Step();
    // A minute passes so that the new download time differs from the stored one. The old
    // dictionary then becomes the expected result: game version and time change, while Unknown and
    // the rest stay.
    clock->Advance(60);
    old.Set("GameVersionKey", std::string(TARNHOLM_VERSION));
    old.Set("CacheDateTimeKey", DateTime::UtcNow());
    // The answer is stored inside the callback, as no Step comes before the comparison.
    asked.back()(true, packs);
    EXPECT_EQ(bytes(stored()), bytes(old));
    EXPECT_FALSE(catalog->AreCachedPricePointsOutDated());
}

TEST_F(CatalogueTest, BookkeepingOfAnotherKindCountsAsAbsent) {
    Start("version=3\n" + Pack("shipped"));
    StorageDictionary stored = Storage::Get(StorageLifecycle::Purchases)->GetDictionary("IAPCatalogStorage");
    // The text "3" is not read as a version, so defaults of the same version 3 apply again and
    // store it as an int.
    stored.Set("DefaultPricePointsVersionKey", std::string("3"));
    stored.Set("GameVersionKey", 1);
    stored.Set("CacheDateTimeKey", std::string("today"));
    Storage::SaveLifecycle(StorageLifecycle::Purchases);
    Storage::ClearStorageCache();

    Start("version=3\n" + Pack("again"));
    EXPECT_THAT(OnSale(), ElementsAre("again")) << "the defaults are applied again";
    EXPECT_TRUE(catalog->AreCachedPricePointsOutDated());
    EXPECT_EQ(Storage::Get(StorageLifecycle::Purchases)
                  ->GetDictionary("IAPCatalogStorage")
                  .Get<int>("DefaultPricePointsVersionKey"),
              3);
}

TEST_F(CatalogueTest, ProductsSortByPriceThenMainCurrencyThenEverything) {
    // As amounts, 9 comes before 10, which a comparison of text would reverse. Among the nines, 5
    // cash comes before 6, and at 5 cash each, no gold comes before 50.
    Start(Pack("dear", "10", 1) + Pack("more", "9", 6) + Pack("gilded", "9", 5, 50) + Pack("plain", "9", 5));
    EXPECT_THAT(Names(catalog->GetAvailableProducts([](const auto&) { return true; })),
                ElementsAre("plain", "gilded", "more", "dear"));
}

TEST_F(CatalogueTest, EveryShippedPackHasASaleTwinOfTwiceTheAmount) {
    using enum StoreProductCategory;
    // Built without Start, so it reads the shipped defaults rather than a test's text.
    const IAPCatalog shipped;
    const auto shelf = [&](StoreProductCategory category) {
        return shipped.GetAvailableProducts([=](const auto& product) { return product.Category == category; });
    };
    for (const auto& [category, count] :
         {std::pair(ShopCash, 5u), {ShopGold, 5u}, {ShopComboDealCash, 1u}, {ShopComboDealGold, 1u}}) {
        const auto packs = shelf(category);
        const auto twins = shelf(EnumExtentions::ToSalesCategory(category));
        // The counts must match before the loop pairs the shelves by index. Pairing works because
        // both are sorted by price and then amount, an order that doubling keeps.
        ASSERT_EQ(packs.size(), count);
        ASSERT_EQ(twins.size(), count);
        for (std::size_t index = 0; index < count; ++index) {
            EXPECT_EQ(twins[index]->FormattedPrice, packs[index]->FormattedPrice);
            for (const CurrencyType type : {CurrencyType::Cash, CurrencyType::Gold})
                EXPECT_EQ(twins[index]->Currencies.GetValue(type), 2 * packs[index]->Currencies.GetValue(type));
        }
    }
    EXPECT_THAT(shelf(StoreProductCategory::StarterDeals), SizeIs(2));
    EXPECT_THAT(log, IsEmpty());
}

} // namespace
} // namespace Mevo
