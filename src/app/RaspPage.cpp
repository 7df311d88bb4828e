#include "app/RaspPage.h"

#include <QApplication>
#include <QFont>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

#include "line/RaspEkran.h"
#include "view/qt/Czcionki.h"
#include "view/qt/PlotnoQt.h"

namespace {

nemb::TKolor KolorZPalety(const QColor& c) { return nemb::KolorRGB(c.red(), c.green(), c.blue()); }

constexpr quint32 KeysymPrawyCtrl = 0xffe4;

// The warning's picture: 497 px wide, or wider where the lines need more in
// the fonts this machine draws with, so that no line is cut.
int SzerokoscUwagi() {
    nemb::PlotnoMiarQt miary(1, 1);
    return std::max(497, nemb::SzerokoscUwagiRASP(miary));
}

}  // namespace

// The terminal's picture: what it shows and where the mouse is over it.
class RaspObraz : public QWidget {
public:
    RaspObraz(nemb::TWejscieRASP& wejscie, QWidget* parent) : QWidget(parent), wejscie_(wejscie) {
        setObjectName("Image3");
        setMouseTracking(true);
        // The terminal's keys: the picture takes the keyboard when shown or clicked.
        setFocusPolicy(Qt::StrongFocus);
    }
    QImage obraz;

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        // Black until the terminal first draws its screen.
        if (obraz.isNull()) p.fillRect(e->rect(), Qt::black);
        else p.drawImage(0, 0, obraz);
    }
    void mouseMoveEvent(QMouseEvent* e) override { kursor(e); }
    void mousePressEvent(QMouseEvent* e) override { przyciski(e); }
    void mouseReleaseEvent(QMouseEvent* e) override { przyciski(e); }

private:
    void kursor(QMouseEvent* e) {
        const QPoint p = e->position().toPoint();
        wejscie_.x = p.x();
        wejscie_.y = p.y();
        // A Ctrl pressed while another window had the keyboard (before this
        // one was activated by the click) sends no key here; the mouse
        // tells whether it is held.
        const bool ctrl = e->modifiers() & Qt::ControlModifier;
        if (!ctrl) wejscie_.LewyCtrl = wejscie_.PrawyCtrl = false;
        else if (!wejscie_.LewyCtrl && !wejscie_.PrawyCtrl) wejscie_.LewyCtrl = true;
    }
    void przyciski(QMouseEvent* e) {
        kursor(e);
        wejscie_.Lewy = e->buttons() & Qt::LeftButton;
        wejscie_.Prawy = e->buttons() & Qt::RightButton;
    }
    nemb::TWejscieRASP& wejscie_;
};

RaspUwaga::RaspUwaga(nemb::HostRASP& rasp, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint),
      obraz_(SzerokoscUwagi(), 81, QImage::Format_RGB32),
      image1_(new QLabel(this)),
      dalej_(new QPushButton(QStringLiteral("Dalej"), this)),
      anuluj_(new QPushButton(QStringLiteral("Anuluj"), this)) {
    setObjectName("RASPForm");
    // The frame of "=" is short enough that no window manager elides the
    // word it frames in a title bar this narrow.
    setWindowTitle(QStringLiteral("====== UWAGA ======"));
    // The picture with 8 px around it, the buttons centred below.
    const int w = obraz_.width();
    setFixedSize(w + 16, 129);
    setModal(false);
    obraz_.fill(Qt::white);
    image1_->setObjectName("Image1");
    image1_->setGeometry(8, 8, w, 81);
    image1_->setPixmap(QPixmap::fromImage(obraz_));
    QFont gruba = font();
    gruba.setBold(true);
    const int przesuniecie = (w - 497) / 2;
    dalej_->setObjectName("Button2");
    dalej_->setFont(gruba);
    dalej_->setGeometry(128 + przesuniecie, 96, 121, 25);
    anuluj_->setObjectName("Button1");
    anuluj_->setFont(gruba);
    // Enter in the window never confirms a risky command: the same press
    // would then send it at once.
    dalej_->setAutoDefault(false);
    anuluj_->setDefault(true);
    anuluj_->setGeometry(264 + przesuniecie, 96, 121, 25);
    connect(dalej_, &QPushButton::clicked, this, [this, &rasp] {
        rasp.Dalej();
        close();
    });
    connect(anuluj_, &QPushButton::clicked, this, &QDialog::close);
}

void RaspUwaga::rysujUwage() {
    {
        nemb::PlotnoQt p(obraz_);
        nemb::RysujUwageRASP(p);
    }
    image1_->setPixmap(QPixmap::fromImage(obraz_));
}

