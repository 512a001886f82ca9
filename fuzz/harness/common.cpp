// What every reader shares: the fatal handler, the private temporary folder and the stage.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "../readers.h"
#include "script_play.h"
#include "utils/datafile.h"
#include "utils/wfile.h"
#include "utils/werreur.h"

void ThrowOnFatal() {
    SetFatalHandler([](const char*, const char*) { throw FuzzFatal(); });
}

const std::string& FuzzTempDir() {
    static const std::string dir = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "quenmara-fuzz-XXXXXX").string();
        std::string made = mkdtemp(pattern.data()) ? pattern : std::string("/tmp");
        // Fork mode runs many processes: each removes its own folder when it ends.
        static const pid_t owner = getpid();
        static std::string remove = made;
        std::atexit([] {
            std::error_code ec;
            if (getpid() == owner && remove != "/tmp") std::filesystem::remove_all(remove, ec);
        });
        return made;
    }();
    return dir;
}

std::string FuzzWriteTemp(const char* name, const uint8_t* data, size_t size) {
    std::string path = FuzzTempDir() + "/" + name;
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        if (size) std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    return path;
}

namespace {
std::string stageFolder;
}

void FuzzKeepArtifactsHere(int* argc, char*** argv) {
    for (int i = 1; i < *argc; i++)
        if (!std::strncmp((*argv)[i], "-artifact_prefix=", 17) || !std::strncmp((*argv)[i], "-exact_artifact_path=", 21))
            return;
    static std::string prefix = "-artifact_prefix=" + std::filesystem::current_path().string() + "/";
    static std::vector<char*> args;
    args.assign(*argv, *argv + *argc);
    args.push_back(prefix.data());
    args.push_back(nullptr);
    *argc += 1;
    *argv = args.data();
}

// The staged entries are unpacked once into a folder of plain files, in which scripts then play
// (StageFolder): the engine finds a name there when no packed file is open, and a script's images
// cost a file read instead of an LZARI decode each (the decoder has its own fuzzer). The working
// folder itself stays: libFuzzer names its inputs and outputs relative to it.
namespace {
// Whether the pack holds this entry as a plain JPEG stream (it starts with the JPEG marker).
bool IsRawJpeg(wDataFile& pack, const char* name) {
    std::FILE* in = pack.OpenFile(name);
    if (!in) return false;
    unsigned char head[2] = {0, 0};
    const bool jpeg = std::fread(head, 1, 2, in) == 2 && head[0] == 0xFF && head[1] == 0xD8;
    std::fclose(in);
    return jpeg;
}
}  // namespace

bool FuzzOpenStage() {
    const std::string packed = std::string(QUENMARA_BINARY_DIR) + "/stage/data.wdt";
    if (!std::filesystem::exists(packed)) return false;
    const std::filesystem::path folder = std::filesystem::path(FuzzTempDir()) / "stage";
    static bool unpacked = false;
    if (!unpacked) {
        wDataFile pack;
        pack.Init(packed.c_str());
        for (int i = 0; i < pack.Count(); i++) {
            std::string name = pack.Name(i);
            // A JPEG is stored raw (its entry's bytes as they are), the rest packed.
            std::vector<char> bytes;
            if (IsRawJpeg(pack, name.c_str())) {
                long length = 0;
                std::FILE* in = pack.OpenFile(name.c_str(), &length);
                bytes.resize(size_t(length));
                bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in));
                std::fclose(in);
            } else if (std::unique_ptr<wFileBuf> b = pack.Open(name.c_str()); b && b->len > 0) {
                bytes.assign(b->data, b->data + b->len);
            }
            for (char& c : name)
                if (c == '\\') c = '/';
            const std::filesystem::path file = folder / name;
            std::filesystem::create_directories(file.parent_path());
            if (std::FILE* f = std::fopen(file.c_str(), "wb")) {
                if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
                std::fclose(f);
            }
        }
        unpacked = true;
    }
    stageFolder = folder.string();
    datafile.Init("none.wdt");
    return true;
}

void FuzzStartScripts(int* argc, char*** argv) {
    ThrowOnFatal();
    SetFuzzEngineBudgets();
    FuzzKeepArtifactsHere(argc, argv);
    if (!FuzzOpenStage()) std::fprintf(stderr, "no staged data: file names will not be found\n");
}

void FuzzCloseStage() {
    stageFolder.clear();
    datafile.Init("none.wdt");
}

const std::string& StageFolder() { return stageFolder; }
