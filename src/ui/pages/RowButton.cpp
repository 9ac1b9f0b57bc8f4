#include "ui/pages/RowButton.h"

namespace velotrine {

RowButton::RowButton(QSizePolicy::Policy horizontal, QWidget* parent) : QAbstractButton(parent), row_(new QHBoxLayout(this)) {
    setFocusPolicy(Qt::TabFocus);
    QSizePolicy policy(horizontal, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

} // namespace velotrine
