#include "engine/platform/BrowserStorage.h"

#ifdef __EMSCRIPTEN__
#include "engine/platform/PlayerPrefs.h"

#include <emscripten/em_asm.h>
#include <emscripten/emscripten.h>

// The page's way to have everything saved so far written before it copies the folder (when it is
// hidden, and for tests): called on the page's thread, between frames.
extern "C" EMSCRIPTEN_KEEPALIVE void kestrova_flush_saves() {
    engine::PlayerPrefs::Flush();
}
#endif

namespace engine {

void BrowserStorage::Persist() {
#ifdef __EMSCRIPTEN__
    MAIN_THREAD_ASYNC_EM_ASM({
        if (Module['kestrovaSavesChanged']) Module['kestrovaSavesChanged']();
    });
#endif
}

} // namespace engine
