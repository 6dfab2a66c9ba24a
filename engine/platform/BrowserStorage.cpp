/*
 * Queues a call to the page's save hook without waiting; other builds get an empty body.
 */
#include "engine/platform/BrowserStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/em_asm.h>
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
