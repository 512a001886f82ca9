#pragma once
#include <string>

#include "demo/song_clock.h"
#include "platform/files.h"
#include "platform/music.h"
#include "utils/wfile.h"
#include "zik/zik.h"

// The headless tools follow the module of the folder they play in; without it, position and row
// stay 0 and every later posrow( event never fires. One line says so, as the demo says it.
inline void SayWhenNoMusic(const SongClock& song, const char* module) {
    if (song.Length() > 0) return;
    const std::string path = ToFullPath(module);
    platform::ReadOpen why;
    const bool read = platform::ReadWholeFile(path.c_str(), platform::kMaxModuleBytes, why) != nullptr;
    PlaysSilently(platform::AbsolutePath(path), read ? "is not a module" : "cannot be read (" + why.Why() + ")");
}
