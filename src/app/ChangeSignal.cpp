// Observers are copied before they are called, so one may change the list while it runs.
#include "app/ChangeSignal.h"

#include <algorithm>

namespace velotrine {

ChangeSignal::Connection ChangeSignal::connect(Observer observer) {
    const Connection connection = next_++;
    observers_.emplace_back(connection, std::move(observer));
    return connection;
}

void ChangeSignal::disconnect(Connection connection) {
    std::erase_if(observers_, [connection](const auto& entry) { return entry.first == connection; });
}

void ChangeSignal::notify() const {
    const auto observers = observers_;
    for (const auto& [connection, observer] : observers) {
        const bool stillConnected = std::any_of(observers_.begin(), observers_.end(),
                                                [connection](const auto& entry) { return entry.first == connection; });
        if (stillConnected) observer();
    }
}

} // namespace velotrine
