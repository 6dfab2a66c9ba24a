// BrowserStorage: in a browser page the data folder lives in memory, and the page keeps a copy of
// it in the browser's own storage (web/saves.js). The saves call Persist each time they have
// written something, so a reload or a closed tab keeps what was earned; the page takes the copy
// on its own thread, of the whole folder at one moment. On the desktop it does nothing.
#pragma once

namespace engine {

class BrowserStorage {
public:
    // Asks the page for a copy of the data folder; any thread, returns at once.
    static void Persist();
};

} // namespace engine
