/*
 * Checks what single tracks write to the component they are bound to, mostly by giving them a
 * factor directly instead of playing them. The follower is the exception: it runs in a real
 * Tweener, since its target has to move between frames. The last test builds objects from a
 * template, with and without a parent.
 */
#include "core/extensions/extensions.h"
#include "core/tweening/tracks.h"
#include "engine/support/engine_test.h"

namespace Mevo {
namespace {

class Tracks : public EngineTest {
protected:
    template <class Track>
    Track& Make(typename Track::Target& target, typename Track::Settings settings) {
        return object.Add<Track>(target, std::move(settings));
    }
    SceneObject& object = SceneObject::Create("tweened");
};

TEST_F(Tracks, OneChannelIsWrittenUnclampedAndTheOthersKept) {
    object.SetLocalScale({7, 8});
    // The factor 1.5 gives 2 + (4 - 2) * 1.5 = 5, past the end value, and y stays at 8.
    Make<TransformScaleXTweenerTrack>(object, {.from = 2, .to = 4}).UpdateComponentValue(1.5f);
    EXPECT_EQ(object.LocalScale(), Vec2(5, 8));

    auto& image = object.Add<Image>();
    image.SetColor({0.2f, 0.4f, 0.6f, 1});
    // With dynamicFrom the reset reads alpha 1 from the image in place of 9, so the fade gives 1 +
    // (0 - 1) * 0.75 = 0.25.
    auto& fade = Make<ImageAlphaTweenerTrack>(image, {.from = 9, .to = 0, .dynamicFrom = true});
    fade.ResetComponentValue();
    fade.UpdateComponentValue(0.75f);
    EXPECT_EQ(image.Color(), (Color{0.2f, 0.4f, 0.6f, 0.25f}));
}

TEST_F(Tracks, AFlagIsSetOnlyAtItsSetEnd) {
    SceneObject& lamp = object.CreateChild("lamp");
    for (const bool rising : {true, false}) {
        auto& track = Make<SceneObjectToggleTweenerTrack>(lamp, {.from = !rising, .to = rising});
        for (const float factor : {0.0f, 0.01f, 0.99f, 1.0f}) {
            track.UpdateComponentValue(factor);
            // Rising, the lamp is on at factor 1 alone; falling, at 0 alone. The factors between
            // leave it off both ways.
            EXPECT_EQ(lamp.IsActiveSelf(), factor == (rising ? 1 : 0)) << factor;
        }
    }
}

TEST_F(Tracks, AFollowerEndsOnItsMovingTarget) {
    auto& target = RectTransform::Of(SceneObject::Create("target"));
    auto& tweener = object.Add<Tweener>();
    tweener.AddTrack<RectTransformPositionTweenerTrack>(RectTransform::Of(object), {.to = target, .duration = 1});
    tweener.Play();
    RunFor(0.5);
    // Moved halfway through, so a track that had copied the target's place at the start would end
    // elsewhere.
    target.Object().SetPosition({30, 40});
    RunFor(1);
    EXPECT_EQ(object.Position(), Vec2(30, 40));
}

TEST_F(Tracks, ATemplateWithoutALivingParentBecomesARoot) {
    const auto build = [](SceneObject& parent) -> Image& { return parent.CreateChild("icon").Add<Image>(); };
    EXPECT_EQ(Extensions::InstantiateTemplate(build, object).Object().Parent(), &object);
    const Handle<Image> loose = Extensions::InstantiateTemplate(build);
    Step();
    ASSERT_TRUE(loose);
    EXPECT_EQ(loose->Object().Parent(), nullptr);
}

} // namespace
} // namespace Mevo
