/*
 * Holds the surface's size, density and backend as engine state, and takes pictures of the scenes
 * through whichever drawing path is there. Capture builds the queue's frame and hands the list to
 * the backend, or to the compositor when none is set.
 */
#include "engine/graphics/scene/screen.h"

#include "engine/engine.h"
#include "engine/graphics/backends/compositor.h"
#include "engine/graphics/scene/render_queue.h"

#include <algorithm>

namespace Mevo::Screen {
namespace {

struct Metrics {
    int width = 1280;
    int height = 720;
    float dpi = 0;
    Backend* backend = nullptr;
};

} // namespace

int Width() {
    return Engine::State<Metrics>().width;
}

int Height() {
    return Engine::State<Metrics>().height;
}

Vec2 Size() {
    return Vec2(Width(), Height());
}

float Dpi() {
    return Engine::State<Metrics>().dpi;
}

// Neither side falls below one pixel: 0 by 600 is kept as 1 by 600.
void SetSize(int width, int height) {
    auto& metrics = Engine::State<Metrics>();
    metrics.width = std::max(width, 1);
    metrics.height = std::max(height, 1);
}

void SetDpi(float dpi) {
    Engine::State<Metrics>().dpi = dpi;
}

void SetBackend(Backend* backend) {
    Engine::State<Metrics>().backend = backend;
}

Bitmap Capture() {
    auto& queue = Engine::State<RenderQueue>();
    // Text is only crisp in its second frame at a size, and without a window there was no first.
    queue.BuildFrame();
    // The list of this second build is the one drawn; the first build's result is dropped.
    const DrawList& list = queue.BuildFrame();
    if (Backend* const backend = Engine::State<Metrics>().backend) {
        return backend->Capture(list, RenderQueue::Background());
    }
    return Compositor::Photograph(list, RenderQueue::Background(), Width(), Height());
}

void SaveScreenshot(const std::string& path) {
    Capture().SavePng(path);
}

} // namespace Mevo::Screen
