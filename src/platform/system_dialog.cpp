/*
 * Passes dialog requests to the ISystemDialog that the engine was given and, where there is none,
 * answers them as declined.
 */
#include "platform/system_dialog.h"

#include "engine/engine.h"
#include "engine/routines/main_thread_dispatcher.h"

namespace Mevo::SystemDialog {

void Show(SystemDialogRequest request) {
    if (auto* dialog = Engine::FindService<ISystemDialog>()) return dialog->Show(std::move(request));
    // Deferred because onClosed must never run inside Show. The callback is moved into the
    // closure, as the request itself ends with this call.
    MainThreadDispatcher::Invoke([onClosed = std::move(request.onClosed)] { onClosed(false); });
}

bool IsShowing() {
    const auto* dialog = Engine::FindService<ISystemDialog>();
    return dialog && dialog->IsShowing();
}

} // namespace Mevo::SystemDialog
