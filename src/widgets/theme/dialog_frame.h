// The panel of a dialog: it names the title, the close button and the column that holds the content, tells the
// screen how much room it has, and keeps the whole on the screen without making its text any smaller.
#pragma once

#include "engine/events/event.h"
#include "engine/events/handle.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace Mevo {

class Button;
class Canvas;
class LocalizedText;
class RectMask;
class ScrollRect;

class DialogFrame final : public UIComponent {
public:
    struct Parts {
        LocalizedText& title;
        Button& closeButton;
        /// Scrolls the content while the dialog is taller than its room.
        ScrollRect& body;
        RectMask& mask;
    };

    /// Around the content of a dialog that does not scroll.
    static constexpr Insets ContentPadding{32, 58, 32, 44};
    /// What a dialog leaves of its room, for the title bar and the close button, which stick out, and a little air.
    static constexpr Vec2 Clearance{32, 60};
    /// The width of the content of a dialog this wide, or of the widest that a room holds.
    static float ContentWidth(float width, Vec2 room) {
        return std::min(width, room.x - Clearance.x) - ContentPadding.Total(Axis::Horizontal);
    }

    explicit DialogFrame(const Parts& parts) : _parts(parts) {}

    LocalizedText& Title() const { return _parts.title; }
    /// Inactive in a dialog that is not closable.
    Button& CloseButton() const { return _parts.closeButton; }
    /// What the dialog's pieces are put into: a column from the top.
    SceneObject& Content() const;

    /// Lets a piece of the content, such as a picture, become as low as `lowest` before the content has to scroll;
    /// `scaled`, a picture of a fixed size within it, is then made smaller in step.
    void AllowLower(SceneObject& piece, float lowest, SceneObject* scaled = nullptr);
    /// The last piece of the content, usually its buttons, which stays in sight below the rest while that scrolls.
    void SetFooter(SceneObject& footer);

    /// The width that the dialog takes where its room allows; a narrower room narrows it.
    void SetWidth(float width);
    float Width() const { return _width; }
    /// The screen's room in canvas units, as last told.
    Vec2 Room() const { return _room; }
    /// Whether the content is taller than the room and scrolls.
    bool Scrolls() const { return _scrolls; }

    /// Once the dialog is first shown, and whenever its screen's room changes shape, before the dialog is fitted
    /// into it: the place for a layout that changes with the room.
    Event<Vec2> RoomChangedEvent;

protected:
    void OnLateFrame() override;
    void OnParentChanged() override { _canvas.reset(); }

private:
    struct Lowerable {
        Handle<SceneObject> piece;
        float height;
        float lowest;
        Handle<SceneObject> scaled;
    };

    /// How high the content would be at its pieces' full heights, padded as when it does not scroll.
    float NaturalHeight() const;
    /// Lowers the pieces that may be, evenly, as far as the content is too high for `height`.
    void LowerPieces(float height);
    void SetScrolls(bool scrolls);
    /// How much lower the content is while the footer is out of it.
    float FooterShare() const;

    /// What the last fit began from. While none of it changes, neither does the fit, and it is not done again.
    struct Fitted {
        std::uint64_t layoutChanges;
        Vec2 room;
        Vec2 size;
        bool operator==(const Fitted&) const = default;
    };

    Parts _parts;
    /// The screen's canvas, found again only when the dialog is moved: the way up to it is long.
    std::optional<Handle<Canvas>> _canvas;
    std::optional<Fitted> _fitted;
    std::vector<Lowerable> _lowerable;
    Handle<SceneObject> _footer;
    bool _footerOut = false;
    float _width = 0;
    Vec2 _room{};
    bool _scrolls = false;
};

} // namespace Mevo
