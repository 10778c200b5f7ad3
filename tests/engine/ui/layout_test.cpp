/*
 * Builds rectangles, layout groups and texts under the test screen, steps frames so that the
 * layout runs, and compares the resulting boxes on the screen with sizes worked out by hand.
 * Changes made between steps check that the arrangement follows them. The last two tests look at
 * the opposite as well: with nothing changed, no group is arranged again and the placement version
 * stands still.
 */
#include "engine/support/ui_test.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"

#include <functional>

namespace Mevo {
namespace {

class LayoutTest : public UITest {
protected:
    // Sets a minimum, a preferred and a flexible width, but only a preferred height, so the tests
    // of rows can tell how each of them is used.
    static SceneObject& Item(SceneObject& parent, LayoutSizes width, float height = 20) {
        SceneObject& item = parent.CreateChild("item");
        auto& element = item.Add<LayoutElement>();
        element.SetMin(Axis::Horizontal, width.min);
        element.SetPreferredWidth(width.preferred);
        element.SetFlexible(Axis::Horizontal, width.flexible);
        element.SetPreferredHeight(height);
        return item;
    }

    /// Left, bottom, width and height on the screen.
    static std::array<float, 4> Box(SceneObject& object) {
        const Rect rect = RectTransform::Of(object).WorldRect();
        return {rect.min.x, rect.min.y, rect.Size().x, rect.Size().y};
    }
    using Is = std::array<float, 4>;
};

TEST_F(LayoutTest, AnObjectsRectangleIsFoundFromWhenItIsMadeUntilItIsGone) {
    SceneObject& object = SceneObject::Create("Panel");
    EXPECT_EQ(object.Get<RectTransform>(), nullptr);
    // Asking through Of makes the rectangle if there is none, while Get only looks. Later calls
    // must give the same one.
    RectTransform& rect = RectTransform::Of(object);
    EXPECT_EQ(object.Get<RectTransform>(), &rect);
    EXPECT_EQ(&RectTransform::Of(object), &rect);
    rect.DestroyComponent();
    // The removal is complete once a frame has passed; after that, Of makes a rectangle anew.
    Step();
    EXPECT_EQ(object.Get<RectTransform>(), nullptr);
    RectTransform& again = RectTransform::Of(object);
    EXPECT_EQ(object.Get<RectTransform>(), &again);
}

TEST_F(LayoutTest, AnchorsFollowTheScreenAndItsScale) {
    SceneObject& sheet = screen.CreateChild("sheet");
    // Insets from the left, top, right and bottom. On the 1280 by 720 screen that leaves 1280 - 40
    // = 1240 by 720 - 60 = 660.
    RectTransform::Of(sheet).Stretch({10, 20, 30, 40});
    SceneObject& corner = sheet.CreateChild("corner");
    RectTransform::Of(corner).SetAnchors({1, 1});
    EXPECT_EQ(Box(sheet), (Is{10, 40, 1240, 660}));

    // Moving the object is moving the rectangle, and holds when the parent changes.
    corner.SetPosition({1200, 650});
    // The sheet's upper right corner is at (1250, 700), and the object was put 50 short of it both
    // ways.
    EXPECT_EQ(RectTransform::Of(corner).AnchoredPosition(), Vec2(-50, -50));
    canvas.SetScaleFactor(2);
    player.Resize(1024, 768);
    // At scale 2 the insets, the offset and the object's size of 100 all double. The sheet's
    // corner is at (964, 728), the pivot 100 inside it at (864, 628), and the box reaches 100 to
    // either side of that.
    EXPECT_EQ(Box(corner), (Is{764, 528, 200, 200}));

    corner.SetParent(&screen);
    RectTransform::Of(corner).SetAnchoredPosition({-50, -50});
    // Now measured from the screen's own corner, (1024, 768), which no insets bring in.
    EXPECT_EQ(Box(corner), (Is{824, 568, 200, 200}));
}

TEST_F(LayoutTest, ARowSharesOutWhatIsLeftAndWhatIsMissing) {
    SceneObject& row = Area(screen, "row", {0, 0}, {420, 60});
    auto& group = row.Add<LinearLayoutGroup>(Axis::Horizontal, 10.0f);
    group.SetChildAlignment(TextAnchor::MiddleCenter);
    SceneObject& rigid = Item(row, {100, 100});
    SceneObject& narrow = Item(row, {0, 50, 1});
    SceneObject& wide = Item(row, {10, 50, 3}, 100);
    player.Step();
    // Two gaps leave 400 for the items, which prefer 200 together. The other 200 is shared 1 to 3
    // by flexible width: 50 + 50 and 50 + 150.
    EXPECT_EQ(Box(narrow), (Is{110, 20, 100, 20}));
    // It prefers a height of 100 but is held to the row's 60.
    EXPECT_EQ(Box(wide), (Is{220, 0, 200, 60}));

    RectTransform::Of(row).SetOffsets({0, 0}, {175, 60});
    player.Step();
    // Now 155 is left for items that prefer 200 and need at least 110. That is halfway between, so
    // each one lies halfway between its minimum and its preferred width: 25 and 30.
    EXPECT_EQ(Box(narrow), (Is{110, 20, 25, 20}));
    EXPECT_EQ(Box(wide), (Is{145, 0, 30, 60}));

    narrow.SetActive(false);
    wide.Destroy();
    player.Step(2);
    // Hidden and destroyed items take neither room nor a gap: (175 - 100) / 2 = 37.5.
    EXPECT_EQ(Box(rigid), (Is{37.5f, 20, 100, 20}));
}

TEST_F(LayoutTest, AGridFitsItsColumnsAndFollowsTheOrderOfItsChildren) {
    SceneObject& grid = Area(screen, "grid", {0, 0}, {230, 0});
    // With the pivot on the lower edge, the fitted height grows upwards and the bottom stays at 0.
    RectTransform::Of(grid).SetPivot({0.5f, 0});
    grid.Add<GridLayoutGroup>(Vec2(100, 50), Vec2(10)).SetPadding(5);
    grid.Add<ContentSizeFitter>(false, true);
    SceneObject& first = Item(grid, {});
    Item(grid, {});
    SceneObject& last = Item(grid, {});
    player.Step();
    // Inside the padding there is 220, room for two columns of 100 and their gap. Three children
    // make two rows: 5 + 50 + 10 + 50 + 5 = 120.
    EXPECT_EQ(Box(grid), (Is{0, 0, 230, 120}));
    EXPECT_EQ(Box(last), (Is{5, 5, 100, 50}));

    last.SetSiblingIndex(0);
    player.Step();
    // Pushed to second place, it takes the right-hand cell of the upper row: x = 5 + 100 + 10, y =
    // 5 + 50 + 10.
    EXPECT_EQ(Box(first), (Is{115, 65, 100, 50}));
}

TEST_F(LayoutTest, AColumnGrowsWithItsWrappingTextEvenIfThatChangedWhileHidden) {
    SceneObject& column = Area(screen, "column", {0, 0}, {200, 0});
    column.Add<LinearLayoutGroup>(Axis::Vertical);
    column.Add<ContentSizeFitter>(false, true);
    auto& text = column.CreateChild("text").Add<Text>("Harbour");
    player.Step();
    const float lineHeight = Box(column)[3];
    EXPECT_GT(lineHeight, 20);

    column.SetActive(false);
    // Changed while no layout reaches it, so the column must find out by itself once shown. At a
    // width of 200 each word takes a line of its own.
    text.SetText("Harbourmaster Harbourmaster Harbourmaster");
    column.SetActive(true);
    player.Step();
    EXPECT_EQ(text.Lines().LineCount(), 3);
    EXPECT_NEAR(Box(column)[3], 3 * lineHeight, 3);
}

TEST_F(LayoutTest, NothingIsArrangedWhileNothingChanges) {
    // Asks for no room and places nothing; it just counts how often it is told to arrange.
    struct CountingGroup : LayoutGroup {
        LayoutSizes Measure(Axis) const override { return {}; }
        void Arrange(Axis) override { ++arrangements; }
        int arrangements = 0;
    };
    auto& group = screen.CreateChild("group").Add<CountingGroup>();
    auto& text = group.Object().CreateChild("text").Add<Text>("same");
    player.Step();
    // Clears the count of the first arrangement, so that what follows starts from zero.
    EXPECT_GT(std::exchange(group.arrangements, 0), 0);

    text.SetText("same");
    // Moving the group leaves its size and its children as they were, so it is no reason to
    // arrange them again.
    group.Frame().SetAnchoredPosition({5, 5});
    player.Step(3);
    EXPECT_EQ(group.arrangements, 0);
}

TEST_F(LayoutTest, ThePlacementVersionRisesForWhatComesGoesOrMovesBeneath) {
    // What collects the controls and texts beneath a rectangle, or measures them, goes by this version alone.
    SceneObject& panel = Area(screen, "panel", {0, 0}, {200, 200});
    SceneObject& label = panel.CreateChild("label");
    RectTransform::Of(label).SetSizeDelta({50, 20});
    const RectTransform& frame = RectTransform::Of(panel);
    player.Step();
    // These run in order on the same label, and the later ones rely on the text that the first one
    // adds.
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"a text added to an object there", [&] { label.Add<Text>("later"); }},
        {"that text hidden", [&] { label.Get<Text>()->SetEnabled(false); }},
        {"and shown", [&] { label.Get<Text>()->SetEnabled(true); }},
        {"that text emptied", [&] { label.Get<Text>()->SetText(""); }},
        {"and filled again", [&] { label.Get<Text>()->SetText("again"); }},
        {"a button added", [&] { label.Add<Button>(); }},
        // Once its placement was read, as whoever measures it does.
        {"a child moved",
         [&] {
             RectTransform& rect = RectTransform::Of(label);
             // Reading brings the placement up to date first, so the move has to make a settled
             // placement stale again.
             EXPECT_EQ(rect.WorldRect().Size(), Vec2(50, 20));
             rect.SetAnchoredPosition({20, 20});
         }},
        {"a child added", [&] { RectTransform::Of(panel.CreateChild("more")); }},
        {"a child hidden", [&] { label.SetActive(false); }},
    };
    for (const auto& [change, make] : changes) {
        SCOPED_TRACE(change);
        // Taken anew for each change, so that one which leaves the version alone can't hide behind
        // an earlier rise.
        const std::uint64_t before = frame.PlacementVersion();
        make();
        player.Step();
        EXPECT_GT(frame.PlacementVersion(), before);
    }
    // The other half of the rule: a version that rose without cause would have its readers do
    // their work again each frame.
    const std::uint64_t still = frame.PlacementVersion();
    player.Step(3);
    EXPECT_EQ(frame.PlacementVersion(), still);
}

} // namespace
} // namespace Mevo
