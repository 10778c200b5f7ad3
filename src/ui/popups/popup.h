// The base of every popup view. A popup is two files, what it does and how it looks, and one line in all_popups.cpp.
#pragma once

#include "engine/ui/rect_transform.h"
#include "popups/popup_request.h"

namespace Mevo {

inline namespace Tweening {
class Tweener;
}
class Button;
class CanvasGroup;
class Game;

/// Built and initialised when it is first asked for, and inactive while it is closed. An override calls its base.
/// It fades in as its dialogs grow to their size, and fades out as they shrink a little: quickly, so that nobody
/// waits. While it goes, it is closed: taps pass through it, and it does nothing more.
class Popup : public UIComponent {
public:
    static constexpr float OpeningSeconds = 0.2f;
    static constexpr float ClosingSeconds = 0.12f;

    virtual void Init(Game& game);
    virtual void Open(const PopupRequestPtr& request);
    virtual void Close();
    /// Another request of this popup's type has come on top of the one it shows.
    virtual void Refresh(const PopupRequestPtr& request);
    /// Closing lets go of the request: copy what is needed from it first.
    virtual void OnCloseClicked();
    /// Clicks the button named "Close", when it is shown and a tap could reach it.
    void OnBackKey();
    /// Clicks the button that answers a question yes, when it is shown and a tap could reach it.
    void OnConfirmKey();

    bool IsOpen() const { return _request != nullptr; }
    /// Still on the screen, on its way out.
    bool IsClosing() const;
    bool IsShowingRequest(const PopupRequestPtr& request) const { return IsOpen() && _request == request; }

    /// Null while closed. Throws std::bad_cast for a request of another class.
    template <class T>
    std::shared_ptr<T> GetRequest() const {
        return _request ? std::shared_ptr<T>(_request, &dynamic_cast<T&>(*_request)) : nullptr;
    }

protected:
    /// What the confirming key presses: none but in a question.
    virtual Button* YesButton() { return nullptr; }

    PopupRequestPtr _request;
    Game* _game = nullptr;

private:
    void MakeTransitions();
    void OnClosingFinished();

    CanvasGroup* _group = nullptr;
    Tweener* _opening = nullptr;
    Tweener* _closing = nullptr;
};

} // namespace Mevo
