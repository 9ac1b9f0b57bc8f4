// The colours of the drawn phone screens that are the phone's own rather than the app's.
#pragma once

#include <QColor>

namespace velotrine::IllustrationColours {

inline const QColor systemBlue = QColor::fromRgbF(0, 0.48f, 1);
inline const QColor switchGreen = QColor::fromRgbF(0.2f, 0.78f, 0.35f);
inline const QColor switchGrey = QColor::fromRgbF(0.85f, 0.85f, 0.85f);
inline const QColor screenGrey = QColor::fromRgbF(0.95f, 0.95f, 0.97f);
inline const QColor chevronGrey = QColor::fromRgbF(0.75f, 0.75f, 0.75f);
inline const QColor separatorGrey = QColor::fromRgbF(0.88f, 0.88f, 0.88f);
// The toolkit's standard grey, orange, blue and green, in their light values.
constexpr QColor systemGrey{142, 142, 147};
constexpr QColor systemOrange{255, 149, 0};
constexpr QColor standardBlue{0, 122, 255};
constexpr QColor systemGreen{52, 199, 89};
constexpr QColor black{0, 0, 0};
constexpr QColor white{255, 255, 255};

} // namespace velotrine::IllustrationColours
