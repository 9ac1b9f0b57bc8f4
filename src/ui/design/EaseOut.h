// The ease-out timing of the app's small animations: fast at first, settling at the end.
#pragma once

#include <QEasingCurve>

namespace velotrine {

// The cubic Bézier timing curve (0, 0) – (0.58, 1).
QEasingCurve easeOut();

} // namespace velotrine
