// What tracks can drive. A property names its Target and its Value, and has a Get and a Set.
#pragma once

#include "engine/math/color.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Mevo {
// Being inline, the namespace can be left out: Mevo::Property names the same things as
// Mevo::Tweening::Property.
inline namespace Tweening {
namespace Property {

// Builds a property from a getter and a setter given as member pointers. They are template
// arguments, so each pair makes a type of its own and nothing is stored per property.
template <class TTarget, class TValue, auto Getter, auto Setter>
struct Accessors {
    using Target = TTarget;
    using Value = TValue;
    static Value Get(const Target& target) { return (target.*Getter)(); }
    static void Set(Target& target, const Value& value) { (target.*Setter)(value); }
};

/// One member of another property's value; the others keep what they hold at that moment.
template <class Whole, auto Member>
struct Part {
    using Target = typename Whole::Target;
    using Value = float;
    static float Get(const Target& target) { return Whole::Get(target).*Member; }
    // Reads the whole value anew on each call instead of keeping a copy, so separate tracks can
    // drive x and y of one target without undoing each other. Setting y to 5 on (1, 2, 3) writes
    // (1, 5, 3).
    static void Set(Target& target, float value) {
        auto whole = Whole::Get(target);
        whole.*Member = value;
        Whole::Set(target, whole);
    }
};

// These shorthands fit any property whose value has a member of that name, and they can be nested
// in other properties like any other.
template <class Whole>
using X = Part<Whole, &Whole::Value::x>;
template <class Whole>
using Y = Part<Whole, &Whole::Value::y>;
template <class Whole>
using Z = Part<Whole, &Whole::Value::z>;
// Only for properties whose value is a Color, as the member pointer is fixed to that type.
template <class Whole>
using Alpha = Part<Whole, &Color::a>;

// One member of an object's local transform. Set copies the transform, changes that member and
// stores the whole again, so the other members keep their current values.
template <Vec3 Transform::*Member>
struct Local {
    using Target = SceneObject;
    using Value = Vec3;
    static Vec3 Get(const SceneObject& object) { return object.Local().*Member; }
    static void Set(SceneObject& object, const Vec3& value) {
        Transform local = object.Local();
        local.*Member = value;
        object.SetLocal(local);
    }
};

using LocalPosition = Local<&Transform::position>;
using LocalScale = Local<&Transform::scale>;
using LocalAngles = Local<&Transform::angles>;

// Joins two separate settings of the object into one Vec3: x and y come from its position, z from
// its depth.
struct Position {
    using Target = SceneObject;
    using Value = Vec3;
    static Vec3 Get(const SceneObject& object) { return {object.Position(), object.Depth()}; }
    static void Set(SceneObject& object, const Vec3& value) {
        object.SetPosition(value);
        // The depth has its own setter, so z is written in a second step. A Part of this property,
        // such as its x, therefore also writes back the depth it has just read.
        object.SetDepth(value.z);
    }
};

/// A property of the object that a component of that kind sits on.
template <class TComponent, class OfObject>
struct Through {
    using Target = TComponent;
    using Value = typename OfObject::Value;
    // The component only leads to its object; the value itself is read and written there.
    static Value Get(const Target& target) { return OfObject::Get(target.Object()); }
    static void Set(Target& target, const Value& value) { OfObject::Set(target.Object(), value); }
};

// Works for any type with a Color and SetColor pair; the type becomes the property's target.
template <class T>
using ColorOf = Accessors<T, Color, &T::Color, &T::SetColor>;
// The same for types that name the pair EffectColor and SetEffectColor.
template <class T>
using EffectColorOf = Accessors<T, Color, &T::EffectColor, &T::SetEffectColor>;
// The value is a plain pointer, so reading or writing the property copies no sprite.
template <class T>
using SpriteOf = Accessors<T, const Sprite*, &T::Sprite, &T::SetSprite>;

using AnchoredPosition =
    Accessors<RectTransform, Vec2, &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition>;
using AnchoredDepth = Through<RectTransform, Z<LocalPosition>>;
/// For a property that moves a rectangle within its parent: the move, in the parent's units, that a change of its value
/// makes.
template <class TProperty>
struct Shift {};
// The general Shift is empty, so asking for the move of a property without a specialization fails
// to compile.
template <>
struct Shift<AnchoredPosition> {
    static Vec2 Of(Vec2 change) { return change; }
};
template <>
struct Shift<X<AnchoredPosition>> {
    // A change of one coordinate is a move along that axis alone: 5 gives (5, 0) here and (0, 5)
    // for y.
    static Vec2 Of(float change) { return {change, 0}; }
};
template <>
struct Shift<Y<AnchoredPosition>> {
    static Vec2 Of(float change) { return {0, change}; }
};
using SizeDelta = Accessors<RectTransform, Vec2, &RectTransform::SizeDelta, &RectTransform::SetSizeDelta>;
using GroupAlpha = Accessors<CanvasGroup, float, &CanvasGroup::Alpha, &CanvasGroup::SetAlpha>;
using GroupInteractable = Accessors<CanvasGroup, bool, &CanvasGroup::Interactable, &CanvasGroup::SetInteractable>;
using Active = Accessors<SceneObject, bool, &SceneObject::IsActiveSelf, &SceneObject::SetActive>;
using Enabled = Accessors<Component, bool, &Component::Enabled, &Component::SetEnabled>;

} // namespace Property

// Each writes one channel and keeps the others.

inline constexpr auto UpdatePositionX = Property::X<Property::Position>::Set;
inline constexpr auto UpdatePositionY = Property::Y<Property::Position>::Set;
// Reaches the object through SetDepth, with the position written back along the way.
inline constexpr auto UpdatePositionZ = Property::Z<Property::Position>::Set;
// Two read-and-write steps are nested here: Part keeps the other axes of the scale, and Local
// keeps the rest of the transform.
inline constexpr auto UpdateLocalScaleX = Property::X<Property::LocalScale>::Set;
inline constexpr auto UpdateLocalScaleY = Property::Y<Property::LocalScale>::Set;
inline constexpr auto UpdateLocalScaleZ = Property::Z<Property::LocalScale>::Set;
inline constexpr auto UpdateLocalEulerAnglesX = Property::X<Property::LocalAngles>::Set;
inline constexpr auto UpdateLocalEulerAnglesY = Property::Y<Property::LocalAngles>::Set;
inline constexpr auto UpdateLocalEulerAnglesZ = Property::Z<Property::LocalAngles>::Set;
// From here on the target is a RectTransform, not a SceneObject.
inline constexpr auto UpdateAnchoredPositionX = Property::X<Property::AnchoredPosition>::Set;
inline constexpr auto UpdateAnchoredPositionY = Property::Y<Property::AnchoredPosition>::Set;
// The anchored position is a Vec2 and has no third axis, so this one writes z of the local
// position of the rectangle's object.
inline constexpr auto UpdateAnchoredPositionZ = Property::AnchoredDepth::Set;
inline constexpr auto UpdateSizeDeltaX = Property::X<Property::SizeDelta>::Set;
inline constexpr auto UpdateSizeDeltaY = Property::Y<Property::SizeDelta>::Set;

/// Of an image, a text, a sprite renderer, an outline or a shadow.
template <class T>
void UpdateColorAlpha(T& target, float alpha) {
    // Also true for Shadow itself. The choice has to be made at compile time, because the branch
    // not taken may name accessors that T does not have.
    if constexpr (std::is_base_of_v<Shadow, T>)
        Property::Alpha<Property::EffectColorOf<T>>::Set(target, alpha);
    else
        Property::Alpha<Property::ColorOf<T>>::Set(target, alpha);
}

} // namespace Tweening
} // namespace Mevo
