// The game's own small operations on lists, rectangles and transforms.
#pragma once

#include "engine/math/random.h"
#include "engine/ui/rect_transform.h"

#include <cmath>
#include <iterator>
#include <utility>

namespace Mevo::Extensions {

template <class List, class T>
void AddIfNotNull(List& list, T&& item) {
    if (item) list.push_back(std::forward<T>(item));
}

/// The default value, without a draw, for an empty list.
template <class List>
typename List::value_type PickRandom(const List& list) {
    if (list.empty()) return {};
    return list[Random::Range(0, int(list.size()))];
}

/// Builds a template, a function from a parent to the component it made, under `parent` or else as a root.
template <class Template>
auto& InstantiateTemplate(const Template& build, const Handle<SceneObject>& parent = nullptr) {
    if (parent) return build(*parent);
    SceneObject& scaffold = SceneObject::Create("Template");
    auto& component = build(scaffold);
    scaffold.Children().front()->SetParent(nullptr);
    scaffold.Destroy();
    return component;
}

/// Each side becomes the smaller of the two rectangles' sides.
inline void ScaleDownToFit(RectTransform& rect, const Rect& rectToFitIn, const Rect& originalSize) {
    rect.SetSizeDelta(glm::min(rectToFitIn.Size(), originalSize.Size()));
}

inline void SetAnchoredPositionY(RectTransform& rect, float y) {
    rect.SetAnchoredPosition({rect.AnchoredPosition().x, y});
}

inline void FlipScaleX(SceneObject& object) {
    object.SetLocalScale(object.LocalScale() * Vec2(-1, 1));
}

inline void AbsScaleX(SceneObject& object) {
    object.SetLocalScale({std::abs(object.LocalScale().x), object.LocalScale().y});
}

} // namespace Mevo::Extensions