RaspPage::RaspPage(const Nazwy& nazwy, nemb::HostRASP& rasp, QWidget* parent)
    : TabPage(nazwy, parent),
      rasp_(rasp),
      obszar_(przewijanyObszar("ScrollBox6", this)),
      image3_(new RaspObraz(rasp.Wejscie, nullptr)),
      memo_(new QPlainTextEdit(image3_)),
      uwaga_(new RaspUwaga(rasp, this)) {
    wypelnij(obszar_);
    // The screen's picture is made when the terminal first draws it.
    image3_->resize(nemb::SzerokoscEkranuRASP, nemb::WysokoscEkranuRASP);
    obszar_->setWidget(image3_);
    memo_->setObjectName("RASPMemo");
    memo_->setReadOnly(true);
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont courier = nemb::Czcionka(QStringLiteral("Courier New"));
    memo_->setFont(courier);
    memo_->setGeometry(11, 508, image3_->width() - 22, image3_->height() - 560);
    rasp_.Okno = this;
    qApp->installEventFilter(this);
}

RaspPage::~RaspPage() {
    qApp->removeEventFilter(this);
    if (rasp_.Okno == this) rasp_.Okno = nullptr;
}

const QImage& RaspPage::obraz() const { return image3_->obraz; }
QWidget* RaspPage::obrazWidget() const { return image3_; }

void RaspPage::Maluj() {
    QImage& obraz = image3_->obraz;
    if (obraz.size() != image3_->size()) obraz = QImage(image3_->size(), QImage::Format_RGB32);
    const QPalette paleta = palette();
    nemb::TKoloryPrzyciskuRASP k;
    k.Lico = KolorZPalety(paleta.color(QPalette::Button));
    k.Jasny = KolorZPalety(paleta.color(QPalette::Light));
    k.Cien = KolorZPalety(paleta.color(QPalette::Mid));
    {
        // Painted off screen in one piece, then shown.
        nemb::PlotnoQt p(obraz);
        nemb::RysujEkranRASP(rasp_.Stan, p, k);
    }
    image3_->update();
}

void RaspPage::PokazUwage() {
    uwaga_->show();
    uwaga_->raise();
    // The keyboard goes with it, so that Escape closes it.
    uwaga_->activateWindow();
    uwaga_->anuluj()->setFocus();
}

void RaspPage::showEvent(QShowEvent* e) {
    TabPage::showEvent(e);
    image3_->setFocus();
}

void RaspPage::RysujUwage() { uwaga_->rysujUwage(); }

void RaspPage::MemoWidoczne(bool widoczne) { memo_->setVisible(widoczne); }

void RaspPage::MemoTekst(const std::vector<std::string>& linie) {
    QString t;
    for (const std::string& l : linie) {
        if (!t.isEmpty()) t += '\n';
        t += QString::fromStdString(l);
    }
    memo_->setPlainText(t);
    memo_->verticalScrollBar()->setValue(memo_->verticalScrollBar()->maximum());
}

void RaspPage::MemoDopisz(const std::string& linia) { memo_->appendPlainText(QString::fromStdString(linia)); }

void RaspPage::ulozObszar() {
    const QSize wnetrze = obszar_->maximumViewportSize();
    const int w = std::max(nemb::SzerokoscEkranuRASP, wnetrze.width());
    const int h = std::max(nemb::WysokoscEkranuRASP, wnetrze.height());
    image3_->resize(w, h);
    memo_->setGeometry(11, 508, w - 22, h - 560);
    rasp_.ZmianaRozmiaru(w, h);
}

bool RaspPage::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool wdol = e->type() == QEvent::KeyPress;
        if (!k->isAutoRepeat()) {
            nemb::TWejscieRASP& w = rasp_.Wejscie;
            switch (k->key()) {
                case Qt::Key_Return:
                case Qt::Key_Enter: w.Enter = wdol; break;
                case Qt::Key_Escape: w.Escape = wdol; break;
                case Qt::Key_Control:
                    // X11 tells the right key by its keysym; elsewhere both count as the left.
                    (k->nativeVirtualKey() == KeysymPrawyCtrl ? w.PrawyCtrl : w.LewyCtrl) = wdol;
                    break;
                default: break;
            }
        }
    } else if (e->type() == QEvent::ApplicationDeactivate) {
        // Keys released in another program never come back here.
        nemb::TWejscieRASP& w = rasp_.Wejscie;
        w.Enter = w.Escape = w.LewyCtrl = w.PrawyCtrl = false;
    }
    return TabPage::eventFilter(o, e);
}
