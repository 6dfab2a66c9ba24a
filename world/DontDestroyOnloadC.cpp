/*
 * Marks its object in Awake so that scene loads keep it.
 */
#include "world/DontDestroyOnloadC.h"

#include "engine/runtime/Objects.h"

using namespace engine;

void DontDestroyOnloadC::Awake() {
    DontDestroyOnLoad(gameObject());
}
