#include "ui/pages/InstructionsRow.h"

#include <QHBoxLayout>

#include "ui/pages/IllustrationFrame.h"

namespace velotrine {

InstructionsRow::InstructionsRow(QWidget* instructions, QWidget* parent) : QWidget(parent), illustration_(new IllustrationFrame()) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(instructions, 1, Qt::AlignTop);
    row->addSpacing(gap);
    row->addWidget(illustration_, 0, Qt::AlignTop);
}

} // namespace velotrine
