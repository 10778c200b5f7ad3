// What draws the window's frames, whichever it is: the processor, into the window's own pixels, or the graphics card.
// The window hands it each frame's list and what of it changed, and asks nothing of which it is.
#pragma once

#include "engine/graphics/list/draw_list.h"
#include "engine/graphics/list/frame_damage.h"
#include "engine/graphics/pictures/bitmap.h"
#include "engine/math/color.h"
#include "engine/math/geometry.h"

#include <functional>
#include <memory>

union SDL_Event;

namespace Mevo {

class Backend {
public:
    /// What a frame draws of a paint's page: nothing yet (0), itself (1), its other size (2), or it failed (3).
    using PageState = std::function<int(const Paint&)>;

    Backend() = default;
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;
    virtual ~Backend() = default;

    /// Or on the processor.
    virtual bool OnGraphicsCard() const = 0;
    /// Has what the first frames need made now, where that would else hold one of them up.
    virtual void WarmUp() {}
    /// The size it draws in, in real pixels.
    virtual Vec2i OutputSize() const = 0;

    /// Starts a frame, before its damage is reckoned: takes the pages that have been read, and starts reading those
    /// that the list lacks.
    virtual void Load(const DrawList& list) = 0;
    /// How the damage of a frame learns which page it draws for a paint, to draw again what a page that came changes;
    /// empty for a back-end that draws a frame whole by itself when a page comes.
    virtual PageState PageStates() = 0;
    /// Whether the damage must take in what the window's edge cut, which a back-end that moves its picture by
    /// copying it needs and one that moves what it drew under the edge does not.
    virtual bool RedrawsEdgeCuts() const = 0;
    /// Draws what `damage` names and shows the frame. False when nothing was shown.
    virtual bool ShowFrame(const DrawList& list, Color background, const FrameDamage& damage) = 0;
    /// The frames to come take in pages being read, or draw sharp a frame drawn soft in a zoom: the next is wanted.
    virtual bool WantsNextFrame() const = 0;
    /// Whether the event only tells of what the back-end itself asked of the display, as that it has read a frame:
    /// news that wakes nothing.
    virtual bool OwnsEvent(const SDL_Event& /*event*/) const { return false; }
    /// Drops every page and the kept picture, as after the device lost them; they are made again when next needed.
    virtual void Forget() = 0;
    /// What the screen showed has gone, as when a scene came or went: the pages that the frames to come do not draw
    /// make way first once there are more than the budget, whenever they were last drawn.
    virtual void Outdate() = 0;

    /// The list drawn whole with every page it needs, as this back-end draws it, read back as a picture.
    virtual Bitmap Capture(const DrawList& list, Color background) = 0;
};

} // namespace Mevo
