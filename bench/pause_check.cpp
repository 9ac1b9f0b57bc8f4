// The pause check a playing action makes before each of its reports: the owner's switch read from
// the settings file, as the engine host reads it, with the file unchanged between checks.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/defaults/FileDefaults.h"

namespace {

using namespace velotrine;

void askThePauseSwitch(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "velotrine-pause-check-XXXXXX").string();
    if (!::mkdtemp(folder.data())) {
        state.SkipWithError("can't make a folder for the settings file");
        return;
    }
    const std::string file = folder + "/settings.json";
    {
        FileDefaults owner(file);
        owner.set("link", "cable");
        owner.set("step", 6);
        owner.set("askBeforePayments", true);
        owner.set("paused", false);
    }
    FileDefaults engine(file);
    for (auto _ : state) benchmark::DoNotOptimize(engine.boolean("paused"));
    state.SetItemsProcessed(state.iterations());
    std::filesystem::remove_all(folder);
}
BENCHMARK(askThePauseSwitch);

} // namespace
