/*
 * Builds the debug window by hand and ties its widgets to the station. The buttons go through the
 * debug object d_, while the two switches write straight into the log and the engine. In the other
 * direction the station calls back: its debug phase redraws the module picture while the window is
 * shown, and a new log line is appended if it passes the filter. A changed filter rebuilds the
 * whole memo instead. Positions are set once when the groups are built; rozmiesc() later changes
 * only sizes.
 */
#include "app/DebugWindow.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include "app/DebugWindowObraz.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Gives the widget to its Qt parent, which then owns and deletes it. The coordinates are relative
// to that parent, and the concrete type is returned so that the call can stand inside an
// assignment.
template <class W>
W* Umiesc(QWidget* rodzic, int x, int y, int w, int h, W* k) {
    k->setParent(rodzic);
    k->setGeometry(x, y, w, h);
    return k;
}

QLabel* Etykieta(QWidget* rodzic, const char* tekst, int x, int y, int w) {
    return Umiesc(rodzic, x, y, w, 21, new QLabel(QString::fromUtf8(tekst)));
}

// The window's size as designed, and the smallest it may be.
constexpr int Szerokosc = 663, Wysokosc = 471;
constexpr int MinSzerokosc = 548, MinWysokosc = 447;
// The top groups' height and the module group's top.
constexpr int WysokoscGory = 140;
// The top groups start at 4 and are 140 high, so 148 leaves a gap of 4 below them. The 152 taken
// off the window's height elsewhere is this 148 and 4 more at the bottom.
constexpr int GoraModulow = 148;

}  // namespace

DebugWindow::DebugWindow(nemb::Station& stacja, nemb::UserInterface& ui, QWidget* parent)
    : QDialog(parent),
      st_(stacja),
      ui_(ui),
      d_(stacja.SRK1, stacja.Sepe.Rejestr, stacja.ParametryPociagow, stacja.Dziennik, stacja.Uruchomiony),
      modulyStacji_(nemb::ModulyDebugowania(stacja)) {
    setWindowTitle(QStringLiteral("Debugowanie"));
    // As the main window's dialog it stays above that window and no higher:
    // kept above every window, it would hide the program's own dialogs.
    setModal(false);
    setMinimumSize(MinSzerokosc, MinWysokosc);
    // The three groups must exist before rozmiesc(), which uses their pointers unchecked. It is
    // called directly as well because Qt puts off the resize event of a window that is still
    // hidden.
    utworzSklady();
    utworzLogowanie();
    utworzModuly();
    resize(Szerokosc, Wysokosc);
    rozmiesc();

    st_.OnDebug = [this](bool odbuduj) {
        if (odbuduj) {
            // Start-up or a load: the log and both switches as they now are.
            loguj_->setChecked(st_.Dziennik.Logowanie);
            debug_->setChecked(st_.SRK1.Debugmode);
            odbudujLog();
        }
        // A hidden window costs no drawing; the switches and the log above are brought up to date
        // even then.
        if (isVisible()) rysujObraz();
    };
    // The line is tested against the filter as it stands now. Lines turned away here are not lost:
    // they come from the log again when odbudujLog() runs with another filter.
    st_.Dziennik.OnNowaLinia = [this](const std::string& l) {
        if (nemb::Log::PasujeDoFiltra(l, filtr_->text().toStdString())) log_->appendPlainText(Q(l));
    };
}

void DebugWindow::utworzSklady() {
    sklady_ = Umiesc(this, 8, 4, 192, WysokoscGory, new QGroupBox(QStringLiteral("Składy")));
    const nemb::TPolaSkladu domyslne;
    QWidget* g = sklady_;
    Etykieta(g, "nazwa:", 6, 18, 46);
    nazwa_ = Umiesc(g, 52, 18, 54, 21, new QLineEdit(Q(domyslne.Nazwa)));
    manewr_ = Umiesc(g, 110, 18, 80, 21, new QCheckBox(QStringLiteral("manewr")));
    Etykieta(g, "skład:", 6, 42, 46);
    sklad_ = Umiesc(g, 52, 42, 134, 21, new QLineEdit(Q(domyslne.Sklad)));
    Etykieta(g, "tn:", 6, 66, 20);
    tor_ = Umiesc(g, 26, 66, 36, 21, new QLineEdit(Q(domyslne.Tor)));
    Etykieta(g, "d:", 66, 66, 14);
    odl_ = Umiesc(g, 80, 66, 48, 21, new QLineEdit(Q(domyslne.Odleglosc)));
    odwr_ = Umiesc(g, 130, 66, 60, 21, new QCheckBox(QStringLiteral("odwr.")));
    const char* przyciski[] = {"Ustaw", "Usuń", "Wkolej", "Potw."};
    for (int i = 0; i < 4; ++i) {
        // Two columns, two rows: the button with i = 3 stands at x = 8 + 1 * 90 = 98 and y = 92 +
        // 1 * 24 = 116. The order of the captions must match the branches on i below.
        auto* b = Umiesc(g, 8 + (i % 2) * 90, 92 + (i / 2) * 24, 86, 22, new QPushButton(QString::fromUtf8(przyciski[i])));
        connect(b, &QPushButton::clicked, this, [this, i] {
            wykonaj([this, i] {
                const std::string n = nazwa_->text().toStdString();
                if (i == 0) d_.Ustaw(pola());
                else if (i == 1) d_.Usun(n);
                else if (i == 2) d_.Wkolej(n);
                else {
                    // Potwierdz works on a local copy, and whatever it leaves there is written
                    // back to the name field.
                    std::string m = n;
                    d_.Potwierdz(m, ui_);
                    nazwa_->setText(Q(m));
                }
            });
        });
    }
}

