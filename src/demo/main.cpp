/*
 * Starts the demo once error boxes and the out-of-memory ending are set up.
 */
#include "demo/demo.h"
#include "platform/messagebox.h"
#include "utils/wmemory.h"

int main() {
    platform::UseErrorBoxes();
    EndEscapedOutOfMemoryWithTheMessage();
    return RunDemo();
}
