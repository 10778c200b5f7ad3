/*
 * Runs the cross promotion manager against a test server and checks what it downloads, caches,
 * shows, logs and reports. A test puts a JSON reply at the server's root with Rules, then calls
 * Start, which builds a new manager and runs frames while it works. Pass moves the clock on to
 * whatever falls due later, such as a repeated request, a report or a popup. Results are read from
 * the promocache folder, the requests received, the log and the adverts handed out. The cache and
 * the saved file outlive a manager, so several tests start twice to see what the next one makes of
 * them.
 */
#include "core/text/utf8.h"
#include "engine/files/file_system.h"
#include "engine/input/multi_touch_input_module.h"
#include "engine/scene/scene_object.h"
#include "game/pacing/session_restarter.h"
#include "game/stats/seconds_played_counter.h"
#include "monetisation/adverts/interstitial_ads.h"
#include "monetisation/crosspromo/ad_promo_availability_checker.h"
#include "monetisation/crosspromo/crosspromo_manager.h"
#include "monetisation/crosspromo/poster_decoder.h"
#include "monetisation/crosspromo/promo_rules.h"
#include "monetisation/support/economy.h"
#include "persistence/save_game/save_file.h"
#include "persistence/support/disk_test.h"
#include "platform/device/device_plugins.h"
#include "popups/generic_popup_request.h"
#include "services/support/online_test.h"
#include "values/constants.h"

#include <fmt/ranges.h>

#include <chrono>
#include <thread>

namespace Mevo {
namespace {

using namespace testing;

// Answers "bay" whatever package it is asked about. That is the app_id of game 1 in RulesText, so
// with this device in place game 1 counts as installed and the other games do not.
struct PhoneWithBay final : IDevice {
    float Density() override { return 1; }
    std::string OsRelease() override { return "14"; }
    std::string AndroidId() override { return "phone"; }
    std::string AdvertisingId() override { return "advertising"; }
    std::string AppSetId() override { return "set"; }
    std::string InstalledPackageName(const std::string&) override { return "bay"; }
};

class CrossPromotionTest : public OnlineTest<DiskTest> {
protected:
    // The same picture is served at four paths, so tests tell creatives apart by file name and by
    // request, not by content. The names promo and promo_back are there to be refused: the manager
    // keeps a file called promo in its own cache folder.
    CrossPromotionTest() {
        settings.crossPromoUrl = server.Url();
        for (const char* path : {"/a.png", "/b.png", "/promo", "/promo_back"}) server.Answer(path, picture);
    }

    // One advert as JSON. An asset that begins with a slash is completed with the server's
    // address, and anything else, such as an empty text or an ftp address, goes into the rules
    // untouched. The cap is written as a quoted number and the weight as a bare one, so the reader
    // has to take both forms.
    std::string Advert(int id, int game, const std::string& asset, int cap = 0, int weight = 1) const {
        return fmt::format(R"({{"id": {}, "game": {}, "asset": "{}", "cap": "{}", "weight": {}}})", id, game,
                           asset.starts_with('/') ? server.Url() + asset : asset, cap, weight);
    }

    /// Game 1 may be shown three times a day, 2 has a store link, 3 a harmful link, 4 is this game and 5 has no link.
    void Rules(const std::vector<std::string>& interstitials, const std::vector<std::string>& icons = {},
               const std::string& campaigns = "") {
        // This changes only what the server will answer. A running manager learns of it at its
        // next request, so call this before Start, or follow it with a Pass long enough for the
        // manager to ask again.
        server.Answer("/", RulesText(interstitials, icons, campaigns));
    }

