// A picture that covers its parent without distortion, whatever the window's shape, and stops taps.
#pragma once

#include "engine/graphics/pictures/sprite.h"
#include "widgets/theme/theme.h"

namespace Mevo {

class Backdrop final : public Image {
public:
    static Backdrop& Create(Theme::Parent parent, std::string_view sprite) {
        return Theme::Box(parent, "Backdrop", {.size = {1280, 720}}).Add<Backdrop>(&Sprites::Get(sprite));
    }
    using Image::Image;

private:
    void OnLateFrame() override {
        const Vec2 scale = Frame().ParentRect()->Size() / Sprite()->size;
        const Vec2 size = Sprite()->size * std::max(scale.x, scale.y);
        if (size != Frame().Size()) Frame().SetSize(size);
    }
};

} // namespace Mevo
