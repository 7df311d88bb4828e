#pragma once
// The live terrain view: draws the engine's field into an off-screen image
// at the view's centre and scale and shows it. Odswiez is called on every
// tick; repaints are coalesced so that no more frames are drawn than the
// screen can show.
#include <QElapsedTimer>
#include <QImage>
#include <QWidget>

namespace nemb {

class TSRK;

class WidokTerenu : public QWidget {
    Q_OBJECT
public:
    // The view's centre and scale when the program starts.
    static constexpr float PoczatkowyX = -37.5f;
    static constexpr float PoczatkowyY = -24.8f;
    static constexpr float PoczatkowaSkala = 5.0f;

    WidokTerenu(const TSRK& srk, QWidget* parent = nullptr);

    float cx = PoczatkowyX;
    float cy = PoczatkowyY;
    float skala = PoczatkowaSkala;

    // The field changed: a repaint is asked for unless one is already
    // pending or the last frame is younger than the screen's refresh period.
    void Odswiez();
    // Frames drawn so far.
    int Klatki() const { return klatki_; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    const TSRK& srk_;
    QImage obraz_;
    QElapsedTimer odOstatniej_;
    int klatki_ = 0;
};

}  // namespace nemb
