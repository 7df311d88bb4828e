/*
 * Paints on a QPainter and measures texts for two surfaces. The caller sets pen, brush and font as
 * plain values; before outlines, shapes and texts are drawn, the Ustaw methods pass on only what
 * changed, so their remembered copies must match what the painter holds. PlotnoMiarQt builds its
 * fonts with the same CzcionkaQt, so its widths agree with the painted ones, and it caches them
 * per font.
 */
#include "view/qt/PlotnoQt.h"

#include <QPolygon>
#include <cstdlib>

#include "engine/Elements.h"
#include "view/qt/Czcionki.h"

namespace nemb {

// Red sits in the lowest byte: 0x0000FF is red and 0xFF0000 is blue.
QColor KolorQt(TKolor k) { return QColor(k & 0xFF, (k >> 8) & 0xFF, (k >> 16) & 0xFF); }

PlotnoQt::PlotnoQt(QPaintDevice& cel) : p_(&cel), szer_(cel.width()), wys_(cel.height()) {
    p_.setRenderHint(QPainter::Antialiasing, false);
    p_.setRenderHint(QPainter::TextAntialiasing, false);
}

void PlotnoQt::UstawPioro() {
    // The remembered pen starts empty, so the first call always reaches the painter.
    if (pioroQt_ == pioro) return;
    pioroQt_ = pioro;
    if (!pioro.widoczne) {
        p_.setPen(Qt::NoPen);
        return;
    }
    QPen pen(KolorQt(pioro.kolor));
    // Width 1 is Qt's cosmetic 0: exactly one pixel whatever the transform.
    pen.setWidth(pioro.szerokosc <= 1 ? 0 : pioro.szerokosc);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    if (pioro.kropki) pen.setStyle(Qt::DotLine);
    p_.setPen(pen);
}

void PlotnoQt::UstawPedzel() {
    if (pedzelQt_ == pedzel) return;
    pedzelQt_ = pedzel;
    p_.setBrush(pedzel.widoczny ? QBrush(KolorQt(pedzel.kolor)) : QBrush(Qt::NoBrush));
}

// The pixel size is rounded to the nearest whole, 36 being half the divisor: size 8 gives (768 +
// 36) / 72 = 11. At least 1 is kept, as Qt refuses a pixel size of zero or less.
QFont CzcionkaQt(const TCzcionka& c) {
    QFont f = Czcionka(QString::fromStdString(c.nazwa));
    // Points at 96 pixels an inch, so that a picture does not depend on the screen.
    f.setPixelSize(std::max(1, (c.rozmiar * 96 + 36) / 72));
    f.setBold(c.styl & StylPogrubiony);
    f.setItalic(c.styl & StylKursywa);
    f.setUnderline(c.styl & StylPodkreslony);
    f.setStrikeOut(c.styl & StylPrzekreslony);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

void PlotnoQt::UstawCzcionke() {
    if (czcionkaQt_ == czcionka) return;
    czcionkaQt_ = czcionka;
    font_ = CzcionkaQt(czcionka);
    p_.setFont(font_);
    // The metrics must be rebuilt together with the font, or texts would be measured with the
    // previous one.
    miary_.emplace(font_);
}

void PlotnoQt::WypelnijProstokat(int x1, int y1, int x2, int y2) {
    if (x2 <= x1 || y2 <= y1) return;
    // Takes the brush's colour directly, even when the brush is hidden, and leaves the painter's
    // own pen and brush alone.
    p_.fillRect(x1, y1, x2 - x1, y2 - y1, KolorQt(pedzel.kolor));
}

void PlotnoQt::Linia(int x1, int y1, int x2, int y2) {
    UstawPioro();
    if (!pioro.widoczne) return;
    if (pioro.szerokosc <= 1) {
        // The end point stays unpainted: the line stops one step short of it
        // along its longer axis.
        const int dx = x2 - x1, dy = y2 - y1;
        // From (0, 0) to (10, 4), n is 10 and m is 9, so the last painted pixel is (9, 4), as 3.6
        // rounds to 4.
        const int n = std::max(std::abs(dx), std::abs(dy));
        if (n == 0) return;
        const int m = n - 1;
        const int xk = x1 + static_cast<int>(std::lround(static_cast<double>(dx) * m / n));
        const int yk = y1 + static_cast<int>(std::lround(static_cast<double>(dy) * m / n));
        if (m == 0)
            p_.drawPoint(x1, y1);
        else
            p_.drawLine(x1, y1, xk, yk);
        return;
    }
    p_.drawLine(x1, y1, x2, y2);
}

void PlotnoQt::Lamana(const std::vector<TPiksel>& p) {
    // With a thin pen each segment leaves out its end point and the next one paints it as its
    // start, so only the last point of an open line stays unpainted.
    for (std::size_t i = 1; i < p.size(); ++i) Linia(p[i - 1].x, p[i - 1].y, p[i].x, p[i].y);
}

void PlotnoQt::Wielokat(const std::vector<TPiksel>& p) {
    if (p.empty()) return;
    UstawPioro();
    UstawPedzel();
    QPolygon w(static_cast<int>(p.size()));
    for (std::size_t i = 0; i < p.size(); ++i) w.setPoint(static_cast<int>(i), p[i].x, p[i].y);
    p_.drawPolygon(w);
}

void PlotnoQt::Elipsa(int x1, int y1, int x2, int y2) {
    UstawPioro();
    UstawPedzel();
    if (x2 <= x1 || y2 <= y1) return;
    if (pioro.widoczne && pioro.szerokosc <= 1)
        p_.drawEllipse(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
    else
        p_.drawEllipse(QRectF(x1, y1, x2 - x1, y2 - y1));
}

void PlotnoQt::Prostokat(int x1, int y1, int x2, int y2) {
    UstawPioro();
    UstawPedzel();
    if (x2 <= x1 || y2 <= y1) return;
    // A thin outline needs the size less one: a box from 0 to 10 is drawn with width 9 and covers
    // pixels 0 to 9. Without an outline the full size fills those same pixels.
    if (pioro.widoczne && pioro.szerokosc <= 1)
        p_.drawRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1);
    else
        p_.drawRect(QRectF(x1, y1, x2 - x1, y2 - y1));
}

int PlotnoQt::SzerokoscTekstu(const std::string& s) {
    UstawCzcionke();
    return miary_->horizontalAdvance(QString::fromStdString(s));
}

int PlotnoQt::WysokoscTekstu(const std::string&) {
    UstawCzcionke();
    return miary_->height();
}

void PlotnoQt::Tekst(int x, int y, const std::string& s) {
    UstawCzcionke();
    const QString t = QString::fromStdString(s);
    const int w = miary_->horizontalAdvance(t), h = miary_->height();
    if (pedzel.widoczny) p_.fillRect(x, y, w, h, KolorQt(pedzel.kolor));
    p_.setPen(KolorQt(czcionka.kolor));
    // The painter's pen now has the text's colour, so the remembered one is dropped; otherwise the
    // next outline with an unchanged pen would be drawn in that colour.
    pioroQt_.reset();
    // Qt places text by its baseline, while y is the top of the text, hence the ascent.
    p_.drawText(x, y + miary_->ascent(), t);
}

int PlotnoMiarQt::SzerokoscTekstu(const std::string& s) {
    TMiaryCzcionki& m = UstawCzcionke();
    auto [miejsce, nowe] = m.szerokosci.try_emplace(s, 0);
    if (nowe) {
        // Labels change with the trains' numbers and speeds: the cache
        // starts afresh rather than grow without end.
        if (m.szerokosci.size() > 4096) {
            // Clearing also removes the entry just added and invalidates its iterator, so the text
            // must be inserted again before its width is stored.
            m.szerokosci.clear();
            miejsce = m.szerokosci.try_emplace(s, 0).first;
        }
        miejsce->second = m.miary.horizontalAdvance(QString::fromStdString(s));
    }
    return miejsce->second;
}

int PlotnoMiarQt::WysokoscTekstu(const std::string&) { return UstawCzcionke().miary.height(); }

PlotnoMiarQt::TMiaryCzcionki& PlotnoMiarQt::UstawCzcionke() {
    if (biezace_ && biezace_->czcionka == czcionka) return *biezace_;
    for (TMiaryCzcionki& m : czcionki_)
        if (m.czcionka == czcionka) return *(biezace_ = &m);
    // Clearing leaves biezace_ dangling until the next line sets it, and ends the life of
    // references returned by earlier calls.
    if (czcionki_.size() >= 16) czcionki_.clear();
    biezace_ = &czcionki_.emplace_back(TMiaryCzcionki{czcionka, QFontMetrics(CzcionkaQt(czcionka)), {}});
    return *biezace_;
}

}  // namespace nemb
