#pragma once

namespace platform {
// libasound reports every failed probe on standard error ("ALSA lib ..."), a dozen lines on a
// machine without a sound card, before the music falls back to a silent device. This mutes
// them: ALSA's error handler becomes one that says nothing. Nothing happens where libasound is
// not installed.
void QuietAlsaErrors();
}
