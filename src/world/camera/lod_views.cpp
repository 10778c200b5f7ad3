/*
 * Compares the camera's orthographic size with a range and turns a group of components on or off
 * when the answer changes. The base view listens to the camera operator and decides; the derived
 * views carry the decision out through UpdateVisibility, by alpha or by playing and stopping
 * particles. A running fade holds back new decisions, and its routine asks again when it ends.
 */
#include "world/camera/lod_views.h"

#include "engine/graphics/scene/particle_system.h"
#include "engine/graphics/scene/sprite_renderer.h"
#include "engine/time/frame_clock.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "world/camera/camera_operator_2d_view.h"

namespace Mevo {

namespace {

float AlphaOf(const auto& coloured) {
    return coloured.Color().a;
}

float AlphaOf(const CanvasGroup& group) {
    return group.Alpha();
}

void SetAlpha(auto& coloured, float alpha) {
    coloured.SetColor(coloured.Color().WithAlpha(alpha));
}

void SetAlpha(CanvasGroup& group, float alpha) {
    group.SetAlpha(alpha);
}

} // namespace

void LODBaseView::Init(CameraOperator2DView& cameraOperatorView) {
    if (_inited) return Log::Warning("LOD View '{}' is already initialized.", Object().Name());
    _cameraOperatorView = cameraOperatorView;
    cameraOperatorView.LevelOfDetailChangedEvent.Subscribe(this, &LODBaseView::OnLevelOfDetailChanged);
    // Runs before _inited is set, so that a view that starts out of range is hidden at once
    // instead of fading.
    OnLevelOfDetailChanged();
    _inited = true;
}

void LODBaseView::OnLevelOfDetailChanged() {
    if (!_cameraOperatorView || !UpdateLOD()) return;
    const float size = _cameraOperatorView->LevelOfDetail();
    const auto [min, max] = _range;
    // With the range 200 to 400, a size of 300 is visible, while 200 and 400 are not.
    const bool visible = (min < 0 || size > min) && (max < 0 || size < max);
    if (std::exchange(_visible, visible) != visible) UpdateVisibility();
}

template <class TComponent>
LODFadableComponentView<TComponent>::LODFadableComponentView(const std::vector<TComponent*>& components, LODRange range,
                                                             LODFade fade)
    : LODBaseView(range), _fade(std::move(fade)) {
    for (TComponent* component : components) _components.push_back({component, AlphaOf(*component)});
}

template <class TComponent>
void LODFadableComponentView<TComponent>::OnEnabled() {
    // Takes up a fade whose routine has stopped, from the _fadeTime reached. Otherwise _isFading
    // would stay set and block later decisions.
    if (_isFading && !_currentAnimation.IsRunning()) _currentAnimation = StartRoutine(FadeRoutine());
}

template <class TComponent>
void LODFadableComponentView<TComponent>::UpdateVisibility() {
    const bool isDelayed = _fade.mode == LODFadeMode::Delayed;
    // A finished fade-out has deactivated the object, so it must be active before the check below;
    // under an inactive ancestor the alpha jumps to its end value.
    if (isDelayed && Visible()) Object().SetActive(true);
    if (!isDelayed || !IsInitialised() || !Object().IsActiveInHierarchy()) return SetFactor(Visible() ? 1 : 0);
    _isFading = true;
    _fadeTime = 0;
    _currentAnimation = StartRoutine(FadeRoutine());
}

template <class TComponent>
void LODFadableComponentView<TComponent>::SetFactor(float factor) {
    for (const Entry& entry : _components) SetAlpha(*entry.component, entry.initialAlpha * factor);
}

template <class TComponent>
Routine LODFadableComponentView<TComponent>::FadeRoutine() {
    while (_fadeTime < _fade.duration) {
        _fadeTime += FrameClock::Delta();
        const float progress = _fade.curve.Evaluate(_fadeTime / _fade.duration);
        SetFactor(Visible() ? progress : 1 - progress);
        co_await NextFrame();
    }
    // Must be cleared before the last call here, which UpdateLOD would otherwise turn away.
    _isFading = false;
    if (!Visible()) Object().SetActive(false);
    OnLevelOfDetailChanged(); // a pinch may have ended meanwhile
}

// The members are defined in this source file, so other files can link only against the types
// instantiated here.
template class LODFadableComponentView<SpriteRenderer>;
template class LODFadableComponentView<Image>;
template class LODFadableComponentView<CanvasGroup>;

void LODParticleSystemView::UpdateVisibility() {
    for (ParticleSystem* particles : _components) Visible() ? particles->Play() : particles->Stop();
}

} // namespace Mevo
