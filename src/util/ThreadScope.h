// The innermost open scope of one kind on the current thread: what a thread names for the work it
// hands to other threads (scopes nest; each ends on the thread and in the order it was opened).
#pragma once

namespace velotrine {

template <typename Scope>
class ThreadScope {
public:
    // Makes `scope` the thread's current one until this ends.
    explicit ThreadScope(Scope& scope) : outer_(current_) { current_ = &scope; }
    ~ThreadScope() { current_ = outer_; }
    ThreadScope(const ThreadScope&) = delete;
    ThreadScope& operator=(const ThreadScope&) = delete;

    // The current thread's innermost open scope, or nothing.
    static Scope* current() { return current_; }

private:
    Scope* outer_;
    inline static thread_local Scope* current_ = nullptr;
};

} // namespace velotrine
