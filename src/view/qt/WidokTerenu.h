#pragma once
// The live terrain view: draws the engine's field into an off-screen image
// at the view's centre and scale and shows it, with a frame and a cross at
// the centre. Odswiez is called on every tick; repaints are coalesced so
// that no more frames are drawn than the screen can show. The mouse moves
// the view as desktops do: a left drag pans, the wheel zooms about the
// pointer, a right drag zooms too; clicks and the menu key are reported to
// the owner, which decides what they open.
#include <cstdint>

#include <QElapsedTimer>
#include <QImage>
#include <QWidget>

#include "view/NawigacjaWidoku.h"

namespace nemb {

class TSRK;

class WidokTerenu : public QWidget {
    Q_OBJECT
public:
    static constexpr float PoczatkowyX = TNawigacja::PoczatkowyX;
    static constexpr float PoczatkowyY = TNawigacja::PoczatkowyY;
    static constexpr float PoczatkowaSkala = TNawigacja::PoczatkowaSkala;

    // `nawigacja` is where the view looks; it must outlive the widget.
    WidokTerenu(const TSRK& srk, TNawigacja& nawigacja, QWidget* parent = nullptr);

    TNawigacja& nawigacja() { return nawigacja_; }
    // The world point under a pixel of the view.
    void doSwiata(QPoint p, float& x, float& y) const;

    // The field changed: a repaint is asked for unless one is already
    // pending or the last frame is younger than the screen's refresh period.
    void Odswiez();
    // Frames drawn so far.
    std::int64_t Klatki() const { return klatki_; }
    // The step rate shown in debug mode.
    void ustawFps(int fps) { fps_ = fps; }

signals:
    // A mouse button went down over the view at `p`.
    void wcisnieto(Qt::MouseButton przycisk, QPoint p);
    // A mouse button came up at `p`.
    void puszczono(Qt::MouseButton przycisk, QPoint p);
    // The keyboard's menu key, with the point the menu is about.
    void menuKlawisza(QPoint p);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void RysujRamke(class Plotno& p) const;

    const TSRK& srk_;
    TNawigacja& nawigacja_;
    QImage obraz_;
    QElapsedTimer odOstatniej_;
    std::int64_t klatki_ = 0;  // frames drawn; 64 bits, as a program may run for months
    int fps_ = 0;
};

}  // namespace nemb