    // The reply as text, for tests that also write it into a saved file.
    std::string RulesText(const std::vector<std::string>& interstitials, const std::vector<std::string>& icons = {},
                          const std::string& campaigns = "") const {
        return fmt::format(R"({{"status": "{}", "version": "1", "rules": {{
            "version": "0.2", "uuid": "r\"1\\", "lifetime": 999999, "games": [
                {{"id": 1, "cap": 3, "app_id": "bay", "download_url": "https://example.org/bay"}},
                {{"id": 2, "app_id": "dale", "download_url": "market://details?id=dale"}},
                {{"id": 3, "app_id": "mire", "download_url": "file:///etc/passwd"}},
                {{"id": 4, "app_id": "{}", "download_url": "https://example.org/self"}},
                {{"id": 5, "app_id": "moor"}}],
            "ads": {{"interstitial": [{}], "icon": [{}]}}, "campaigns": [{}]}}}})",
                           status, Constants::CrossPromoAppId, fmt::join(interstitials, ","), fmt::join(icons, ","),
                           campaigns);
    }

    // Stands for a launch of the game. It can be called repeatedly in one test; the files on disk
    // and the server's list of requests carry over.
    void Start() {
        // Destroying a manager saves its rules, so the old one goes first and the new one finds
        // that file. A test that writes the saved file by hand must therefore reset promo itself
        // beforehand, or this line would write over it.
        promo.reset();
        Connect();
        promo.emplace();
        Settle();
    }

    /// Frames, and more while pictures are being decoded, as on a phone whose processor is slow.
    void Settle(int frames = 60) {
        for (int frame = 0; frame < frames; ++frame) {
            Step();
            // Decoding takes real time, which the test clock does not provide, hence the sleep.
            // The limit of 5000 waits for each frame lets a decode that never finishes end in a
            // failed expectation instead of a hanging test.
            for (int waited = 0; CrossPromo::PostersBeingDecoded() > 0 && waited < 5000; ++waited) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                Step();
            }
        }
    }

    /// The id of the interstitial that was viewed, or 0.
    std::uint32_t View() {
        // Asking for an advert and counting its view are separate steps, and the caps and the
        // reports depend on the second. Tests that must not use up a cap call Interstitial
        // directly.
        const auto advert = promo->Interstitial();
        if (advert) advert->AddView();
        return advert ? advert->Id() : 0;
    }

    // The clock jumps in one go and five frames follow, so that a request that has fallen due is
    // sent and its reply handled before the test goes on.
    void Pass(double seconds) {
        clock->Advance(seconds);
        Settle(5);
    }

    // Reads the newest request to the root, whether it asked for rules or carried a report. At
    // least one must have been made, because back() on an empty list is undefined.
    std::string LastSent(const std::string& field) const { return server.Requests("/").back().fields[field]; }

    const std::string picture = MakeDiskFileSystem()->Read(engine->ContentFolder() / "icon.png");
    std::string status = "OK";
    // Empty until the first Start. It is the last member, so it is destroyed before the other
    // members and before the base class.
    std::optional<CrosspromoManager> promo;
};

TEST_F(CrossPromotionTest, OnlyPicturesFromTheWebWithSafeNamesReachTheCache) {
    server.Answer("/page.png", "<html>");
    server.Answer("/cut.png", picture.substr(0, picture.size() / 2));
    std::vector<std::string> adverts;
    // This is a real picture on the disk, so when it is missing from the cache the reason is its
    // address and not its content.
    const std::string local = "file://" + (engine->ContentFolder() / "icon.png").string();
    // The ids run from 1 to 8. The first five assets give no usable file name or one reserved for
    // the manager, the sixth is not on the web, and the last two download but are not whole
    // pictures.
    for (const char* asset : {"", "/x/", "/x/..", "/promo", "/promo_back", local.c_str(), "/page.png", "/cut.png"})
        adverts.push_back(Advert(int(adverts.size()) + 1, 1, asset));
    // Among the icons only advert 20 can be used: game 4 is this game itself, game 5 has no link,
    // and game 9 is not in the list of games. That is why b.png must not appear in the cache.
    Rules(adverts,
          {Advert(20, 2, "/a.png"), Advert(21, 4, "/b.png"), Advert(22, 5, "/b.png"), Advert(23, 9, "/b.png")});
    // No advert names this file, so the start has to remove it although its content is a good
    // picture.
    WriteFile("promocache/old.jpg", picture);
    Start();

    // The file promo comes from the manager and not from the advert with that name, as the empty
    // list of requests for it shows.
    EXPECT_THAT(FilesIn("promocache"), ElementsAre("a.png", "promo"));
    EXPECT_THAT(server.Requests("/promo"), IsEmpty());
    // A picture that cannot be decoded is asked for once in a start, not over and over.
    EXPECT_THAT(server.Requests("/cut.png"), SizeIs(1));
    EXPECT_EQ(promo->Interstitial(), nullptr);
    EXPECT_THAT(promo->Banners(), SizeIs(1));
}

