/*
 * Draws a message box over a navy panel on a persistent scene object of its own, with no popup
 * manager involved, and ties the buttons straight to quitting or to a restart callback. Both entry
 * points share one helper for the canvas and differ in their texts, their buttons and whether the
 * cover can go away again.
 */
#include "ui/loading/loading_failure.h"

#include "engine/engine.h"
#include "engine/graphics/pictures/sprite.h"
#include "engine/scene/scene_object.h"
#include "popups/generic_popup_request.h"
#include "session/dravona.h"
#include "ui/canvas_order.h"
#include "ui/popups/message_box.h"
#include "widgets/theme/theme.h"

namespace Mevo {

namespace {

MessageBox CoveringMessageBox(SceneObject& root) {
    using namespace Theme;
    auto& canvas = ScreenCanvas(root, "Canvas", CanvasOrder::LoadingFailure, true);
    Panel(canvas, {.color = Navy});
    return MessageBox::Create(canvas.Object());
}

} // namespace

void ShowLoadingFailure() {
    using namespace Theme;
    // The box holds only references to widgets under the persistent object, so losing this local
    // at the end of the function takes nothing off the screen.
    const MessageBox box = CoveringMessageBox(SceneObject::CreatePersistent("LoadingFailure"));
    box.Show({.Title = Localization::Key("loading_failed_title"),
              .Bodytext = Localization::Key("loading_failed_msg"),
              .Icon = Sprites::Find("picture_warning"),
              .Greentext = Localization::Key("ALERT_GENERIC_OK"),
              .Dismissable = false});
    box.greenButton.ClickedEvent.Subscribe([] { Engine::Current().RequestQuit(1); });
}

void ShowNothingLoads(UnloadableSave what, Action startOver) {
    using namespace Theme;
    SceneObject& root = SceneObject::CreatePersistent("LoadingFailure");
    const MessageBox box = CoveringMessageBox(root);
    // Gives the key of the body and the key of the green button's label. If the second is empty,
    // the label below stays an empty ILocalizedString, and MessageBox::Show hides the green
    // button.
    const auto [body, startAgain] = [what]() -> std::pair<std::string_view, std::string_view> {
        switch (what) {
        case UnloadableSave::LifetimeData: return {"lifetime_data_lost_msg", "lifetime_data_lost_continue"};
        case UnloadableSave::LaterVersion: return {"later_version_save_msg", ""};
        default: return {"no_save_loads_msg", "no_save_loads_new_town"};
        }
    }();
    box.Show({.Title = Localization::Key("loading_failed_title"),
              .Bodytext = Localization::Key(std::string(body)),
              .Icon = Sprites::Find("picture_warning"),
              .Greentext = startAgain.empty() ? ILocalizedString{} : Localization::Key(std::string(startAgain)),
              .Redtext = Localization::Key("no_save_loads_close"),
              .Dismissable = false});
    box.redButton.ClickedEvent.Subscribe([] { Engine::Current().RequestQuit(1); });
    // The root can be captured by reference because the persistent object outlives this call,
    // while startOver is copied because the parameter does not. The cover is destroyed first, so
    // that it does not stay over what startOver brings up.
    box.greenButton.ClickedEvent.Subscribe([&root, startOver] {
        root.Destroy();
        startOver();
    });
}

} // namespace Mevo
