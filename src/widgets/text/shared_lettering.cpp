/*
 * Sets every text to its own largest size, takes the smallest size that any non-empty one shrinks
 * to, and gives it to all.
 */
#include "widgets/text/shared_lettering.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <algorithm>
#include <limits>

namespace Mevo {

void SharedLettering::Add(Text& text) {
    _members.push_back({&text, text.Format().size});
}

void SharedLettering::OnLateFrame() {
    const auto changed = [](const Member& member) {
        return member.shown != member.text->GetText() || member.room != RectTransform::Of(member.text->Object()).Size();
    };
    if (std::ranges::none_of(_members, changed)) return;

    float size = std::numeric_limits<float>::infinity();
    // Starting again from the largest sizes lets the shared size grow back when a long text
    // becomes shorter.
    for (Member& member : _members) {
        TextFormat format = member.text->Format();
        format.size = member.largest;
        member.text->SetFormat(format);
        if (!member.text->GetText().empty()) size = std::min(size, member.text->Lines().FontSize());
        member.shown = member.text->GetText();
        member.room = RectTransform::Of(member.text->Object()).Size();
    }
    // Still infinite when there is no text to read, so the members keep their largest sizes.
    if (size == std::numeric_limits<float>::infinity()) return;
    for (Member& member : _members) {
        TextFormat format = member.text->Format();
        format.size = size;
        member.text->SetFormat(format);
    }
}

} // namespace Mevo