TEST_F(CrossPromotionTest, ADamagedCreativeIsDeletedAndFetchedAgain) {
    Rules({Advert(1, 1, "/a.png")});
    Start();
    EXPECT_THAT(log, Not(Contains(Field(&LogEntry::level, LogLevel::Warning))));
    EXPECT_EQ(View(), 1u);
    // What is in memory is shown until the next start reads the cache again.
    WriteFile("promocache/a.png", "rubbish");
    Start();
    // One request from the first start and one because the cached file no longer decodes.
    EXPECT_THAT(server.Requests("/a.png"), SizeIs(2));
    EXPECT_EQ(View(), 1u);
    EXPECT_EQ(ReadFile("promocache/a.png"), picture);
    // The second start took its rules from the saved file, so the server was asked for them once
    // in all.
    EXPECT_THAT(server.Requests("/"), SizeIs(1));
}

/// A PNG whose header gives these sides; its pixels are never reached.
std::string PngHeader(std::uint32_t width, std::uint32_t height) {
    std::string bytes = "\x89PNG\r\n\x1A\n";
    // The length is given because the literal begins with zero bytes, at which a plain conversion
    // to a string would stop.
    bytes += std::string("\0\0\0\x0DIHDR", 8);
    // Both sides are written with the highest byte first: 16000 is 0x3E80 and becomes 00 00 3E 80.
    for (const std::uint32_t side : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) bytes += char(side >> shift & 0xFF);
    return bytes + std::string(700'000, '\0');
}

TEST_F(CrossPromotionTest, APosterTooLargeOrFromAnUnsafeAddressIsNeitherDecodedNorKept) {
    server.Answer("/huge.png", PngHeader(16000, 16000));
    // One pixel over the limit in width and far below it in height, which shows that each side is
    // checked by itself and not just the area.
    server.Answer("/wide.png", PngHeader(4097, 10));
    // A host name far longer than any can be once overflowed the stack of the address check.
    const std::string endless = "https://" + std::string(200'000, 'a') + "/e.png";
    // The five interstitials must all be refused, while the icon in the same rules is still
    // fetched and shown: a bad creative does not spoil the rest.
    Rules({Advert(1, 1, "/huge.png"), Advert(2, 1, "/wide.png"), Advert(3, 1, "http://example.org/c.png"),
           Advert(4, 1, "ftp://127.0.0.1/d.png"), Advert(6, 1, endless)},
          {Advert(5, 2, "/a.png")});
    Start();
    EXPECT_THAT(FilesIn("promocache"), ElementsAre("a.png", "promo"));
    EXPECT_EQ(promo->Interstitial(), nullptr);
    EXPECT_THAT(promo->Banners(), SizeIs(1));
    // Taking the log empties it, so the lines are kept for both expectations.
    const std::vector<std::string> warnings = TakeLog(LogLevel::Warning);
    EXPECT_THAT(warnings, Contains(StartsWith("[CrossPromoSDK] Refusing the creative https://aaaa")));
    EXPECT_THAT(warnings, IsSupersetOf({EndsWith("huge.png: it is 16000x16000 pixels, more than 4096x4096"),
                                        EndsWith("wide.png: it is 4097x10 pixels, more than 4096x4096"),
                                        EndsWith("Refusing the creative http://example.org/c.png"),
                                        EndsWith("Refusing the creative ftp://127.0.0.1/d.png")}));
}

// The rules are built again at every start, and a server may list as many adverts as a reply holds.
TEST_F(CrossPromotionTest, ManyRefusedCreativesAreToldOnceWithACountAndForgeNoLine) {
    // The doubled backslash leaves \n in the JSON, which its reader turns into a real line break
    // inside the address. Written to the log as it is, that would start a line of its own
    // beginning with "error:".
    std::vector<std::string> adverts;
    for (int id = 1; id <= 2000; ++id)
        adverts.push_back(Advert(id, 1, fmt::format("ftp://127.0.0.1/{}\\nerror: FORGED.png", id)));
    Rules(adverts, {Advert(2001, 2, "/a.png")});
    for (int start = 0; start < 2; ++start) {
        {
            // As the game's load, which makes the cross promotion with the town and tells its repeats at the end.
            const Log::Repeats load("the town");
            Start();
        }
        std::vector<std::string> refused;
        for (const std::string& line : TakeLog(LogLevel::Warning))
            if (line.find("Refusing the creative") != line.npos) refused.push_back(line);
        // Each line names one creative, and the last also gives the count of the rest: 9 lines and
        // 1991 more make 2000. The second start must give the same numbers, as its Repeats object
        // counts afresh.
        EXPECT_THAT(refused, SizeIs(Log::Repeats::WrittenOfAFormat + 1));
        EXPECT_THAT(refused, Each(AllOf(StartsWith("[CrossPromoSDK] Refusing the creative ftp://127.0.0.1/"),
                                        HasSubstr("\\nerror: FORGED.png"), Not(HasSubstr("\n")))));
        EXPECT_THAT(refused, Contains(EndsWith("So are 1991 more like it.")));
        EXPECT_THAT(promo->Banners(), SizeIs(1));
    }
}

// A promoted game's name is shown in the list of games, where a longer one would be laid out whole at a size nobody
// reads.
TEST_F(CrossPromotionTest, AGameWhoseNameIsTooLongToShowIsLeftOut) {
    std::string umlauts;
    // Each of these letters takes two bytes in UTF-8, so the name is 24 characters but 48 bytes
    // long. It is accepted only if the limit counts characters.
    for (std::size_t letter = 0; letter < CrossPromo::AdGame::MaxNameLength; ++letter) umlauts += "\u00d6";
    const auto game = [](int id, const std::string& name) {
        return fmt::format(
            R"({{"id": {0}, "name": "{1}", "app_id": "game{0}", "download_url": "https://example.org/{0}"}})", id,
            name);
    };
    // Written out here because the games of RulesText have no names. With games 2 and 3 left out,
    // their adverts have nothing to promote, and one banner remains.
    server.Answer("/", fmt::format(R"({{"status": "OK", "version": "1", "rules": {{"version": "0.2", "lifetime": 999999,
        "games": [{}, {}, {}], "ads": {{"icon": [{}, {}, {}]}}}}}})",
                                   game(1, umlauts), game(2, std::string(CrossPromo::AdGame::MaxNameLength + 1, 'W')),
                                   game(3, std::string(200'000, 'W')), Advert(1, 1, "/a.png"), Advert(2, 2, "/b.png"),
                                   Advert(3, 3, "/b.png")));
    Start();
    const auto shown = promo->Banners();
    ASSERT_THAT(shown, SizeIs(1));
    EXPECT_EQ(Utf8::Decode(shown.front()->DisplayName()).size(), CrossPromo::AdGame::MaxNameLength);
    EXPECT_THAT(TakeLog(LogLevel::Warning),
                IsSupersetOf({EndsWith("Leaving out the game 2: its name is 25 characters long, more than 24."),
                              EndsWith("Leaving out the game 3: its name is 200000 characters long, more than 24.")}));
}

