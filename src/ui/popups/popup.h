// The base of every popup view. A popup is two files, what it does and how it looks, and one line in all_popups.cpp.
#pragma once

#include "engine/ui/rect_transform.h"
#include "popups/popup_request.h"

namespace Mevo {

class Game;

/// Built and initialised when it is first asked for, and inactive while it is closed. An override calls its base.
class Popup : public UIComponent {
public:
    virtual void Init(Game& game);
    virtual void Open(const PopupRequestPtr& request);
    virtual void Close();
    /// Another request of this popup's type has come on top of the one it shows.
    virtual void Refresh(const PopupRequestPtr& request);
    /// Closing lets go of the request: copy what is needed from it first.
    virtual void OnCloseClicked();
    /// Clicks the button named "Close", when it is shown and a tap could reach it.
    void OnBackKey();

    bool IsOpen() const { return _request != nullptr; }
    bool IsShowingRequest(const PopupRequestPtr& request) const { return IsOpen() && _request == request; }

    /// Null while closed. Throws std::bad_cast for a request of another class.
    template <class T>
    std::shared_ptr<T> GetRequest() const {
        return _request ? std::shared_ptr<T>(_request, &dynamic_cast<T&>(*_request)) : nullptr;
    }

protected:
    PopupRequestPtr _request;
    Game* _game = nullptr;
};

} // namespace Mevo
