// The script file: read whole (packed data file first), then parsed line by line.
#include "script/wdemoscript.h"
#include "platform/folder_names.h"
#include "script/wfilelines.h"
#include "script/wlistparam.h"
#include "script/wloadingscreen.h"
#include "utils/wbusy.h"
#include "utils/werreur.h"
#include "utils/wfile.h"
#include "utils/wwhere.h"

namespace {
const char* const kLoadingImage = "|gfx\\fonds\\mire.tga";

// The script is read before the loading screen shows, and a large packed one takes seconds to
// decode: meanwhile Escape and a closed window are read as the loading screen reads them.
struct ReadMessagesWhileBusy {
    ReadMessagesWhileBusy() {
        SetBusyHandler([] { return wLoadingScreen::readMessages && wLoadingScreen::readMessages(); });
    }
    ~ReadMessagesWhileBusy() { SetBusyHandler(nullptr); }
    ReadMessagesWhileBusy(const ReadMessagesWhileBusy&) = delete;
    ReadMessagesWhileBusy& operator=(const ReadMessagesWhileBusy&) = delete;
};
}

wDemoScript::LoadEnd wDemoScript::Load(const char* file) {
    // The folders searched for names written in another case are read once for the whole load.
    platform::KeepFolderNames keepFolders;
    // The record of this load, even when it ends before its first list (an empty or missing
    // file): what an earlier run wrote there never passes for this one's.
    wListParam::StartRecord();
    struct EndRecord {
        ~EndRecord() { wListParam::EndRecord(); }
    } endRecord;
    wFileBuf buf;
    {
        ReadMessagesWhileBusy reading;
        buf.Load(file);
    }
    // A file that exists but holds nothing has no timeline to play.
    if (!buf.GetData() || buf.GetLen() == 0) wErreur(file, "Fichier script inaccessible");
    fileName = ToFullPath(file);
    wFileLines lines(buf);
    wLoadingScreen screen;
    screen.Open(kLoadingImage);
    if (!screen.quit) Load(lines, screen);
    SayWarningsLeftOut();   // how many of the load's warnings were only counted
    return screen.quit ? LoadEnd::Quit : LoadEnd::Read;
}
