// Fuzzes the scenario script against the headless runner's demo scene: any script must run to its
// end (exit 0) or stop at one line with one message (exit 2), and everything it prints must be
// one valid JSON object a line, whatever bytes the script held.
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "tests/common/JsonValue.h"
#include "engine/World.h"
#include "tests/demo/headless/DemoScene.h"
#include "frontend/headless/JsonLine.h"
#include "frontend/headless/ScenarioRunner.h"
#include "platform/MemorySettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out, err;
    engine::World world;
    platform::MemorySettingsStore store;
    frontend::ScenarioRunner runner(world, out, err);
    runner.SetBoot(frontend::BootDemo);
    runner.SetStore(&store);
    runner.SetFrameLimit(600);  // ten seconds of play: long scripts are the runner's own business
    const int code = runner.Run(script);
    if (code != 0 && code != 2) std::abort();
    const std::string errors = err.str();
    if (code == 0 && !errors.empty()) std::abort();
    if (code == 2 && (errors.empty() || errors.find('\n') != errors.size() - 1)) std::abort();

    const std::string printed = out.str();
    std::string_view lines = printed;
    while (!lines.empty()) {
        const size_t end = lines.find('\n');
        if (end == std::string_view::npos) std::abort();  // every line ends
        const std::string_view line = lines.substr(0, end);
        if (frontend::JsonLine::ValidUtf8(line) != line) std::abort();
        const auto value = JsonValue::Parse(line);
        if (!value || !value->IsObject()) std::abort();
        lines.remove_prefix(end + 1);
    }
    return 0;
}