// Each poster's pixels were bounded before, and their number was not; nor was what a start decoded.
TEST_F(CrossPromotionTest, OnlyTheFirstPostersAreFetchedAndEachIsDecodedOnlyWhileShown) {
    std::vector<std::string> adverts;
    // Advert 1 weighs 1,000,000 and the other 15 that are kept weigh 1 each, so a choice by weight
    // practically has to fall on advert 1 further down.
    for (int id = 1; id <= 40; ++id) {
        server.Answer(fmt::format("/p{}.png", id), picture);
        adverts.push_back(Advert(id, 1, fmt::format("/p{}.png", id), 0, id == 1 ? 1000000 : 1));
    }
    Rules(adverts);
    Start();
    // Sixteen posters and the manager's own file.
    EXPECT_THAT(FilesIn("promocache"), SizeIs(16 + 1));
    EXPECT_THAT(server.Requests("/p17.png"), IsEmpty());
    EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre(EndsWith("Keeping only the first 16 of 40 creatives.")));

    // A later start takes the cache as it is, and decodes a poster when it is shown.
    WriteFile("promocache/p2.png", PngHeader(3, 3));
    // The file just written has a valid header and no pixels, so decoding it would fail. That it
    // is still in the cache afterwards shows that the start did not decode it.
    Start();
    const auto shown = promo->Interstitial();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Id(), 1u);
    // While the first advert is held, asking again gives the same sprite and not a second decoded
    // copy.
    EXPECT_EQ(promo->Interstitial()->Sprite(), shown->Sprite());
    EXPECT_THAT(server.Requests("/p1.png"), SizeIs(1));
    EXPECT_THAT(FilesIn("promocache"), Contains("p2.png"));
    TakeLog(LogLevel::Warning);
}

