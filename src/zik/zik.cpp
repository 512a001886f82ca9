#include "zik/zik.h"

// Silent until the music library layer exists.
void wZik::Play(const char*) {}
void wZik::Stop() { playing = false; }
void wZik::GetPosRow() {}
void wZik::KeyBack() {}
void wZik::KeyForward() {}
void wZik::KeyJump(int) {}
