// The tracks that a Tweener plays: a few ways of driving a value, each applied to many properties.
#pragma once

#include "core/numbers/math_utils.h"
#include "core/tweening/properties.h"
#include "core/tweening/tweener.h"
#include "engine/graphics/scene/sprite_renderer.h"
#include "engine/graphics/scene/trail_renderer.h"
#include "engine/ui/canvas.h"

namespace Mevo {
// Inline, so the tracks below can be named as members of Mevo without naming Tweening.
inline namespace Tweening {

/// Starts from `from`, or from the property's own value at that moment.
template <class TProperty, class TTo = typename TProperty::Value>
class PropertyTrack : public TweenerTrack<typename TProperty::Target, typename TProperty::Value, TTo> {
public:
    using TweenerTrack<typename TProperty::Target, typename TProperty::Value, TTo>::TweenerTrack;

    // Evaluate gets here once after each reset, when the delay has passed. A dynamic start is read
    // again then, so it takes up whatever has changed the property since the reset, such as an
    // earlier track.
    void InitializeComponentValue() override { ResetComponentValue(); }
    // With a dynamic start this only reads, so a reset leaves the target as it stands. With a
    // fixed one it puts the start value back.
    void ResetComponentValue() override {
        if (this->_dynamicFrom)
            this->_from = TProperty::Get(*this->_component);
        else
            Write(this->_from);
    }

protected:
    // Does not check the target. ResetTrack, InitializeTrack and Evaluate make sure that it still
    // exists before they call what leads here.
    void Write(const typename TProperty::Value& value) { TProperty::Set(*this->_component, value); }
};

// Blends the property from its start to its end by the curve's output, and tells the Tweener how
// far that moves the target on the screen, from which it spaces its frames.
template <class TProperty>
class InterpolatingTrack final : public PropertyTrack<TProperty> {
public:
    using PropertyTrack<TProperty>::PropertyTrack;

    void UpdateComponentValue(float evaluatedTime) override {
        // Unclamped, so that a curve may overshoot: from 10 to 20, an output of 1.1 writes 21.
        this->Write(LerpUnclamped(this->_from, this->_to, evaluatedTime));
    }
    // What an object's transform holds: its position, angles and scale.
    bool OnlyPlaces() const override { return std::is_same_v<typename TProperty::Target, SceneObject>; }
    // Since the blend is linear, one figure holds for the whole way: if the full move covers 200
    // pixels, a change of 0.005 in the curve's output is one pixel.
    std::optional<float> ScreenPixelsAUnit() const override {
        // Only a property for which Shift can turn a change of its value into a movement takes
        // this branch. For the others it is not compiled at all.
        if constexpr (requires(typename TProperty::Value change) { Property::Shift<TProperty>::Of(change); }) {
            // Zero rather than nothing: a track without a target adds no movement to the Tweener's
            // sum, while nothing would make it ask for smooth frames for all its tracks.
            if (!this->_component) return 0.0f;
            const SceneObject* parent = this->_component->Object().Parent();
            if (parent == nullptr) return std::nullopt;
            // The whole way from start to end, which is what a change of one in the curve's output
            // covers. It is measured through the parent's transform as that stands now, so the
            // result must be asked for again once the parent changes.
            const Vec2 move = Property::Shift<TProperty>::Of(this->_to - this->_from);
            return glm::length(Canvas::LocalToScreen(*parent).ApplyToVector(move));
        } else {
            // The Tweener cannot tell how far such a track moves things, so it falls back to
            // smooth frames.
            return std::nullopt;
        }
    }
};

/// Moves a rectangle to wherever another one is at each moment.
template <class TPosition>
class TargetFollowingTrack final
    : public PropertyTrack<Property::Through<RectTransform, TPosition>, Handle<RectTransform>> {
public:
    using PropertyTrack<Property::Through<RectTransform, TPosition>, Handle<RectTransform>>::PropertyTrack;

    void UpdateComponentValue(float evaluatedTime) override {
        // The other rectangle is read at each evaluation, so the end moves with it: from 0, at an
        // output of 0.5, it writes 50 while the other is at 100 and 100 once that is at 200.
        // HasTarget covers only the rectangle being moved, so the other is checked here; when it
        // is gone, the last position stays.
        if (this->_to) this->Write(LerpUnclamped(this->_from, TPosition::Get(this->_to->Object()), evaluatedTime));
    }
};

/// The flag is set only while the way between the two values stands at "set".
template <class TProperty>
class FlagTrack final : public PropertyTrack<TProperty> {
public:
    using PropertyTrack<TProperty>::PropertyTrack;

    void UpdateComponentValue(float evaluatedTime) override {
        // From false to true the flag is set only once the output reaches 1, and at 0.5 it is
        // still clear. From true to false it is set only at 0, so it clears as soon as the curve
        // leaves its start.
        this->Write(MathUtils::Approximately(LerpUnclamped(float(this->_from), float(this->_to), evaluatedTime), 1));
    }
};

/// Swaps the sprite at the end.
template <class TProperty>
class SpriteTrack final : public PropertyTrack<TProperty> {
public:
    using PropertyTrack<TProperty>::PropertyTrack;

    void UpdateComponentValue(float evaluatedTime) override {
        // Below 1 nothing is written, so the sprite that is there stays. Once swapped, it is not
        // swapped back if the output falls again.
        if (MathUtils::Approximately(evaluatedTime, 1)) this->Write(this->_to);
    }
};

/// Clears a trail at the start and at the end.
class TrailRendererClearTweenerTrack final : public TweenerTrack<TrailRenderer, bool> {
public:
    using TweenerTrack::TweenerTrack;

    // The reset may lie a whole delay back, and the trail may have grown since, so it is cleared
    // again when the window opens.
    void InitializeComponentValue() override { _component->Clear(); }
    void ResetComponentValue() override { _component->Clear(); }
    void UpdateComponentValue(float evaluatedTime) override {
        // Evaluations go on after the window for as long as the playback lasts, so a curve that
        // stays at 1 keeps clearing the trail until then.
        if (MathUtils::Approximately(evaluatedTime, 1)) _component->Clear();
    }
};

using AnchoredPositionTweenerTrack = InterpolatingTrack<Property::AnchoredPosition>;
using AnchoredPositionXTweenerTrack = InterpolatingTrack<Property::X<Property::AnchoredPosition>>;
using AnchoredPositionYTweenerTrack = InterpolatingTrack<Property::Y<Property::AnchoredPosition>>;
using AnchoredPositionZTweenerTrack = InterpolatingTrack<Property::AnchoredDepth>;
using CanvasGroupAlphaTweenerTrack = InterpolatingTrack<Property::GroupAlpha>;
using CanvasGroupInteractableTweenerTrack = FlagTrack<Property::GroupInteractable>;
using SceneObjectToggleTweenerTrack = FlagTrack<Property::Active>;
using ComponentToggleTweenerTrack = FlagTrack<Property::Enabled>;
using ImageAlphaTweenerTrack = InterpolatingTrack<Property::Alpha<Property::ColorOf<Image>>>;
using ImageColorTweenerTrack = InterpolatingTrack<Property::ColorOf<Image>>;
using ImageSpriteTweenerTrack = SpriteTrack<Property::SpriteOf<Image>>;
using TextAlphaTweenerTrack = InterpolatingTrack<Property::Alpha<Property::ColorOf<Text>>>;
using TextColorTweenerTrack = InterpolatingTrack<Property::ColorOf<Text>>;
using SpriteRendererAlphaTweenerTrack = InterpolatingTrack<Property::Alpha<Property::ColorOf<SpriteRenderer>>>;
using SpriteRendererColorTweenerTrack = InterpolatingTrack<Property::ColorOf<SpriteRenderer>>;
using SpriteRendererSpriteTweenerTrack = SpriteTrack<Property::SpriteOf<SpriteRenderer>>;
using OutlineAlphaTweenerTrack = InterpolatingTrack<Property::Alpha<Property::EffectColorOf<Outline>>>;
using OutlineColorTweenerTrack = InterpolatingTrack<Property::EffectColorOf<Outline>>;
using ShadowAlphaTweenerTrack = InterpolatingTrack<Property::Alpha<Property::EffectColorOf<Shadow>>>;
using ShadowColorTweenerTrack = InterpolatingTrack<Property::EffectColorOf<Shadow>>;
using TransformLocalPositionTweenerTrack = InterpolatingTrack<Property::LocalPosition>;
using RectTransformPositionTweenerTrack = TargetFollowingTrack<Property::Position>;
using RectTransformPositionXTweenerTrack = TargetFollowingTrack<Property::X<Property::Position>>;
using RectTransformPositionYTweenerTrack = TargetFollowingTrack<Property::Y<Property::Position>>;
using RectTransformPositionZTweenerTrack = TargetFollowingTrack<Property::Z<Property::Position>>;
using TransformPositionTweenerTrack = InterpolatingTrack<Property::Position>;
using TransformPositionXTweenerTrack = InterpolatingTrack<Property::X<Property::Position>>;
using TransformPositionYTweenerTrack = InterpolatingTrack<Property::Y<Property::Position>>;
using TransformPositionZTweenerTrack = InterpolatingTrack<Property::Z<Property::Position>>;
using TransformRotationTweenerTrack = InterpolatingTrack<Property::LocalAngles>;
using TransformRotationXTweenerTrack = InterpolatingTrack<Property::X<Property::LocalAngles>>;
using TransformRotationYTweenerTrack = InterpolatingTrack<Property::Y<Property::LocalAngles>>;
using TransformRotationZTweenerTrack = InterpolatingTrack<Property::Z<Property::LocalAngles>>;
using TransformScaleTweenerTrack = InterpolatingTrack<Property::LocalScale>;
using TransformScaleXTweenerTrack = InterpolatingTrack<Property::X<Property::LocalScale>>;
using TransformScaleYTweenerTrack = InterpolatingTrack<Property::Y<Property::LocalScale>>;
using TransformScaleZTweenerTrack = InterpolatingTrack<Property::Z<Property::LocalScale>>;

} // namespace Tweening
} // namespace Mevo
