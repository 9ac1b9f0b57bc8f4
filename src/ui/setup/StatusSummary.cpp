#include "ui/setup/StatusSummary.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/design/Brand.h"
#include "ui/design/ContinuousShape.h"
#include "ui/components/TextLabel.h"

namespace velotrine {

class StatusSummary::Dot final : public QWidget {
public:
    Dot() { setFixedSize(static_cast<int>(dotSide), static_cast<int>(dotSide)); }
    void setGood(bool good) {
        if (good == good_) return;
        good_ = good;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(good_ ? Brand::green : Brand::faded(Brand::faint, faintDotOpacity));
        painter.drawEllipse(QRectF(0, 0, dotSide, dotSide));
    }

private:
    bool good_ = false;
};

// As tall as its lines need at the rail's width: a line that wraps makes the box taller.
StatusSummary::StatusSummary(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(lineSpacing);
}

void StatusSummary::addLine() {
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(dotSpacing);
    auto* dot = new Dot();
    auto* text = new TextLabel(QString(), {Brand::sans(textSize, QFont::Medium), Brand::muted});
    layout->addWidget(dot, 0, Qt::AlignVCenter);
    layout->addWidget(text, 1, Qt::AlignVCenter);
    static_cast<QVBoxLayout*>(this->layout())->addWidget(row);
    lines_.push_back({row, dot, text});
}

void StatusSummary::setLines(const std::vector<RailContent::StatusLine>& lines) {
    while (lines_.size() < lines.size()) addLine();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const bool used = i < lines.size();
        lines_[i].row->setVisible(used);
        if (!used) continue;
        lines_[i].dot->setGood(lines[i].good);
        if (lines_[i].text->text() != QString::fromStdString(lines[i].text)) lines_[i].text->setText(QString::fromStdString(lines[i].text));
    }
}

void StatusSummary::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(ContinuousShape::rect(QRectF(rect()), cornerRadius), Brand::faded(Brand::white, backgroundOpacity));
}

} // namespace velotrine
