#pragma once
// Shows one desk's picture and repaints the areas the desk reports changed.
// The desk must outlive the widget.
#include <QWidget>

#include "desk/Pulpit.h"

namespace nemb {

class DeskWidget : public QWidget {
    Q_OBJECT
public:
    explicit DeskWidget(TPulpit& desk, QWidget* parent = nullptr);
    ~DeskWidget() override;

    TPulpit& desk() { return desk_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void pokazZmiany();

    TPulpit& desk_;
    QSize rozmiar_;
};

}  // namespace nemb
