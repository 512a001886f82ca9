#include "demo/demo.h"
#include "platform/messagebox.h"

int main() {
    platform::UseErrorBoxes();
    return RunDemo();
}