void DebugWindow::utworzLogowanie() {
    logowanie_ = Umiesc(this, 208, 4, Szerokosc - 216, WysokoscGory, new QGroupBox(QStringLiteral("Logowanie")));
    QWidget* g = logowanie_;
    loguj_ = Umiesc(g, 8, 18, 88, 21, new QCheckBox(QStringLiteral("loguj")));
    // Set before toggled is connected below, so building the window does not switch the station's
    // logging on; the real state is read in pokaz() and on a rebuild.
    loguj_->setChecked(true);
    auto* czysc = Umiesc(g, 8, 42, 88, 22, new QPushButton(QStringLiteral("Czyść")));
    debug_ = Umiesc(g, 6, 88, 96, 21, new QCheckBox(QStringLiteral("TSRK debug")));
    auto* odblokuj = Umiesc(g, 8, 112, 88, 22, new QPushButton(QStringLiteral("Odblok. TSRK")));
    Etykieta(g, "filtr:", 104, 18, 30);
    filtr_ = Umiesc(g, 136, 18, 100, 21, new QLineEdit);
    log_ = Umiesc(g, 104, 42, 100, 90, new QPlainTextEdit);
    log_->setReadOnly(true);
    log_->setLineWrapMode(QPlainTextEdit::NoWrap);
    log_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    log_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    connect(loguj_, &QCheckBox::toggled, this, [this](bool v) { st_.Dziennik.Logowanie = v; });
    connect(debug_, &QCheckBox::toggled, this, [this](bool v) { st_.SRK1.Debugmode = v; });
    connect(filtr_, &QLineEdit::textChanged, this, &DebugWindow::odbudujLog);
    connect(czysc, &QPushButton::clicked, this, [this] {
        // The memo is emptied only when Czysc reports true; otherwise it keeps its lines.
        if (d_.Czysc(ui_)) log_->clear();
    });
    connect(odblokuj, &QPushButton::clicked, this, [this] { d_.Odblokuj(ui_); });
}

void DebugWindow::utworzModuly() {
    moduly_ = Umiesc(this, 8, GoraModulow, Szerokosc - 16, Wysokosc - 152,
                 new QGroupBox(QStringLiteral("Kontrolki stanu modułów")));
    QWidget* g = moduly_;
    // Button i belongs to module i, and rysujObraz() relies on the two vectors running in step.
    // Sharing one parent makes the radio buttons exclude each other. Rows are 20 high from 18, so
    // ten of them end at 218, just above the file name at 222. The first is checked below, which
    // needs at least one module.
    for (std::size_t i = 0; i < modulyStacji_.size(); ++i)
        radia_.push_back(Umiesc(g, 8, 18 + static_cast<int>(i) * 20, 100, 20, new QRadioButton(Q(modulyStacji_[i].Nazwa))));
    radia_.front()->setChecked(true);
    plik_ = Umiesc(g, 8, 222, 100, 21, new QLineEdit(QStringLiteral("stan.bmp")));
    zrzut_ = Umiesc(g, 8, 246, 100, 22, new QPushButton(QStringLiteral("Zrzut")));
    przewijanie_ = Umiesc(g, 112, 16, Szerokosc - 136, Wysokosc - 176, new QScrollArea);
    obrazModulu_ = new QLabel;
    obrazModulu_->setObjectName("Image1");
    // The scroll area leaves its widget's size alone by default, so rysujObraz() has to resize the
    // label to the picture.
    przewijanie_->setWidget(obrazModulu_);
    connect(zrzut_, &QPushButton::clicked, this, &DebugWindow::zapiszObraz);
}

