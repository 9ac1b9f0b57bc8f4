// The app state's view of the process's engine host.
#include "app/EngineHost.h"

#include "app/Engine.h"

namespace velotrine {

namespace {

class LiveEngineHost final : public EngineHost {
public:
    bool servedElsewhere() const override { return engine().mode().kind() == Engine::Mode::Kind::external; }
    std::optional<std::string> failure() const override {
        const Engine::Mode mode = engine().mode();
        if (mode.kind() != Engine::Mode::Kind::failed) return std::nullopt;
        return mode.text();
    }
    std::string baseURL() const override { return engine().baseURL(); }
    std::string airplayURL() const override { return engine().airplayURL(); }
    void startBluetooth() override { engine().startBluetooth(); }
    void startScreens() override { engine().startScreens(); }
    void reconnect() override { engine().reconnect(); }

private:
    static Engine& engine() { return Engine::shared(); }
};

} // namespace

EngineHost& EngineHost::live() {
    static auto* host = new LiveEngineHost();
    return *host;
}

} // namespace velotrine
