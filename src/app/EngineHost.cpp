// The app state's view of the process's engine host.
#include "app/EngineHost.h"

#include "app/Engine.h"

namespace velotrine {

namespace {

class LiveEngineHost final : public EngineHost {
public:
    explicit LiveEngineHost(Engine& engine) : engine_(engine) {}

    std::optional<std::string> servedBy() const override { return textOf(Engine::Mode::Kind::external); }
    std::optional<std::string> failure() const override { return textOf(Engine::Mode::Kind::failed); }
    std::string baseURL() const override { return engine_.baseURL(); }
    std::string airplayURL() const override { return engine_.airplayURL(); }
    void startBluetooth() override { engine_.startBluetooth(); }
    void startScreens() override { engine_.startScreens(); }
    void reconnect() override { engine_.reconnect(); }

private:
    // The mode's name or message while the mode is of that kind.
    std::optional<std::string> textOf(Engine::Mode::Kind kind) const {
        const Engine::Mode mode = engine_.mode();
        if (mode.kind() != kind) return std::nullopt;
        return mode.text();
    }

    Engine& engine_;
};

} // namespace

EngineHost& EngineHost::live() {
    static auto* host = new LiveEngineHost(Engine::shared());
    return *host;
}

std::unique_ptr<EngineHost> EngineHost::over(Engine& engine) { return std::make_unique<LiveEngineHost>(engine); }

} // namespace velotrine
