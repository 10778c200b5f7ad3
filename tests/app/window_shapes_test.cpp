#include "app/support/game_test.h"
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/buildings/shop_requests.h"
#include "game/expansions/buy_expansion_popup_request.h"
#include "game/island/island.h"
#include "monetisation/popup_requests.h"
#include "monetisation/sales/iap_sales.h"
#include "properties/properties.h"
#include "ui/shop/missing_building_popup_request.h"
#include "ui/store/starter_deals_popup.h"

#include <gmock/gmock.h>

namespace Mevo {
namespace {

using namespace testing;

struct Shape {
    int width, height;
};

class InterfaceMeasures : public GameTest {
protected:
    /// The interface of the screen: its texts' sizes and its buttons' boxes, in pixels.
    struct Measure {
        float smallestText = 1e9f;
        std::string smallestTextName;
        float smallestButton = 1e9f;
        std::string smallestButtonName;
    };

    static Measure MeasureBeneath(std::string_view rootName) {
        Measure measure;
        for (SceneObject* root : Scenes::AllRoots()) {
            SceneObject* const under = root->Name() == rootName ? root : root->Find(rootName);
            if (!under || !under->IsActiveInHierarchy()) continue;
            for (const Text* text : under->GetAllInChildren<Text>()) {
                if (text->GetText().empty() || !text->IsActiveAndEnabled()) continue;
                const float pixels = text->Lines().FontSize() * glm::length(text->Object().LocalToWorld().y);
                if (pixels < measure.smallestText) {
                    measure.smallestText = pixels;
                    measure.smallestTextName = text->Object().Path() + " \"" + text->GetText() + "\"";
                }
            }
            for (const Button* button : under->GetAllInChildren<Button>()) {
                if (!button->IsActiveAndEnabled()) continue;
                const Vec2 size = glm::abs(button->Object().Get<RectTransform>()->WorldRect().Size());
                if (const float side = std::min(size.x, size.y); side < measure.smallestButton) {
                    measure.smallestButton = side;
                    measure.smallestButtonName = button->Object().Path();
                }
            }
        }
        return measure;
    }
};

class WindowShapes : public InterfaceMeasures, public WithParamInterface<Shape> {};

TEST_P(WindowShapes, TheHeadsUpDisplayIsLegibleAndTappable) {
    Play();
    const auto [width, height] = GetParam();
    player.Resize(width, height);
    RunFor(1);
    player.Screenshot(fmt::format("hud-{}x{}", width, height));
    const Measure hud = MeasureBeneath("HUD");
    EXPECT_GE(hud.smallestText, 16) << hud.smallestTextName;
    EXPECT_GE(hud.smallestButton, 44) << hud.smallestButtonName;
    EXPECT_THAT(player.SpillingTexts(), IsEmpty());
}

const auto Shapes = Values(Shape{640, 480}, Shape{720, 1280}, Shape{1024, 768}, Shape{1280, 720}, Shape{1920, 1080});

INSTANTIATE_TEST_SUITE_P(, WindowShapes, Shapes,
                         [](const auto& shape) { return fmt::format("{}x{}", shape.param.width, shape.param.height); });

enum class Stop {
    ShopMenu,
    Houses,
    Preview,
    Land,
    MissingBuilding,
    GoldPacks,
    CashPacksOnSale,
    Shortfall,
    ShortfallOnSale,
    StarterDeals
};

/// A popup, and the last of the cards in its scrolling row.
struct Sighting {
    std::string root;
    std::string lastCard{};
};

constexpr std::string_view StopNames[]{"ShopMenu",        "Houses",      "Preview",         "Land",
                                       "MissingBuilding", "GoldPacks",   "CashPacksOnSale", "Shortfall",
                                       "ShortfallOnSale", "StarterDeals"};

class PopupShapes : public InterfaceMeasures, public WithParamInterface<std::tuple<Shape, Stop>> {
protected:
    /// Opens the popup as the player meets it.
    Sighting Visit(Stop stop) {
        Game& game = TheGame();
        PopupManager& popups = Popups();
        const auto kind = [&](std::string_view name) -> const BuildingProperties& {
            return *game.Props().GetProperties<BuildingProperties>(name);
        };
        switch (stop) {
        case Stop::ShopMenu: player.Tap("ShopButton"); return {"ShopPopup"};
        case Stop::Houses:
            player.Tap("ShopButton");
            player.Tap("ShopPopup/Residential");
            return {"BuildingsShopPopup", LastHome()};
        case Stop::Preview:
            popups.RequestPopup<PreviewBuildingInfoPopupRequest>(kind("market_stall"), false);
            return {"PreviewBuildingInfoPopup"};
        case Stop::Land:
            popups.RequestPopup<BuyExpansionPopupRequest>(game.Island().Expander().GetLockedExpansion(0));
            return {"BuyExpansionPopup"};
        case Stop::MissingBuilding:
            popups.RequestPopup<MissingBuildingPopupRequest>(kind("merchants_house"), game.Balance().XPLevel(), popups);
            return {"GenericPopup"};
        case Stop::GoldPacks:
            player.Tap("ShopButton");
            player.Tap("GoldPacks");
            return {"IAPShopPopup", LastPack()};
        case Stop::CashPacksOnSale:
            game.IAPSales().StartManualSale(IAPSaleType::Cash, 600);
            player.Tap("PacksButton");
            return {"IAPShopPopup", LastPack()};
        case Stop::Shortfall:
            popups.RequestPopup<NotEnoughCurrencyPopupRequest>(Currency("cash", Cash() + 40));
            return {"NotEnoughCurrencyPopup"};
        case Stop::ShortfallOnSale:
            game.IAPSales().StartManualSale(IAPSaleType::Gold, 600);
            popups.RequestPopup<NotEnoughCurrencyPopupRequest>(Currency("gold", Gold() + 40));
            return {"NotEnoughCurrencyPopup"};
        case Stop::StarterDeals:
            game.IAPSales().StartManualSale(IAPSaleType::StarterDealsGoldAndCash, 600);
            popups.RequestPopup<StarterDealsPopupRequest>(game.StarterDeals());
            return {"StarterDealsPopup"};
        }
        return {};
    }

