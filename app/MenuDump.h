// The menu sections of the script driver's dump: the current screen and what each live screen shows.
#pragma once

// Adds the "menu" section to every dump.
void RegisterMenuDump();
