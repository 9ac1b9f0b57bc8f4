// The test's sentences are shown as plain text.
#include "ui/pages/TestLineRow.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "ui/design/Brand.h"
#include "ui/components/CheckIcon.h"
#include "ui/components/TextLabel.h"
#include "ui/pages/PageParts.h"
#include "ui/pages/Spinner.h"

namespace velotrine {

namespace {
using PageParts::text;
// The mark of a line that no longer runs.
CheckState finished(PhoneTest::Mark mark) { return mark == PhoneTest::Mark::ok ? CheckState::done : CheckState::problem; }
} // namespace

TestLineRow::TestLineRow(const PhoneTest::Line& line, QWidget* parent)
    : QWidget(parent),
      spinner_(new Spinner()),
      icon_(new CheckIcon(finished(line.mark))), // a new row shows its mark at once
      title_(new TextLabel(QString(), {Brand::sans(titleSize, QFont::DemiBold), Brand::ink})),
      detail_(new TextLabel(QString(), {Brand::sans(detailSize), Brand::amber})) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, verticalMargin, 0, verticalMargin);
    row->setSpacing(spacing);
    auto* mark = new QWidget();
    auto* marks = new QHBoxLayout(mark); // one of the two shows
    marks->setContentsMargins(0, 0, 0, 0);
    marks->addWidget(spinner_);
    marks->addWidget(icon_);
    mark->setFixedSize(spinner_->size());
    row->addWidget(mark, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(lineGap);
    texts->addWidget(title_);
    texts->addWidget(detail_);
    row->addLayout(texts, 1);
    set(line);
}

void TestLineRow::set(const PhoneTest::Line& line) {
    line_ = line;
    const bool running = line.mark == PhoneTest::Mark::running;
    spinner_->setVisible(running);
    icon_->setVisible(!running);
    if (!running) icon_->setState(finished(line.mark));
    if (title_->text() != text(line.title)) title_->setText(text(line.title));
    if (line.detail && detail_->text() != text(*line.detail)) detail_->setText(text(*line.detail));
    detail_->setColour(detailColour(line.mark));
    detail_->setVisible(line.detail.has_value());
}

QColor TestLineRow::detailColour(PhoneTest::Mark mark) { return mark == PhoneTest::Mark::ok ? Brand::muted : Brand::amber; }

bool TestLineRow::showsDetail() const { return !detail_->isHidden(); }

} // namespace velotrine
