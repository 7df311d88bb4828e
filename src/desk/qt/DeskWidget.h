#pragma once
// Shows one desk's picture, repaints the areas the desk reports changed, and
// hands the mouse to the desk as plain input events. The desk must outlive
// the widget. The widget binds none of the desk's events: its owner passes
// the desk's OnPaint on to pokazZmiany.
#include <QCursor>
#include <QWidget>

#include <optional>

#include "desk/Pulpit.h"

namespace nemb {

class DeskWidget : public QWidget {
    Q_OBJECT
public:
    explicit DeskWidget(TPulpit& desk, QWidget* parent = nullptr);
    ~DeskWidget() override;

    TPulpit& desk() { return desk_; }
    QSize sizeHint() const override;
    // The desk's picture changed: repaints the areas it reports.
    void pokazZmiany();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void ustawKursor();
    TKlawisze klawisze(Qt::KeyboardModifiers m) const;

    TPulpit& desk_;
    QSize rozmiar_;
    TKursor kursor_ = TKursor::crDefault;
    std::optional<QCursor> push_, pull_;  // the hand cursors, made on first use
};

}  // namespace nemb
