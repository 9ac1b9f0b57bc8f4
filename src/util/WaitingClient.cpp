// The current thread's waiting client, one scope at a time.
#include "util/WaitingClient.h"

namespace velotrine {
namespace {
thread_local const WaitingClient::Probe* currentProbe = nullptr;
} // namespace

WaitingClient::Scope::Scope(Probe probe) : outer_(currentProbe), probe_(std::move(probe)) { currentProbe = &probe_; }

WaitingClient::Scope::~Scope() { currentProbe = outer_; }

WaitingClient WaitingClient::current() { return WaitingClient(currentProbe ? *currentProbe : Probe{}); }

} // namespace velotrine
