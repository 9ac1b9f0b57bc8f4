// A small change signal: observers learn that something changed and read what they need afresh.
#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace velotrine {

// Used on one thread (the main thread for the app state). An observer may connect or disconnect
// observers, itself included, while it is being notified.
class ChangeSignal {
public:
    using Observer = std::function<void()>;
    using Connection = std::size_t;

    ChangeSignal() = default;
    ChangeSignal(const ChangeSignal&) = delete;
    ChangeSignal& operator=(const ChangeSignal&) = delete;

    Connection connect(Observer observer);
    void disconnect(Connection connection);
    // Calls every observer connected now, in the order they connected.
    void notify() const;

private:
    std::vector<std::pair<Connection, Observer>> observers_;
    Connection next_ = 1;
};

// A field whose every assignment tells the signal, also when the value did not change. An
// optional hook runs after the field holds the new value and before the observers hear of it
// (the persisted settings write themselves through there).
template <typename T>
class Observed {
public:
    using WriteThrough = std::function<void(const T&)>;

    // Starts from the empty value of T (false, 0, nothing, an empty list).
    explicit Observed(ChangeSignal& signal) : signal_(signal), value_() {}
    Observed(ChangeSignal& signal, T initial, WriteThrough writeThrough = {})
        : signal_(signal), value_(std::move(initial)), writeThrough_(std::move(writeThrough)) {}
    Observed(const Observed&) = delete;

    const T& operator()() const { return value_; }

    Observed& operator=(T value) {
        value_ = std::move(value);
        if (writeThrough_) writeThrough_(value_);
        signal_.notify();
        return *this;
    }

private:
    ChangeSignal& signal_;
    T value_;
    WriteThrough writeThrough_;
};

} // namespace velotrine
