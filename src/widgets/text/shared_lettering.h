// Texts side by side, such as the titles of tabs, in one size: that of the one that must shrink most.
#pragma once

#include "engine/math/geometry.h"
#include "engine/scene/component.h"

#include <string>
#include <vector>

namespace Mevo {

class Text;

/// On an object that holds its texts. Each text's size when it is added is its largest.
class SharedLettering final : public Component {
public:
    void Add(Text& text);

private:
    void OnLateFrame() override;

    struct Member {
        Text* text;
        float largest;
        /// What the size was last found for.
        std::string shown{};
        Vec2 room{-1, -1};
    };
    std::vector<Member> _members;
};

} // namespace Mevo
