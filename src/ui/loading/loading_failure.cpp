#include "ui/loading/loading_failure.h"

#include "engine/engine.h"
#include "engine/graphics/sprite.h"
#include "popups/generic_popup_request.h"
#include "ui/canvas_order.h"
#include "ui/popups/message_box.h"
#include "widgets/theme/theme.h"

namespace Mevo {

void ShowLoadingFailure() {
    using namespace Theme;
    auto& canvas = ScreenCanvas(SceneObject::CreatePersistent("LoadingFailure"), "Canvas", CanvasOrder::LoadingFailure);
    Panel(canvas, {.color = Navy});
    const MessageBox box = MessageBox::Create(canvas.Object());
    box.Show({.Title = Localization::Key("loading_failed_title"),
              .Bodytext = Localization::Key("loading_failed_msg"),
              .Icon = Sprites::Find("picture_warning"),
              .Greentext = Localization::Key("ALERT_GENERIC_OK"),
              .Dismissable = false});
    box.greenButton.ClickedEvent.Subscribe([] { Engine::Current().RequestQuit(1); });
}

} // namespace Mevo
