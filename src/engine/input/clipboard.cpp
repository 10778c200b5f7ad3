/*
 * Text and SetText use SDL's clipboard while SDL's video subsystem is up.
 */
#include "engine/input/clipboard.h"

#include "engine/engine.h"

#include <SDL.h>

#include <memory>

namespace Mevo::Clipboard {
namespace {

struct OwnClipboard {
    std::string text;
};

bool HasWindow() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

} // namespace

std::string Text() {
    if (!HasWindow()) {
        return Engine::State<OwnClipboard>().text;
    }
    // The caller must release SDL's string with SDL_free, so the pointer owns it until it is
    // copied; null reads as empty.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
    return text ? text.get() : "";
}

void SetText(const std::string& text) {
    if (HasWindow()) {
        SDL_SetClipboardText(text.c_str());
    } else {
        Engine::State<OwnClipboard>().text = text;
    }
}

} // namespace Mevo::Clipboard
