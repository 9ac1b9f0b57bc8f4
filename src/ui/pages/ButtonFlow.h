// A row of buttons, `spacing` apart, that goes on onto a further line where the width runs out,
// so that no button is cut off by a narrow column.
#pragma once

#include <QList>
#include <QRect>
#include <QWidget>

namespace velotrine {

class ButtonFlow final : public QWidget {
    Q_OBJECT
public:
    explicit ButtonFlow(int spacing, QWidget* parent = nullptr);

    // Takes `button` as its child, after those it holds.
    void add(QWidget* button);
    // Shows or hides one of its buttons, and lays the row out again.
    void setShown(QWidget* button, bool shown);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Where each shown button goes at `width`, each line's buttons centred on the line.
    QList<QPair<QWidget*, QRect>> places(int width) const;
    QList<QWidget*> shown() const;
    void place();

    int spacing_;
    QList<QWidget*> buttons_;
};

} // namespace velotrine
