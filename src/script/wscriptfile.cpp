// The script file: read whole (packed data file first), then parsed.
#include "script/wdemoscript.h"

// Reading files arrives with the file buffers; until then the demo runs an empty timeline.
void wDemoScript::Load(const char*) {}
