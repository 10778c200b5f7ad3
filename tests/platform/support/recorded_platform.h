// Stand-ins for the system dialog and the browser that remember what they are asked.
#pragma once

#include "engine/engine.h"
#include "platform/links.h"
#include "platform/system_dialog.h"

#include <vector>

namespace Mevo {

struct RecordedDialogs final : ISystemDialog {
    void Show(SystemDialogRequest request) override { open.push_back(std::move(request)); }
    bool IsShowing() const override { return !open.empty(); }

    /// Closes the oldest.
    void Answer(bool accepts) {
        const SystemDialogRequest request = open.at(0);
        open.erase(open.begin());
        request.onClosed(accepts);
    }

    std::vector<SystemDialogRequest> open;
};

struct RecordedLinks final : ILinkOpener {
    static RecordedLinks& Install() {
        const auto links = std::make_shared<RecordedLinks>();
        Engine::Provide<ILinkOpener>(links);
        return *links;
    }

    void Open(const std::string& url) override { opened.push_back(url); }

    std::vector<std::string> opened;
};

} // namespace Mevo
