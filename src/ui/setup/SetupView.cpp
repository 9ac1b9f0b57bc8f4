// A page is made when it comes into view and dropped when another takes its place, so its own
// view state starts afresh each time; everything else is built once and follows the state.
#include "ui/setup/SetupView.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/setup/BottomBar.h"
#include "ui/design/Brand.h"
#include "ui/components/Overhang.h"
#include "ui/setup/Rail.h"
#include "ui/setup/Scroller.h"
#include "ui/setup/SetupPages.h"

namespace velotrine {

namespace {

// The page with its margins, against the top and the leading edge. Shadows and the cable of the
// pictures draw into the margins; only the window's own edges cut them.
QWidget* withMargins(QWidget* page) {
    auto* area = new QWidget();
    Overhang::markArea(*area);
    auto* column = new QVBoxLayout(area);
    column->setContentsMargins(SetupView::pageMargins);
    column->setSpacing(0);
    column->addWidget(page);
    column->addStretch(1);
    return area;
}

void closeActiveWindow() {
    if (QWidget* window = QApplication::activeWindow()) window->close();
}

// Light whatever the desktop's scheme, with the brand's accent.
QPalette lightPalette() {
    QPalette palette(Brand::white);
    palette.setColor(QPalette::Window, Brand::white);
    palette.setColor(QPalette::Base, Brand::white);
    palette.setColor(QPalette::WindowText, Brand::ink);
    palette.setColor(QPalette::Text, Brand::ink);
    palette.setColor(QPalette::ButtonText, Brand::ink);
    palette.setColor(QPalette::Highlight, Brand::ultramarine);
    palette.setColor(QPalette::HighlightedText, Brand::white);
    return palette;
}

} // namespace

SetupView::SetupView(AppState& state, QWidget* parent) : QWidget(parent), state_(state), rail_(new Rail(state)) {
    setPalette(lightPalette());
    setFixedWidth(contentSize.width());
    if (state_.demo()) setFixedHeight(contentSize.height());
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(rail_);
    auto* divider = new QWidget();
    divider->setFixedWidth(static_cast<int>(Brand::lineWidth));
    divider->setAutoFillBackground(true);
    divider->setPalette(QPalette(Brand::line, Brand::line));
    row->addWidget(divider);
    row->addWidget(column(), 1);
    connection_ = state_.changed.connect([this] { refresh(); });
    refresh();
}

SetupView::~SetupView() { state_.changed.disconnect(connection_); }

QWidget* SetupView::column() {
    auto* column = new QWidget();
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    scroller_ = new Scroller(!state_.demo() && !AppState::snapshotting());
    // Made inside the column: shown without a parent, the bar would open as a window of its own.
    bottomBar_ = new BottomBar(state_, closeActiveWindow, column);
    layout->addWidget(scroller_, 1);
    layout->addWidget(bottomBar_);
    return column;
}

void SetupView::refresh() {
    rail_->refresh();
    const int page = SetupPages::pageFor(state_.step());
    if (page != page_) {
        page_ = page;
        scroller_->setContent(withMargins(SetupPages::make(page, state_)));
    }
    bottomBar_->refresh();
}

void SetupView::paintEvent(QPaintEvent*) { QPainter(this).fillRect(rect(), Brand::white); }

} // namespace velotrine
