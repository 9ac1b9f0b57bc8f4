#include "ui/illustrations/IOSGroup.h"

#include "ui/design/Brand.h"
#include "ui/design/ContinuousShape.h"
#include "ui/illustrations/IllustrationColours.h"
#include "ui/illustrations/IllustrationText.h"

namespace velotrine {

namespace {

constexpr double spacing = 3;
constexpr double headerSize = 7.5;
constexpr double headerIndent = 9;
constexpr double cornerRadius = 9;

QFont headerFont() { return Brand::system(headerSize, QFont::Medium); }

double headerHeight(const std::optional<QString>& header) {
    return header ? IllustrationText::size(header->toUpper(), headerFont()).height() + spacing : 0;
}

} // namespace

double IOSGroup::height(double width) const {
    double total = headerHeight(header);
    for (const IOSRow& row : rows) total += row.height(width);
    return total;
}

void IOSGroup::draw(QPainter& painter, const QRectF& box) const {
    double y = box.top();
    if (header) {
        QString text = header->toUpper();
        QSizeF size = IllustrationText::size(text, headerFont());
        IllustrationText::draw(painter, QRectF(box.left() + headerIndent, y, box.width() - headerIndent, size.height()), text,
                               headerFont(), IllustrationColours::systemGrey);
        y += headerHeight(header);
    }
    QRectF card(box.left(), y, box.width(), box.bottom() - y);
    painter.save();
    painter.setClipPath(ContinuousShape::rect(card, cornerRadius), Qt::IntersectClip);
    painter.fillRect(card, IllustrationColours::white);
    for (const IOSRow& row : rows) {
        double height = row.height(box.width());
        row.draw(painter, QRectF(box.left(), y, box.width(), height));
        y += height;
    }
    painter.restore();
}

} // namespace velotrine
