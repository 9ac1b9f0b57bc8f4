// The first of the owner's answer, the deadline, bluetoothd's cancel and the window's closing
// settles a question; the others then find nothing to do.
#include "platform/bluetooth/PairingConsent.h"

#include <vector>

#include "log/Log.h"

namespace velotrine {

namespace {

std::string described(const PairingConsent::Device& device) {
    const auto name = PairingConsent::printable(device.name);
    return (name.empty() ? std::string("an unnamed device") : "\"" + name + "\"") + " (" + device.address + ")";
}

const char* wording(PairingConsent::Outcome outcome) {
    switch (outcome) {
    case PairingConsent::Outcome::accepted: return "accepted";
    case PairingConsent::Outcome::outsideWindow: return "refused: nobody is pairing a new device now";
    case PairingConsent::Outcome::declined: return "refused by the owner";
    case PairingConsent::Outcome::unanswered: return "refused: no answer in 30 s";
    case PairingConsent::Outcome::windowClosed: return "refused: pairing closed before an answer";
    case PairingConsent::Outcome::canceled: return "canceled by bluetoothd";
    }
    return "";
}

void decide(const PairingConsent::Device& device, PairingConsent::Outcome outcome, const PairingConsent::Reply& reply) {
    log("bluetooth: pairing with " + described(device) + " " + wording(outcome));
    reply(outcome);
}

} // namespace

struct PairingConsent::Core : std::enable_shared_from_this<Core> {
    struct Open {
        Device device;
        Reply reply;
    };

    Core(PairingWindow& window, PairingGate& gate) : window(window), gate(gate) {}

    // Takes the question off the books; nothing when another event settled it first.
    std::optional<Open> take(std::uint64_t id) {
        std::lock_guard lock(mutex);
        auto found = open.find(id);
        if (found == open.end()) return std::nullopt;
        Open question = std::move(found->second);
        open.erase(found);
        return question;
    }

    void settle(std::uint64_t id, Outcome outcome) {
        auto question = take(id);
        if (!question) return;
        gate.withdraw(id);
        decide(question->device, outcome, question->reply);
    }

    void settleAll(Outcome outcome) {
        std::vector<std::uint64_t> ids;
        {
            std::lock_guard lock(mutex);
            for (const auto& [id, question] : open) ids.push_back(id);
        }
        for (auto id : ids) settle(id, outcome);
    }

    PairingWindow& window;
    PairingGate& gate;
    std::mutex mutex;
    std::map<std::uint64_t, Open> open;
    std::uint64_t nextID = 1;
};

PairingConsent::PairingConsent(PairingWindow& window, PairingGate& gate) : core_(std::make_shared<Core>(window, gate)) {
    std::weak_ptr<Core> weak = core_;
    watch_ = window.watch([weak] {
        if (auto core = weak.lock(); core && !core->window.isOpen()) core->settleAll(Outcome::windowClosed);
    });
}

PairingConsent::~PairingConsent() {
    core_->window.unwatch(watch_);
    std::map<std::uint64_t, Core::Open> open;
    {
        std::lock_guard lock(core_->mutex);
        open.swap(core_->open);
    }
    for (const auto& [id, question] : open) core_->gate.withdraw(id);
}

void PairingConsent::request(const Device& device, Reply reply) {
    log("bluetooth: " + described(device) + " asks to pair");
    // Never asked while holding the lock: the window's listeners take it.
    if (!core_->window.isOpen()) return decide(device, Outcome::outsideWindow, reply);
    std::uint64_t id = 0;
    {
        std::lock_guard lock(core_->mutex);
        id = core_->nextID++;
        core_->open.emplace(id, Core::Open{device, std::move(reply)});
    }
    // The window may have closed since the look above, before its listener could see this question.
    if (!core_->window.isOpen()) return core_->settle(id, Outcome::windowClosed);
    const auto& clock = core_->window.clock();
    const auto deadline = clock.now() + std::chrono::duration_cast<Clock::TimePoint::duration>(answerTime);
    std::weak_ptr<Core> weak = core_;
    core_->window.timers().after(answerTime, [weak, id] {
        if (auto core = weak.lock()) core->settle(id, Outcome::unanswered);
    });
    core_->gate.ask(PairingQuestion{id, printable(device.name), device.address, device.passkey, deadline}, [weak, id](bool connect) {
        if (auto core = weak.lock()) core->settle(id, connect ? Outcome::accepted : Outcome::declined);
    });
}

void PairingConsent::cancelAll() { core_->settleAll(Outcome::canceled); }

std::string PairingConsent::printable(const std::string& name) {
    std::string out = name;
    for (char& c : out) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) c = ' ';
    }
    return out;
}

} // namespace velotrine
