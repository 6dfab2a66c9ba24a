/*
 * Passes shared text to the SDL clipboard and links to Application, and turns each outcome into a
 * result the caller can show. The last shared text lives in one static string that lasts for the
 * whole run.
 */
#include "sdk/OsBridge.h"

#include "engine/platform/Application.h"
#include "engine/platform/Debug.h"

#include <SDL.h>

namespace sdk {

namespace {
std::string& LastShare() {
    static std::string text;
    return text;
}
} // namespace

OsBridge::ShareResult OsBridge::ShareText(const std::string& subject, const std::string& body) {
    ShareResult result;
    // An empty subject leaves the body alone, without a leading newline.
    const std::string text = subject.empty() ? body : subject + "\n" + body;
    // Recorded before the clipboard is tried, so lastShare holds the text even when copying fails.
    LastShare() = text;
    // The clipboard needs SDL's video layer, which only a window run starts.
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(text.c_str()) == 0) {
        result.copied = true;
        result.notice = "Link copied to the clipboard - paste it to share!";
    } else {
        result.notice = "Share this link: " + body;
    }
    engine::Debug::Log("Share: {}",
                       result.copied ? "copied to the clipboard" : "no clipboard, shown on screen");
    return result;
}

bool OsBridge::OpenLink(const std::string& url) {
    const bool ok = engine::Application::OpenURL(url);
    if (!ok) engine::Debug::LogWarning("OsBridge: the link \"{}\" was not opened", url);
    return ok;
}

const std::string& OsBridge::lastShare() {
    return LastShare();
}

void OsBridge::ClearLastShare() {
    LastShare().clear();
}

} // namespace sdk
