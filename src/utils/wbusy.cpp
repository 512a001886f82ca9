#include "utils/wbusy.h"

namespace {
BusyHandler busyHandler = nullptr;
}

void SetBusyHandler(BusyHandler handler) { busyHandler = handler; }

bool BusyWork() { return busyHandler && busyHandler(); }
