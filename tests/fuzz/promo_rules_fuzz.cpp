// Reads any bytes as cross-promotion rules: no advert is for this game, or has its picture outside the cache.
#include "engine/support/engine_test.h"
#include "monetisation/crosspromo/promo_rules.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Mevo;
    using namespace Mevo::CrossPromo;
    static TestEngine engine;
    engine.log.clear();

    const CrossPromoConfig config{.AppId = "self", .UseSmallAssets = size % 2 == 0};
    const auto rules = PromoRules::Parse({reinterpret_cast<const char*>(data), size}, config);
    if (!rules) return 0;
    for (const AdBucket& bucket : rules->Buckets) {
        for (const Ad& ad : bucket.Ads) {
            const std::filesystem::path file = ad.AssetFile().lexically_normal();
            if (ad.Game.AppId == config.AppId || file == CrossPromoConstants::SaveFilePath()) std::abort();
            if (!file.empty() && file.parent_path() != CrossPromoConstants::CacheDir()) std::abort();
        }
    }
    return 0;
}
