// The frame beside a page's instructions that holds the drawn iPhone: the picture, scaled down,
// hangs from the middle of the frame's top edge.
#pragma once

#include <QSize>
#include <QWidget>

namespace velotrine {

class PhoneIllustration;

class IllustrationFrame : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize frameSize{170, 340};
    // The pictures' scale within the frame.
    static constexpr double scale = 0.82;

    explicit IllustrationFrame(QWidget* parent = nullptr);

    // Takes `picture` as its child at `scale`, beside any it holds; the page shows one at a time.
    void add(PhoneIllustration* picture);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    void place();
};

} // namespace velotrine
