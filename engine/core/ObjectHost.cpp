/*
 * Keeps the single running host in a file-local pointer: construction registers it, destruction
 * clears it, and callers reach it through current or Required.
 */
#include "engine/core/ObjectHost.h"

#include <cassert>

namespace engine {

namespace {
ObjectHost* g_host = nullptr;
} // namespace

ObjectHost::ObjectHost() {
    assert(!g_host && "only one runtime may run at a time");
    g_host = this;
}

ObjectHost::~ObjectHost() {
    g_host = nullptr;
}

ObjectHost* ObjectHost::current() {
    return g_host;
}

ObjectHost& ObjectHost::Required() {
    assert(g_host && "no runtime is running");
    return *g_host;
}

} // namespace engine
