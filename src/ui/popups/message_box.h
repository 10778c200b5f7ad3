// The look of a message, which the generic popup shares with the screens that have no popup stack.
#pragma once

#include "engine/math/geometry.h"

namespace Mevo {

class DialogFrame;
class Image;
class LocalizedText;
class SceneObject;
class ThemedButton;
struct GenericPopupContent;

struct MessageBox {
    /// A larger picture is shrunk to this; a smaller one keeps its size.
    static constexpr Vec2 IconDesignSize{150, 144};

    static MessageBox Create(SceneObject& parent);
    /// Hides whatever the content leaves empty. The actions are the caller's business.
    void Show(const GenericPopupContent& content) const;

    DialogFrame& dialog;
    Image& icon;
    LocalizedText& body;
    ThemedButton& redButton;
    ThemedButton& greenButton;
};

} // namespace Mevo
