#include "ui/loading/loading_failure.h"

#include "engine/engine.h"
#include "engine/graphics/pictures/sprite.h"
#include "engine/scene/scene_object.h"
#include "popups/generic_popup_request.h"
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
    const MessageBox box = CoveringMessageBox(SceneObject::CreatePersistent("LoadingFailure"));
    box.Show({.Title = Localization::Key("loading_failed_title"),
              .Bodytext = Localization::Key("loading_failed_msg"),
              .Icon = Sprites::Find("picture_warning"),
              .Greentext = Localization::Key("ALERT_GENERIC_OK"),
              .Dismissable = false});
    box.greenButton.ClickedEvent.Subscribe([] { Engine::Current().RequestQuit(1); });
}

void ShowNothingLoads(Action startOver) {
    using namespace Theme;
    SceneObject& root = SceneObject::CreatePersistent("LoadingFailure");
    const MessageBox box = CoveringMessageBox(root);
    box.Show({.Title = Localization::Key("loading_failed_title"),
              .Bodytext = Localization::Key("no_save_loads_msg"),
              .Icon = Sprites::Find("picture_warning"),
              .Greentext = Localization::Key("no_save_loads_new_town"),
              .Redtext = Localization::Key("no_save_loads_close"),
              .Dismissable = false});
    box.redButton.ClickedEvent.Subscribe([] { Engine::Current().RequestQuit(1); });
    box.greenButton.ClickedEvent.Subscribe([&root, startOver] {
        root.Destroy();
        startOver();
    });
}

} // namespace Mevo
