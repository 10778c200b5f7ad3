/*
 * Follows the view count of a promotion through the end of one game and the start of the next. An
 * advert with a cap of two is viewed once before a long pause and once after it, and is then no
 * longer offered, even after quitting and playing again. A loopback server supplies the list of
 * adverts and the poster.
 */
#include "app/support/game_test.h"
#include "engine/files/file_system.h"
#include "monetisation/crosspromo/crosspromo_manager.h"
#include "services/support/loopback_server.h"
#include "session/scenes/loader.h"

namespace Mevo {
namespace {

class OffersAcrossScenesTest : public GameTest {
protected:
    OffersAcrossScenesTest() { setup.http = server.Transport(); }

    void ConsentAndPlay() {
        Boot();
        player.Tap("SystemDialog/Accept");
        WaitForScene();
        TapPlay();
    }

    void TapPlay() {
        player.Tap("PlayButton");
        WaitForScene();
    }

    void ReturnAfterALongPause() {
        engine->SetPaused(true);
        clock->Advance(3 * 3600);
        engine->SetPaused(false);
        // The start of loading is awaited first, as WaitForScene alone could be content with the
        // scene that is still up.
        player.WaitUntil(Loader::IsLoading);
        WaitForScene();
    }

    LoopbackServer server;
};

TEST_F(OffersAcrossScenesTest, TheGameLeftForTheWelcomeScreenEndsAndNeverOverwritesLaterPromotionCounts) {
    configuration.Set("crossPromoUrl", server.Url());
    server.Answer("/poster.png", engine->Files().Read(engine->ContentFolder() / "icon.png"));
    server.Answer("/", fmt::format(R"({{"version": "1", "rules": {{"version": "0.2", "lifetime": 999999,
        "games": [{{"id": 1, "app_id": "bay", "download_url": "https://example.org/bay"}}],
        "ads": {{"interstitial": [{{"id": 1, "game": 1, "cap": 2, "asset": "{}/poster.png"}}]}}}}}})",
                                   server.Url()));
    // Stands for showing the advert: counts a view if one is offered, and returns false once there
    // is none.
    const auto view = [this] {
        const auto advert = TheGame().CrossPromo().Interstitial();
        if (advert) advert->AddView();
        return advert != nullptr;
    };
    ConsentAndPlay();
    ASSERT_TRUE(view());
    // A weak pointer, so the test does not itself keep alive the game whose end it checks.
    const std::weak_ptr<Dravona> left = TheDravona().weak_from_this();

    ReturnAfterALongPause();
    EXPECT_TRUE(left.expired());
    TapPlay();
    EXPECT_TRUE(view());
    EXPECT_FALSE(view());

    QuitAndPlayAgain();
    EXPECT_FALSE(view());
}

} // namespace
} // namespace Mevo
