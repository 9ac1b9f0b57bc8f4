// The app mark, stretched into a square of the given side; hidden while the bundle has no mark.
#pragma once

#include <optional>

#include <QImage>
#include <QWidget>

#include "ui/design/Brand.h"

namespace velotrine {

class MarkLabel : public QWidget {
    Q_OBJECT
public:
    // The bundle's mark unless another (or none) is given.
    explicit MarkLabel(double side, std::optional<QImage> mark = Brand::markImage(), QWidget* parent = nullptr);
    bool hasMark() const { return mark_.has_value(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QImage> mark_;
};

} // namespace velotrine
