#include "utils/wbusy.h"

namespace {
BusyHandler busyHandler = nullptr;
}

void SetBusyHandler(BusyHandler handler) { busyHandler = handler; }

void BusyWork() {
    if (busyHandler) busyHandler();
}
