// The `population` section of the script driver's state dump.
#pragma once

void RegisterPopulationDump();
