#include "app/WebBridge.h"

#ifdef __EMSCRIPTEN__

#include "app/ScriptDriver.h"
#include "engine/runtime/Engine.h"

#include <emscripten/em_js.h>
#include <emscripten/em_macros.h>

#include <string>

// clang-format off
EM_JS(void, kestrova_publish_dump, (const char* text, int length), {
    Module["kestrovaDump"] = text ? UTF8ToString(text, length) : null;
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void kestrova_dump() {
    if (!engine::Engine::currentOrNull()) {
        kestrova_publish_dump(nullptr, 0);
        return;
    }
    // A text that is not valid UTF-8 is shown with replacement characters rather than failing the dump.
    const std::string text =
        ScriptDriver::Dump().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    kestrova_publish_dump(text.c_str(), int(text.size()));
}

#endif