void DebugWindow::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    rozmiesc();
}

// Each number is a fixed margin taken off the window's size. At the designed width of 663 the
// logging group gets 447 and the memo 335; the memo starts at 104 and ends at 439, 8 short of the
// group's edge. The filter field is stretched to end where the memo does, so the memo must be
// resized first.
void DebugWindow::rozmiesc() {
    const int w = width(), h = height();
    logowanie_->resize(w - 216, logowanie_->height());
    log_->resize(w - 328, log_->height());
    filtr_->resize(log_->x() + log_->width() - filtr_->x(), filtr_->height());
    moduly_->resize(w - 16, h - 152);
    przewijanie_->resize(w - 136, h - 176);
}

void DebugWindow::pokaz() {
    loguj_->setChecked(st_.Dziennik.Logowanie);
    debug_->setChecked(st_.SRK1.Debugmode);
    odbudujLog();
    // Centred at the first showing only; later the window comes back where the user left it.
    if (!wysrodkowane_) {
        wysrodkowane_ = true;
        if (QScreen* ekran = QGuiApplication::primaryScreen()) {
            QRect r = frameGeometry();
            r.moveCenter(ekran->availableGeometry().center());
            move(r.topLeft());
        }
    }
    show();
    raise();
}

void DebugWindow::odbudujLog() {
    QStringList linie;
    for (const std::string& s : d_.LiniePoFiltrze(filtr_->text().toStdString())) linie << Q(s);
    log_->setPlainText(linie.join('\n'));
}

void DebugWindow::rysujObraz() {
    const nemb::TModulDebugowania* m = nullptr;
    for (std::size_t i = 0; i < radia_.size(); ++i)
        if (radia_[i]->isChecked()) m = &modulyStacji_[i];
    if (!m) return;
    const QSize widok = przewijanie_->viewport()->size();
    const auto [szer, wys] = nemb::RozmiarObrazuModulu(*m, widok.width(), widok.height());
    // The image is made anew only when its size changes, and filled at once because a new QImage
    // holds undefined pixels.
    if (obraz_.size() != QSize(szer, wys)) {
        obraz_ = QImage(szer, wys, QImage::Format_RGB32);
        obraz_.fill(palette().color(QPalette::Button));
    }
    nemb::RysujModul(obraz_, *m, palette());
    obrazModulu_->setPixmap(QPixmap::fromImage(obraz_));
    obrazModulu_->resize(obraz_.size());
}

void DebugWindow::wcisnietoWTerenie(float x, float y) {
    if (!isVisible()) return;
    // Without a reading for the point both fields keep what they held.
    if (const auto o = d_.OdczytToru(x, y)) {
        tor_->setText(Q(o->Tor));
        odl_->setText(Q(o->Odleglosc));
    }
}

// Closing clears the picture; the next showing draws it anew.
void DebugWindow::hideEvent(QHideEvent* e) {
    QDialog::hideEvent(e);
    // Nothing has been drawn yet, so there is nothing to clear.
    if (obraz_.isNull()) return;
    obraz_.fill(palette().color(QPalette::Button));
    obrazModulu_->setPixmap(QPixmap::fromImage(obraz_));
}

void DebugWindow::zapiszObraz() {
    // Saving works before the first debug phase too: the picture is drawn on demand.
    if (obraz_.isNull()) rysujObraz();
    const QString nazwa = plik_->text();
    // The format is BMP whatever extension the name has, and a relative name is taken from the
    // program's working directory.
    if (!obraz_.save(nazwa, "BMP"))
        ui_.ask(nemb::NazwaStacji, "Nie można utworzyć pliku " + nazwa.toStdString() + ".", nemb::MessageButtons::Ok,
                nemb::MessageIcon::Error);
}

nemb::TPolaSkladu DebugWindow::pola() const {
    nemb::TPolaSkladu p;
    p.Nazwa = nazwa_->text().toStdString();
    p.Sklad = sklad_->text().toStdString();
    p.Tor = tor_->text().toStdString();
    p.Odleglosc = odl_->text().toStdString();
    p.Odwrotnie = odwr_->isChecked();
    p.Manewr = manewr_->isChecked();
    return p;
}

// An exception must not travel out through Qt's event loop, so a failed action ends here as a
// message box. Only types derived from std::exception are caught.
void DebugWindow::wykonaj(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        ui_.ask(nemb::NazwaStacji, e.what(), nemb::MessageButtons::Ok, nemb::MessageIcon::Error);
    }
}
