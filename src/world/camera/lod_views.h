// Views that show a group of components only while the camera is zoomed to within a range.
#pragma once

#include "engine/math/curve.h"
#include "engine/scene/component.h"

#include <vector>

namespace Mevo {

class CameraOperator2DView;
class CanvasGroup;
class Image;
class ParticleSystem;
class SpriteRenderer;

/// Orthographic sizes, both excluded. A negative one leaves that side open.
struct LODRange {
    float minLevelOfDetail = -1;
    float maxLevelOfDetail = -1;
};

enum class LODFadeMode { Instant = 0, Delayed = 1 };

struct LODFade {
    LODFadeMode mode = LODFadeMode::Delayed;
    float duration = 1;
    Curve curve = Curve::EaseInOut();
};

/// Decides anew whenever a pinch ends.
class LODBaseView : public Component {
public:
    void Init(CameraOperator2DView& cameraOperatorView);
    bool Visible() const { return _visible; }

protected:
    explicit LODBaseView(LODRange range) : _range(range) {}

    bool IsInitialised() const { return _inited; }
    void OnLevelOfDetailChanged();
    virtual void UpdateVisibility() = 0;
    virtual bool UpdateLOD() const { return true; }

private:
    LODRange _range;
    Handle<CameraOperator2DView> _cameraOperatorView;
    bool _inited = false;
    bool _visible = true;
};

/// Fades between nothing and each component's own alpha, and deactivates its object once it has faded out.
template <class TComponent>
class LODFadableComponentView final : public LODBaseView {
public:
    LODFadableComponentView(const std::vector<TComponent*>& components, LODRange range, LODFade fade = {});

private:
    struct Entry {
        TComponent* component;
        float initialAlpha;
    };

    void OnEnabled() override;
    void UpdateVisibility() override;
    bool UpdateLOD() const override { return !_isFading; }
    void SetFactor(float factor);
    Routine FadeRoutine();

    std::vector<Entry> _components;
    LODFade _fade;
    Routine _currentAnimation;
    bool _isFading = false;
    float _fadeTime = 0;
};

using LODSpriteRendererView = LODFadableComponentView<SpriteRenderer>;
using LODImageView = LODFadableComponentView<Image>;
using LODCanvasGroupView = LODFadableComponentView<CanvasGroup>;

class LODParticleSystemView final : public LODBaseView {
public:
    LODParticleSystemView(std::vector<ParticleSystem*> components, LODRange range)
        : LODBaseView(range), _components(std::move(components)) {}

private:
    void UpdateVisibility() override;

    std::vector<ParticleSystem*> _components;
};

} // namespace Mevo