// An advert that this device never shows takes no place, nor does one kind take every place.
TEST_F(CrossPromotionTest, ThePostersKeptAreThoseThatCanBeShownEachKindInTurn) {
    std::vector<std::string> interstitials, icons;
    // Interstitials 1 to 10 belong to game 1, which PhoneWithBay reports as installed, and 11 to
    // 30 to game 2.
    for (int id = 1; id <= 30; ++id) {
        server.Answer(fmt::format("/p{}.png", id), picture);
        interstitials.push_back(Advert(id, id <= 10 ? 1 : 2, fmt::format("/p{}.png", id)));
    }
    for (int id = 1; id <= 4; ++id) {
        server.Answer(fmt::format("/i{}.png", id), picture);
        icons.push_back(Advert(100 + id, 2, fmt::format("/i{}.png", id)));
    }
    Rules(interstitials, icons);
    Connect();
    // The steps of Start are written out because the device has to be in place before the manager
    // exists: the posters to keep are chosen as the rules are taken.
    Engine::Provide<IDevice>(std::make_shared<PhoneWithBay>());
    promo.emplace();
    Settle();
    std::vector<std::string> kept{"promo"};
    for (int id = 1; id <= 4; ++id) kept.push_back(fmt::format("i{}.png", id));
    // There are 24 candidates, 20 interstitials and 4 icons, for 16 places. Taken in turn, the
    // icons run out after 4 and the interstitials fill the other 12, from 11 to 22.
    for (int id = 11; id <= 22; ++id) kept.push_back(fmt::format("p{}.png", id));
    EXPECT_THAT(FilesIn("promocache"), UnorderedElementsAreArray(kept));
    EXPECT_THAT(server.Requests("/p1.png"), IsEmpty());
    EXPECT_THAT(server.Requests("/p23.png"), IsEmpty());
    EXPECT_THAT(TakeLog(LogLevel::Warning), ElementsAre(EndsWith("Keeping only the first 16 of 24 creatives.")));
    // Four icons were kept, but they are all of game 2 and the list shows one for each game.
    EXPECT_THAT(promo->Banners(), SizeIs(1));
    EXPECT_NE(promo->Interstitial(), nullptr);
}

