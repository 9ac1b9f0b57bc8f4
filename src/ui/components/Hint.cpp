// Hints are the muted small text of the pages, with a little air between wrapped lines.
#include "ui/components/Hint.h"

#include "ui/design/Brand.h"

namespace velotrine {

Hint::Hint(const QString& text, QWidget* parent) : TextLabel(text, {Brand::sans(textSize), Brand::muted, lineSpacing}, parent) {}

} // namespace velotrine
