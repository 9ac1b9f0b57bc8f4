// The last picture of the phone's screen beside the quick test: fitted into a tall frame, with
// rounded corners, a thin outline and a soft shadow under it, which takes no room and is not cut
// by the page.
#pragma once

#include <QImage>
#include <QSizeF>
#include <QWidget>

#include "platform/image/Image.h"
#include "ui/components/Overhang.h"
#include "ui/design/SoftShadow.h"

namespace velotrine {

class PhonePicture : public QWidget {
    Q_OBJECT
public:
    static constexpr double maxWidth = 170;
    static constexpr double maxHeight = 360;
    static constexpr double cornerRadius = 18;
    static constexpr double shadowOpacity = 0.1;
    static constexpr double shadowBlur = 12;
    static constexpr double shadowDrop = 6;

    explicit PhonePicture(QWidget* parent = nullptr);

    // Shows this picture (the same one is not copied again); nothing shown for an empty one.
    void setImage(const SharedImage& image);
    // A picture of `pixels` fitted into the frame with its sides in proportion.
    static QSizeF fitted(QSizeF pixels);

    const QImage& shown() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintPicture(QPainter& painter) const;

    SharedImage image_;
    QImage picture_;
    SoftShadow shadow_;
    Overhang overhang_;
};

} // namespace velotrine
