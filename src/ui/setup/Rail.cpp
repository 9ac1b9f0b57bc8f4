// Built once; refresh() changes the marks, weights and status lines in place.
#include "ui/setup/Rail.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/design/Brand.h"
#include "ui/components/MarkLabel.h"
#include "ui/setup/RailButton.h"
#include "ui/setup/RailContent.h"
#include "ui/setup/StatusSummary.h"
#include "ui/setup/StepDot.h"
#include "ui/components/SymbolLabel.h"
#include "ui/components/TextLabel.h"

namespace velotrine {

namespace {

// `widget` centred in a square frame.
QWidget* framed(QWidget* widget, int side) {
    auto* frame = new QWidget();
    frame->setFixedSize(side, side);
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(widget, 0, Qt::AlignCenter);
    return frame;
}

QColor overviewColour(bool shown) { return shown ? Brand::ultramarine : Brand::muted; }

} // namespace

Rail::Rail(AppState& state, std::optional<QImage> mark, QWidget* parent) : QWidget(parent), state_(state) {
    setFixedWidth(width);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(margins);
    column->setSpacing(0);
    column->addWidget(header(std::move(mark)));
    column->addSpacing(headerBottomMargin);
    column->addWidget(overviewRow());
    column->addSpacing(overviewBottomMargin);
    const auto& titles = AppState::stepTitles();
    for (std::size_t i = 0; i < titles.size(); ++i)
        column->addWidget(stepRow(static_cast<int>(i) + 1, QString::fromStdString(titles[i])));
    column->addStretch(1);
    summary_ = new StatusSummary();
    column->addWidget(summary_);
    column->addSpacing(versionTopMargin);
    version_ = new TextLabel(QString::fromStdString(RailContent::version()), {Brand::mono(versionSize), Brand::faint});
    column->addWidget(version_);
    refresh();
}

QWidget* Rail::header(std::optional<QImage> mark) {
    auto* header = new QWidget();
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(headerSpacing);
    if (mark) row->addWidget(new MarkLabel(markSide, std::move(mark)), 0, Qt::AlignVCenter);
    row->addWidget(new TextLabel(QStringLiteral("Velotrine"), {Brand::sans(nameSize, QFont::Bold), Brand::ink}), 0, Qt::AlignVCenter);
    row->addStretch(1);
    return header;
}

RailButton* Rail::overviewRow() {
    overviewSymbol_ = new SymbolLabel("checklist", overviewSymbolSize, overviewColour(false));
    auto* row = new RailButton(framed(overviewSymbol_, overviewSymbolFrame), QStringLiteral("Overview"));
    connect(row, &QAbstractButton::clicked, this, [this] { state_.step = 0; });
    rows_.push_back(row);
    return row;
}

RailButton* Rail::stepRow(int n, const QString& title) {
    auto* dot = new StepDot(n);
    auto* row = new RailButton(dot, title);
    auto* arrow = new SymbolLabel("arrow.left", arrowSize, Brand::ultramarine);
    arrow->setAccessibleName(QStringLiteral("Next step"));
    row->addTrailing(arrow);
    connect(row, &QAbstractButton::clicked, this, [this, n] { state_.step = n; });
    rows_.push_back(row);
    dots_.push_back(dot);
    arrows_.push_back(arrow);
    return row;
}

void Rail::refresh() {
    const auto rows = RailContent::rows(state_);
    for (std::size_t i = 0; i < rows.size(); ++i) rows_[i]->setLook(rows[i].shown, rows[i].emphasised());
    overviewSymbol_->setSymbol("checklist", overviewColour(rows[0].shown));
    for (std::size_t i = 1; i < rows.size(); ++i) {
        dots_[i - 1]->setState(rows[i].state, rows[i].shown, rows[i].next);
        arrows_[i - 1]->setVisible(rows[i].next);
    }
    summary_->setLines(RailContent::status(state_));
}

void Rail::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), Brand::tint); }

} // namespace velotrine