    std::string LastHome() const {
        const Properties& props = TheGame().Props();
        const auto homes = Properties::SortBuildingByUnlockLevel(
            props.GetProperties<BuildingProperties>(props.ResidentialBuildingNames()));
        const std::int64_t top = TheGame().Balance().XPLevel().MaxLevel();
        const BuildingProperties* last = nullptr;
        for (const auto* home : homes)
            if (home->UnlockLevel() <= top) last = home;
        return "BuildingsShopPopup/" + last->BuildingName();
    }

    std::string LastPack() {
        player.WaitFor("IAPShopPopup");
        const auto& cards = player.Find("IAPShopPopup").GetInChildren<ScrollRect>()->Content().Object().Children();
        return "IAPShopPopup/" + cards.back()->Name();
    }

    /// What is drawn beneath the root and lies partly off the screen, unless a list clips it.
    static std::vector<std::string> OffScreen(std::string_view rootName, Vec2 screen) {
        std::vector<std::string> found;
        for (SceneObject* root : Scenes::AllRoots()) {
            SceneObject* const under = root->Name() == rootName ? root : root->Find(rootName);
            if (!under || !under->IsActiveInHierarchy()) continue;
            for (const Graphic* graphic : under->GetAllInChildren<Graphic>()) {
                if (!graphic->IsActiveAndEnabled() || graphic->Object().GetInParents<RectMask>()) continue;
                const Rect rect = graphic->Object().Get<RectTransform>()->WorldRect();
                const Vec2 low = glm::min(rect.min, rect.max), high = glm::max(rect.min, rect.max);
                if (low.x < -0.5f || low.y < -0.5f || high.x > screen.x + 0.5f || high.y > screen.y + 0.5f)
                    found.push_back(graphic->Object().Path());
            }
        }
        return found;
    }
};

TEST_P(PopupShapes, EveryPopupOfTheShopsIsLegibleTappableAndWhollyOnTheScreen) {
    const auto [shape, stop] = GetParam();
    Play();
    player.Resize(shape.width, shape.height);
    RunFor(1);
    const auto [root, lastCard] = Visit(stop);
    player.WaitFor(root);
    RunFor(1);
    player.Screenshot(fmt::format("{}-{}x{}", StopNames[int(stop)], shape.width, shape.height));
    const Measure popup = MeasureBeneath(root);
    EXPECT_GE(popup.smallestText, 16) << popup.smallestTextName;
    EXPECT_GE(popup.smallestButton, 44) << popup.smallestButtonName;
    EXPECT_THAT(player.SpillingTexts(), IsEmpty());
    EXPECT_THAT(OffScreen(root, Vec2(shape.width, shape.height)), IsEmpty());
    EXPECT_TRUE(player.CanTap(root + "/Close"));
    if (!lastCard.empty()) EXPECT_TRUE(player.Reach(lastCard) != Vec2()) << lastCard << " is out of reach";
}

TEST_P(PopupShapes, APopupOpenWhenTheWindowChangesShapeLaysItselfOutAgain) {
    const auto [shape, stop] = GetParam();
    Play();
    const std::string root = Visit(stop).root;
    player.WaitFor(root);
    RunFor(1);
    player.Resize(shape.width, shape.height);
    RunFor(0.5);
    const Measure popup = MeasureBeneath(root);
    EXPECT_GE(popup.smallestText, 16) << popup.smallestTextName;
    EXPECT_GE(popup.smallestButton, 44) << popup.smallestButtonName;
    EXPECT_THAT(player.SpillingTexts(), IsEmpty());
    EXPECT_THAT(OffScreen(root, Vec2(shape.width, shape.height)), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(, PopupShapes,
                         Combine(Shapes, Values(Stop::ShopMenu, Stop::Houses, Stop::Preview, Stop::Land,
                                                Stop::MissingBuilding, Stop::GoldPacks, Stop::CashPacksOnSale,
                                                Stop::Shortfall, Stop::ShortfallOnSale, Stop::StarterDeals)),
                         [](const auto& info) {
                             const Shape shape = std::get<0>(info.param);
                             return fmt::format("{}x{}_{}", shape.width, shape.height,
                                                StopNames[int(std::get<1>(info.param))]);
                         });

} // namespace
} // namespace Mevo
