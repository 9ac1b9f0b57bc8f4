#include "ui/illustrations/NavTitle.h"

#include <algorithm>

#include "ui/design/Brand.h"
#include "ui/illustrations/IllustrationColours.h"
#include "ui/illustrations/IllustrationText.h"

namespace velotrine {

namespace {

constexpr double spacing = 4;
constexpr double backSpacing = 2;
constexpr double chevronSize = 9;
constexpr double backSize = 10;
constexpr double titleSize = 17;

QFont backFont() { return Brand::system(backSize); }
QFont titleFont() { return Brand::system(titleSize, QFont::Bold); }

double backHeight(const QString& back) {
    return std::max(IllustrationText::symbolSize(chevronSize).height(), IllustrationText::size(back, backFont()).height());
}

} // namespace

double NavTitle::height() const { return backHeight(back) + spacing + IllustrationText::size(title, titleFont()).height(); }

void NavTitle::draw(QPainter& painter, const QRectF& box) const {
    double line = backHeight(back);
    QSizeF chevron = IllustrationText::symbolSize(chevronSize);
    IllustrationText::symbol(painter, QRectF(box.left(), box.top() + (line - chevron.height()) / 2, chevron.width(), chevron.height()),
                             "chevron.left", chevronSize, IllustrationColours::systemBlue);
    double textLeft = box.left() + chevron.width() + backSpacing;
    IllustrationText::draw(painter, QRectF(textLeft, box.top(), box.right() - textLeft, line), back, backFont(),
                           IllustrationColours::systemBlue);
    double titleTop = box.top() + line + spacing;
    IllustrationText::draw(painter, QRectF(box.left(), titleTop, box.width(), box.bottom() - titleTop), title, titleFont(),
                           IllustrationColours::black, Qt::AlignLeft | Qt::AlignTop);
}

} // namespace velotrine
