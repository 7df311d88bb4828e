#pragma once
// The relay blocks' debug pictures drawn with Qt, on the cleared and framed
// bitmap the debug window shows.
#include <QImage>
#include <QPainter>
#include <functional>

#include "line/RysunekBlokady.h"

namespace nemb {

class PlotnoBlokadyQt : public TPlotnoBlokady {
public:
    explicit PlotnoBlokadyQt(QPainter& p);
    void Pogrubienie(bool b) override;
    void Kolor(Rgb k) override;
    int SzerokoscTekstu(const std::string& t) override;
    void Tekst(int x, int y, const std::string& t) override;
    void Prostokat(int x1, int y1, int x2, int y2) override;
    void Linia(int x1, int y1, int x2, int y2) override;

private:
    QPainter& p_;
};

// A white picture with a black frame, and what `rysuj` draws on it.
QImage ObrazBlokady(const std::function<void(TPlotnoBlokady&)>& rysuj, int szer = 640, int wys = 260);

}  // namespace nemb
