// Animals: one entry of a mission's animal list.
#pragma once

#include <string>

struct Animals {
    std::string animals; // name of the animal's template
};
