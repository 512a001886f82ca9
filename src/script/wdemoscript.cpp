#include "script/wdemoscript.h"

void wDemoScript::Load(const char*) {}
void wDemoScript::Run(wSurface32*, float) {}