TEST(PosterHeader, GivesTheSidesOfPngAndJpegOnly) {
    const std::string jfif = "\xFF\xD8\xFF\xE0" + std::string("\0\x10JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 16);
    // The height comes before the width here: 01 2C is 300 and 0F A0 is 4000, which is why the
    // expected size below is 4000 by 300.
    const std::string frame = std::string("\xFF\xC2\0\x11\x08\x01\x2C\x0F\xA0", 9) + std::string(12, '\0');
    const std::string tables = std::string("\xFF\xC4\0\x04\0\0", 6);
    const std::string pixels = std::string("\xFF\xDA\0\x02", 4);
    // A side of 0 or of 2^31, which a signed int cannot hold, gives no size. The PNG cut to 20
    // bytes ends after its width. In the JPEGs, a table and extra FF bytes before the frame are
    // passed over, but a frame that comes after the start of the pixels is not looked for.
    for (const auto& [bytes, size] : std::vector<std::pair<std::string, std::optional<Vec2i>>>{
             {PngHeader(16000, 16000), Vec2i(16000, 16000)},
             {PngHeader(0, 10), std::nullopt},
             {PngHeader(1u << 31, 1), std::nullopt},
             {PngHeader(3, 4).substr(0, 20), std::nullopt},
             {std::string(jfif).append(tables).append("\xFF\xFF").append(frame), Vec2i(4000, 300)},
             {std::string(jfif).append(pixels).append(frame), std::nullopt},
             {jfif.substr(0, 10), std::nullopt},
             {"GIF89a" + std::string(20, '\x10'), std::nullopt}})
        EXPECT_EQ(CrossPromo::PictureSize(bytes), size) << testing::PrintToString(bytes.substr(0, 40));
}

TEST_F(CrossPromotionTest, TheListHasOneIconAGameAndOpensOnlyWebAndStoreLinksEvenAfterTheRulesAreGone) {
    settings.storeUrl = "https://store.example/app";
    // Adverts 1 and 2 share game 1, and the campaign picks advert 2 for it. The campaign also
    // names advert 99, which does not exist and must be passed over.
    Rules({}, {Advert(1, 1, "/a.png"), Advert(2, 1, "/b.png"), Advert(3, 2, "/a.png"), Advert(4, 3, "/a.png")},
          R"({"id": 7, "start": "2026-01-01", "end": "2026-02-01", "ads": {"icon": [2, 99]}})");
    Start();
    const auto icons = promo->Banners();
    ASSERT_THAT(icons, SizeIs(3));
    EXPECT_EQ(icons[0]->Id(), 2u);
    EXPECT_THAT(promo->Icons(), SizeIs(1));

    // The icons must keep what a click needs alive by themselves, as a list on screen may outlast
    // the manager.
    promo.reset();
    Step(2);
    const auto& links = RecordedLinks::Install();
    for (const auto& icon : icons) icon->Click();
    // The referrer is a single parameter whose own = and & are written as %3D and %26. The
    // creative is the file name of the poster without its ending.
    const auto referrer = [](const char* creative) {
        return fmt::format("referrer=utm_source%3D{}%26utm_campaign%3D{}%26utm_medium%3Dcrosspromo",
                           Constants::CrossPromoAppId, creative);
    };
    // Three clicks open two links, as game 3 points to a local file. The store link is rebuilt on
    // settings.storeUrl, and because it already has a query the referrer follows an & instead of a
    // question mark.
    EXPECT_THAT(links.opened, ElementsAre("https://example.org/bay?" + referrer("b"),
                                          "https://store.example/app?id=dale&" + referrer("a")));
}

TEST_F(CrossPromotionTest, CampaignsComeFirstAndEveryCapHoldsUntilTheNextDay) {
    // Both adverts are of game 1, which may be shown three times a day, and advert 1 has a cap of
    // 1 besides. Campaign 6 is over when campaign 7 begins, so only advert 2 is put first.
    Rules({Advert(1, 1, "/a.png", 1), Advert(2, 1, "/b.png", 0, 0)}, {},
          R"({"id": 6, "start": "2025-01-01", "end": "2026-01-01", "ads": {"interstitial": [1]}},
             {"id": 7, "start": "2026-01-01", "end": "2026-02-01", "ads": {"interstitial": [2]}})");
    Start();
    EXPECT_EQ(View(), 2u);
    EXPECT_EQ(View(), 1u);
    Start();
    EXPECT_EQ(View(), 2u);
    // The counts survive the second start: the views of 2, 1 and 2 make three for game 1, so
    // nothing is left to show.
    EXPECT_EQ(View(), 0u);
    // No frames run after the jump, so the new day has to be noticed when an advert is asked for.
    clock->Jump(24 * 3600);
    EXPECT_EQ(View(), 2u);
    EXPECT_EQ(View(), 1u);
}

TEST_F(CrossPromotionTest, AnInstalledGameKeepsItsIconButIsNotAdvertised) {
    Rules({Advert(1, 1, "/a.png")}, {Advert(2, 1, "/a.png", 0, 1000), Advert(3, 2, "/b.png")});
    Start();
    // The device changes after the start, so the manager must ask about installed games when it
    // chooses, not just when it takes the rules.
    Engine::Provide<IDevice>(std::make_shared<PhoneWithBay>());
    EXPECT_EQ(View(), 0u);
    EXPECT_THAT(promo->Banners(), SizeIs(2));
    // Advert 2 has a weight of 1000 against 1, so advert 3 comes first because game 1 is installed
    // and not by luck.
    EXPECT_EQ(promo->Icons().at(0)->Id(), 3u);
}

TEST_F(CrossPromotionTest, ThePopupWaitsForEachOfItsConditionsAndComesOnce) {
    Rules({Advert(1, 2, "/a.png")});
    Start();
    Economy game(PropertyMap{{"crossPromo.minimumLevel", "2"},
                             {"crossPromo.minimumTotalPlayedInMinutes", "2"},
                             {"crossPromo.minimumSessionPlayTimeInSeconds", "30"},
                             {"crossPromo.cooldownAfterInterstitial", "120"},
                             {"crossPromo.mimimumUserIdlenessInSeconds", "5"}});
    SecondsPlayedCounter played(game.stats);
    SessionRestarter restarter(game.props.GameProperties());
    InterstitialAds interstitials;
    int promotions = 0;
    // Counts by type, because one of the steps below opens an ordinary message through the same
    // popup manager.
    game.popups.PopupOpenedEvent.Subscribe(this, [&](const PopupRequestPtr& request) {
        promotions += request->GetPopupType() == PopupType::CrossPromoPopup;
    });
    SceneObject::Create("Checker").Add<AdPromoAvailabilityChecker>().Init({*promo, played, interstitials, game.popups,
                                                                           game.props.CrossPromoProperties(),
                                                                           game.stats, game.balance, restarter});

    // Each step lifts one obstacle and leaves the next in the way.
    const std::vector<std::function<void()>> steps{
        [&] { game.balance.XPLevel().EarnXP(game.balance.XPLevel().NextLevelXP(), {}); },
        [&] {
            game.stats.AddSecondsPlayed(120);
            Pass(120);
        },
        [&] {
            played.AddSecondsPlayed(30);
            interstitials.SetLastShownTime(DateTime::UtcNow());
            Pass(30);
        },
        [&] {
            ShowMessage(game.popups, {});
            Pass(90);
        },
        [&] {
            restarter.RegisterCriticalProcess(this);
            game.popups.CloseCurrentPopup();
        },
        [&] {
            MultiTouchInputModule::SetPreviousProcessedInputTime(FrameClock::UnscaledTime());
            restarter.UnregisterCriticalProcess(this);
        },
    };
    for (const auto& step : steps) {
        step();
        Pass(4);
        ASSERT_EQ(promotions, 0) << "after step " << &step - steps.data();
    }
    // The last input was 4 seconds ago after the final step, and this second completes the 5 that
    // are required.
    Pass(1);
    ASSERT_EQ(promotions, 1);
    game.popups.CloseCurrentPopup();
    played.AddSecondsPlayed(9999);
    Pass(9999);
    EXPECT_EQ(promotions, 1);
}

TEST_F(CrossPromotionTest, RulesWithAnUndatedCampaignAreRefusedAndAskedForAgain) {
    // The campaign has no start and no end. Its advert is sound, yet the rules are refused as a
    // whole, so nothing is shown.
    Rules({Advert(1, 1, "/a.png")}, {}, R"({"id": 7})");
    Start();
    EXPECT_EQ(View(), 0u);
    EXPECT_THAT(TakeLog(LogLevel::Warning), Contains(StartsWith("[CrossPromoSDK] An error occurred: ")));
    EXPECT_EQ(LastSent("command") + " " + LastSent("version"), "getrules 0.1");
    EXPECT_THAT(LastSent("data"), MatchesRegex(R"(\{"app_id": "[a-z.]+","platform": "googleplay",)"
                                               R"("attr_device_id": "[^"]*","attr_ad_id": "[^"]*"\})"));
    Rules({Advert(1, 1, "/a.png")});
    Pass(300);
    EXPECT_EQ(View(), 1u);
}

// Each id in a campaign is a copy of its advert: 100,000 of them in 200 kB would take 125 MB.
TEST_F(CrossPromotionTest, RulesWhoseAdvertsTakeMoreThanRulesMayAreRefusedFromTheServerOrFromTheFile) {
    // The long address makes each copy of the advert large, while the campaign spends just two
    // characters on each id.
    const std::string poster = "/" + std::string(1000, 'p') + "/c.png";
    server.Answer(poster, picture);
    std::vector<int> ids(100'000, 1);
    const std::string greedy = RulesText(
        {Advert(1, 1, poster)}, {},
        fmt::format(R"({{"id": 7, "start": "2026-01-01", "end": "2027-01-01", "ads": {{"interstitial": [{}]}}}})",
                    fmt::join(ids, ",")));
    for (const bool fromTheFile : {false, true}) {
        SCOPED_TRACE(fromTheFile ? "from the file" : "from the server");
        if (fromTheFile) {
            // The reset has to come before the file is written, as the manager would otherwise
            // save its own rules over it. The report date and the counts are filled in so that the
            // file is turned down for its adverts and not for a missing key.
            promo.reset(); // which saves the rules in force
            SaveGame::SaveObject stored;
            stored.Set("JsonRules", greedy);
            stored.Set("CreationDate", DateTime::UtcNow());
            SaveGame::SaveObject root;
            root.Set("LastReportDate", DateTime::UtcNow());
            root.Set("CrossPromoStatistics", SaveGame::SaveObject());
            root.Set("CrossPromoAds", stored);
            SaveGame::SaveFile file;
            ASSERT_EQ(SaveGame::SaveFile::TrySave(CrossPromo::CrossPromoConstants::SaveFilePath(), root, file),
                      SaveGame::SaveError::None);
            Rules({Advert(2, 2, "/a.png")});
        } else {
            server.Answer("/", greedy);
        }
        Start();
        // When the file is refused the start asks the server, which has good rules by then. When
        // the server's reply is refused there is nothing to show until the next request.
        EXPECT_EQ(View(), fromTheFile ? 2u : 0u);
        EXPECT_THAT(TakeLog(LogLevel::Warning),
                    Contains("[CrossPromoSDK] An error occurred: The adverts of the rules take more room than they "
                             "may use."));
        if (fromTheFile) continue;
        Rules({Advert(2, 2, "/a.png")});
        Pass(300);
        EXPECT_EQ(View(), 2u);
    }
}

// Every save holds the report date and the counts, so a file that lacks one has had a key damaged: it is set aside as
// it is, and the rules that it holds are not used. The whole file is used as it is.
TEST_F(CrossPromotionTest, AFileWithoutItsReportDateOrItsCountsIsSetAside) {
    // With the server failing, the rules can come from nowhere but the file.
    server.Answer("/", "", 503);
    const auto file = CrossPromo::CrossPromoConstants::SaveFilePath();
    const auto aside = file.parent_path() / ("Damaged_" + file.filename().string());
    for (const std::string_view lacking : {"", "LastReportDate", "CrossPromoStatistics"}) {
        SCOPED_TRACE(lacking);
        promo.reset();
        SaveGame::SaveObject stored;
        stored.Set("JsonRules", RulesText({Advert(2, 2, "/a.png")}));
        stored.Set("CreationDate", DateTime::UtcNow());
        SaveGame::SaveObject root;
        if (lacking != "LastReportDate") root.Set("LastReportDate", DateTime::UtcNow());
        if (lacking != "CrossPromoStatistics") root.Set("CrossPromoStatistics", SaveGame::SaveObject());
        root.Set("CrossPromoAds", stored);
        SaveGame::SaveFile saved;
        ASSERT_EQ(SaveGame::SaveFile::TrySave(file, root, saved), SaveGame::SaveError::None);
        // Read before the start, because the start moves a damaged file to its new name, where
        // these bytes must turn up unchanged.
        const std::string bytes = engine->Files().Read(file);
        std::filesystem::remove(aside);
        Start();
        if (lacking.empty()) {
            EXPECT_EQ(View(), 2u);
            EXPECT_FALSE(std::filesystem::exists(aside));
        } else {
            EXPECT_EQ(View(), 0u);
            EXPECT_EQ(engine->Files().Read(aside), bytes);
            EXPECT_THAT(TakeLog(LogLevel::Warning), Contains(HasSubstr(lacking)));
        }
    }
}

TEST_F(CrossPromotionTest, AReportQuotesItsNumbersEscapesTheTagAndClearsOnlyWhatWasAccepted) {
    // Any status but OK means that a report was not accepted, so its counts have to be kept.
    status = "busy";
    Rules({Advert(12, 2, "/a.png")});
    Start();
    View();
    promo->Interstitial()->Click();
    Pass(3000);
    EXPECT_THAT(server.Requests("/"), SizeIs(1));
    Pass(600);
    // The View call gives one view, and the advert that is clicked adds a second view and a click:
    // 2 + 1 is the sum of 3.
    const char* const counts = R"("rules_uuid": "r\"1\\","ads": [{"id": "12","views": "2","clicks": "1"}],"sum": "3"})";
    EXPECT_EQ(LastSent("command"), "report");
    EXPECT_THAT(LastSent("data"), EndsWith(std::string(R"("lib_ver": "2.3.9","interval": "3601",)") + counts));

    // The report is sent again after 300 seconds and left without an answer. The view made while
    // it is under way is not part of it, so accepting it must not clear that view, which the next
    // report carries alone.
    server.Hang("/");
    Pass(300);
    View();
    server.Answer("/", R"({"status": "OK"})");
    Step(5);
    EXPECT_THAT(server.Requests("/"), SizeIs(3));
    EXPECT_THAT(LastSent("data"), EndsWith(counts));

    Pass(3601);
    EXPECT_THAT(LastSent("data"), EndsWith(R"([{"id": "12","views": "1","clicks": "0"}],"sum": "1"})"));
    Pass(3601);
    // With no views or clicks left to tell, no further report is sent.
    EXPECT_THAT(server.Requests("/"), SizeIs(4));
}

} // namespace
} // namespace Mevo
