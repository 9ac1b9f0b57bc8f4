// How far one setup step or checklist item is: done, waiting for something, or a problem.
#pragma once

namespace velotrine {

// In this order; the setup window shows the same states for its pages.
enum class CheckState { done, waiting, problem };

} // namespace velotrine
