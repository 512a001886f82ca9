#include "utils/wbusy.h"

#include <cstdlib>

namespace {
// Both hooks start null, so BusyWork answers false until a handler is set.
BusyHandler busyHandler = nullptr;
BusyEnd busyEnd = nullptr;
}

void SetBusyHandler(BusyHandler handler) { busyHandler = handler; }

bool BusyWork() { return busyHandler && busyHandler(); }

void SetBusyEnd(BusyEnd end) { busyEnd = end; }

void EndBusyWork() {
    if (busyEnd) busyEnd();
    // Reached if no end is registered, or if the registered one returns.
    std::exit(0);
}
