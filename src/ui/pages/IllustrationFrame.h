// The frame beside a page's instructions that holds the drawn iPhone: the picture, scaled down,
// hangs from the middle of the frame's top edge.
#pragma once

#include <QSize>
#include <QWidget>

namespace velotrine {

class IllustrationFrame : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize frameSize{170, 340};
    // The pictures' scale within the frame.
    static constexpr double scale = 0.82;

    explicit IllustrationFrame(QWidget* parent = nullptr);

    // Takes `picture` (already at `scale`) as its child, beside any it holds; only the visible
    // ones show.
    void add(QWidget* picture);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    void place();
};

} // namespace velotrine
