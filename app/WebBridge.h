// What the page's scripts may ask of the game running in the browser: the state dump, the same JSON
// as the script command `dump` (scene, frame, texts, buttons, preferences and every dump section,
// "ui" among them), so a browser test can see where each control is and what the game holds.
#pragma once

#ifdef __EMSCRIPTEN__
extern "C" {
// Writes the state dump into the page's Module.kestrovaDump as a JSON string, or null before the
// engine runs. Called from the page between frames (the main loop runs on the page's thread).
void kestrova_dump();
}
#endif
