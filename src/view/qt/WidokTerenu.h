#pragma once
// The live terrain view: draws the engine's field at the view's centre and
// scale, with a frame and a cross at the centre. Odswiez is called on every
// tick; a repaint is asked for only when the frame would differ from the
// one shown, and no more often than the screen can show. Outside debug mode
// a digest of the drawn state tells first, without drawing, whether
// anything the frame shows has changed. The mouse moves the view as
// desktops do: a left drag pans, the wheel zooms about the pointer, a
// right drag zooms too; clicks and the menu key are reported to the owner,
// which decides what they open.
#include <cstdint>
#include <optional>

#include <QElapsedTimer>
#include <QImage>
#include <QWidget>

#include "view/NawigacjaWidoku.h"
#include "view/qt/PlotnoQt.h"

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

    // The field may have changed: unless the last frame or look is younger
    // than the screen's refresh period, or (outside debug mode) nothing the
    // frame shows has changed since it was drawn, the frame is drawn through
    // a digest without painting, and a repaint is asked for when its digest
    // differs from the shown frame's (or nothing is shown yet). While the
    // last frame painted differed from the one before, the repaint is asked
    // for without a look.
    void Odswiez();
    // Frames drawn so far.
    std::int64_t Klatki() const { return klatki_; }
    // Looks taken through the digest so far.
    std::int64_t Sprawdzenia() const { return sprawdzenia_; }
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
    // The whole frame: the field, then the frame and the cross.
    void Rysuj(Plotno& p) const;
    // The digest of the state a frame outside debug mode is drawn from,
    // with the centre, scale and size; nothing in debug mode.
    std::optional<std::uint64_t> StanRamki() const;
    void RysujRamke(Plotno& p) const;

    const TSRK& srk_;
    TNawigacja& nawigacja_;
    QImage obraz_;          // the frame at the widget's size, on a screen that scales
    QSize rozmiarKlatki_;  // the size of the last frame painted; none yet
    QElapsedTimer odOstatniej_;  // since the last frame, look or digest
    qint64 okresEkranu_ = 0;     // ms between the screen's frames, as last read
    std::int64_t klatki_ = 0;  // frames drawn; 64 bits, as a program may run for months
    std::int64_t sprawdzenia_ = 0;
    std::uint64_t odcisk_ = 0;  // the digest of the last frame painted
    bool zmieniona_ = false;    // that frame differs from the one before it
    // The state that frame, or a look that found it still right, was drawn from.
    std::optional<std::uint64_t> stanPokazany_;
    PlotnoMiarQt miary_{0, 0};
    int fps_ = 0;
};

}  // namespace nemb
