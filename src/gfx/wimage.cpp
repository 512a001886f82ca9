#include "gfx/wsurface16.h"
#include "utils/werreur.h"

// Image files arrive with the file readers.
wSurface32::wSurface32(const char* nom) { LoadImg(nom); }
void wSurface32::LoadImg(const char* nom) { wErreur(nom, "File format not supported"); }
void wSurface32::SaveTga(const char*) {}
