// Names written in another case than a large folder holds them, looked up as a script's load
// does: each lookup reading the folder, and the folder read once for the load.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "platform/files.h"
#include "platform/folder_names.h"
#include "support/temp_dir.h"

namespace {

const int kFiles = 20000, kLookups = 200;

// A folder of kFiles empty files, written once, named by full path.
struct LargeFolder {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("quenmara-folder-" + std::to_string(getpid()));
    LargeFolder() {
        std::filesystem::create_directories(dir);
        for (int i = 0; i < kFiles; i++) WriteFile((dir / ("Pic" + std::to_string(i) + ".TGA")).string(), "");
    }
    ~LargeFolder() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// state.range(0): the names kept for the load.
void BM_CaselessLookups(benchmark::State& state) {
    static LargeFolder folder;
    for (auto _ : state) {
        std::optional<platform::KeepFolderNames> keep;
        if (state.range(0)) keep.emplace();
        for (int i = 0; i < kLookups; i++)
            benchmark::DoNotOptimize(platform::OsPath((folder.dir.string() + "/pic" + std::to_string(i * 97) + ".tga").c_str()));
    }
    state.SetLabel(std::to_string(kLookups) + " names in " + std::to_string(kFiles) + " files" +
                   (state.range(0) ? ", kept" : ""));
}
BENCHMARK(BM_CaselessLookups)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}
