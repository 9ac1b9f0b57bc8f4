// A button whose face is a row of widgets: as large as the row needs, taller where its texts wrap,
// and clickable over its whole rectangle.
#pragma once

#include <QAbstractButton>
#include <QHBoxLayout>

namespace velotrine {

class RowButton : public QAbstractButton {
    Q_OBJECT
public:
    QSize sizeHint() const override { return row_->sizeHint(); }
    QSize minimumSizeHint() const override { return row_->minimumSize(); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return row_->totalHeightForWidth(width); }

protected:
    // `horizontal`: how the button takes the width it is offered.
    explicit RowButton(QSizePolicy::Policy horizontal, QWidget* parent = nullptr);

    QHBoxLayout* row() const { return row_; }

private:
    QHBoxLayout* row_;
};

} // namespace velotrine
