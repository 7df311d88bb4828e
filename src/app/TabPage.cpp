/*
 * Builds the bottom row of a tab page and places it, with the main area, by fixed pixels. No
 * layout manager is involved: a resize runs ulozStrone(), which measures from obszar(), stretches
 * the registered filling widgets, moves the row and then calls ulozObszar() for the derived page.
 * A widget registered later gets its place only at the next such run.
 */
#include "app/TabPage.h"

#include <QFont>
#include <QFontMetrics>
#include <algorithm>
#include <string>

#include "desk/qt/DeskWidget.h"
#include "shell/SpeedControl.h"

namespace {

// The speed label has 30 px between the track bar and "Stop": its font
// shrinks until the widest of the speeds' labels fits there with a gap.
QFont CzcionkaPredkosci(QFont f, int szerokosc) {
    auto najszerszy = [](const QFont& f) {
        const QFontMetrics m(f);
        int w = 0;
        for (int p = 0; p <= nemb::TPredkosc::Najwieksza; ++p) {
            const std::string t = nemb::TPredkosc::TekstPredkosci(nemb::TPredkosc::PredkoscPozycji(p));
            w = std::max(w, m.horizontalAdvance(QString::fromStdString(t)));
        }
        return w;
    };
    // pixelSize() is -1 for a font set in points, so the branch shrinks the font in the unit it
    // uses. The floors of 7 px and 5 pt end the loop even if the text is still too wide.
    while (najszerszy(f) > szerokosc) {
        if (f.pixelSize() > 0) {
            if (f.pixelSize() <= 7) break;
            f.setPixelSize(f.pixelSize() - 1);
        } else {
            if (f.pointSizeF() <= 5.0) break;
            f.setPointSizeF(f.pointSizeF() - 0.5);
        }
    }
    return f;
}

}  // namespace

TabPage::TabPage(const Nazwy& nazwy, QWidget* parent)
    : QWidget(parent),
      dzien_(new QLabel(QStringLiteral("Pn"), this)),
      zegar_(new QLabel(QStringLiteral("00:00:00"), this)),
      suwak_(new QSlider(Qt::Horizontal, this)),
      predkosc_(new QLabel(QStringLiteral("1x"), this)),
      stop_(new QPushButton(QStringLiteral("Stop"), this)),
      jedenX_(new QPushButton(QStringLiteral("1x"), this)) {
    dzien_->setObjectName(nazwy.dzien);
    zegar_->setObjectName(nazwy.zegar);
    suwak_->setObjectName(nazwy.suwak);
    predkosc_->setObjectName(nazwy.predkosc);
    stop_->setObjectName(nazwy.stop);
    jedenX_->setObjectName(nazwy.jedenX);

    QFont duza = dzien_->font();
    duza.setPixelSize(18);
    duza.setBold(true);
    dzien_->setFont(duza);
    zegar_->setFont(duza);
    dzien_->resize(38, 24);
    zegar_->resize(94, 24);

    suwak_->setRange(0, 9);
    suwak_->setPageStep(1);
    suwak_->setTickPosition(QSlider::TicksBelow);
    suwak_->setTickInterval(1);
    suwak_->setValue(2);
    suwak_->resize(84, 28);
    // Without focus the bar does not take the arrow keys from the widget that has them.
    suwak_->setFocusPolicy(Qt::NoFocus);
    predkosc_->setFont(CzcionkaPredkosci(predkosc_->font(), SzerokoscPredkosci - 2));
    predkosc_->resize(SzerokoscPredkosci, 16);
    stop_->resize(46, 25);
    jedenX_->resize(46, 25);
}

void TabPage::resizeEvent(QResizeEvent*) { ulozStrone(); }

void TabPage::ulozStrone() {
    // Everything in the row hangs on this edge: on a page 600 px high b is 560, and the clock's
    // top lies at 567.
    const int b = obszar();
    dzien_->move(8, b + 7);
    zegar_->move(48, b + 7);
    suwak_->move(144, b + 7);
    predkosc_->move(230, b + 15);
    stop_->move(260, b + 7);
    jedenX_->move(308, b + 7);
    for (QWidget* w : wypelniajace_) w->setGeometry(0, 0, width(), b);
    for (const auto& r : wiersz_) r.w->move(r.lewo, b + r.odGory);
    // Runs last, so the derived page's rules can build on the places set above or override them.
    ulozObszar();
}

QScrollArea* TabPage::przewijanyObszar(const char* nazwa, QWidget* rodzic) {
    auto* s = new QScrollArea(rodzic);
    s->setObjectName(nazwa);
    s->setWidgetResizable(false);
    return s;
}

nemb::DeskWidget* TabPage::widokPulpitu(nemb::TPulpit& pulpit, QWidget* rodzic) {
    if (pulpit.Tlo().empty()) return nullptr;
    return new nemb::DeskWidget(pulpit, rodzic);
}
