#pragma once

namespace platform {
// An error box with an OK button; shown only where a user can dismiss it.
void ErrorBox(const char* text, const char* caption);
}
