// Takes any bytes as the answer of each service, and checks that what the game server kept can be saved and loaded.
#include "engine/support/engine_test.h"
#include "game/social/social_manager.h"
#include "persistence/storage/storage.h"
#include "services/analytics/murex/queue_properties.h"
#include "services/server/oskel_server.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Mevo;
    static TestEngine engine;
    engine.log.clear();
    const std::string reply(reinterpret_cast<const char*>(data), size);

    SocialManager::GiftToCurrency(reply);
    MurexAnalyticsPackage::EventQueueHandlerProperties().TryApplyOverrides(reply);

    // A known identity, so that gifts are delivered; it comes last, so that it wins.
    const std::string identity = "\nuserId=1\nuserKey=K";
    OskelServer server;
    server.ApplyReply({true, identity});
    server.ApplyReply({true, reply + identity});
    server.OverridenGameProperties();

    const std::string saved = Storage::DictToString(server.Serialize().InternalDictionary());
    OskelServer loaded{StorageDictionary(Storage::StringToDict(saved))};
    if (loaded.Properties() != server.Properties() || loaded.Gifts().Undelivered() != server.Gifts().Undelivered())
        std::abort();
    return 0;
}
