#include "app/OknoRozkazu.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <array>

#include "app/MiejsceNaEkranie.h"
#include "comms/RozkazTekst.h"
#include "view/qt/Czcionki.h"

namespace {

QString QRozkaz(const char* s) { return QString::fromUtf8(s); }
QString QRozkaz(const std::string& s) { return QString::fromStdString(s); }

constexpr int SzerokoscRozkazu = 290;
constexpr int Zwiniecie = 104;
constexpr int Wiersz = 22;
// Unfolded heights of "S" and "N"; folded they are `Zwiniecie` shorter.
constexpr int WysokoscS = 625;
constexpr int WysokoscN = 705;
// The place-and-time line, the operator line, the buttons and the strip.
constexpr int Stopka = 4 + 18 + 22 + 30 + 17;

}  // namespace

// Lays the controls out top to bottom and binds each to its field.
struct OknoRozkazu::TBudowa {
    OknoRozkazu& o;
    QWidget* rodzic;  // the scrolled form, or the window for the foot
    int y = 24;

    QLabel* etykieta(const char* tekst, int x, int yy, int w = SzerokoscRozkazu - 8) {
        auto* l = new QLabel(QRozkaz(tekst), rodzic);
        l->setGeometry(x, yy, w, 18);
        return l;
    }
    QLineEdit* edit(const char* nazwa, std::string& pole, int x, int yy, int w) {
        auto* e = new QLineEdit(rodzic);
        e->setObjectName(nazwa);
        e->setGeometry(x, yy, w, 20);
        o.doKontrolek_.push_back([e, &pole] { e->setText(QRozkaz(pole)); });
        o.zKontrolek_.push_back([e, &pole] { pole = e->text().toStdString(); });
        return e;
    }
    // A caption and its edit on one line.
    QLineEdit* pole(const char* tekst, const char* nazwa, std::string& p, int szer = 80) {
        etykieta(tekst, 4, y, SzerokoscRozkazu - szer - 12);
        QLineEdit* e = edit(nazwa, p, SzerokoscRozkazu - szer - 4, y, szer);
        y += Wiersz;
        return e;
    }
    QCheckBox* box(const char* tekst, const char* nazwa, bool& p, int x, int yy, int w) {
        auto* b = new QCheckBox(QRozkaz(tekst), rodzic);
        b->setObjectName(nazwa);
        b->setGeometry(x, yy, w, 20);
        o.doKontrolek_.push_back([b, &p] { b->setChecked(p); });
        o.zKontrolek_.push_back([b, &p] { p = b->isChecked(); });
        return b;
    }
    QCheckBox* linia(const char* tekst, const char* nazwa, bool& p) {
        QCheckBox* b = box(tekst, nazwa, p, 4, y, SzerokoscRozkazu - 8);
        y += Wiersz;
        return b;
    }
    // "unieważnienie wskazań SBL:" with its six edits, named from `pierwszy` on.
    void uniewaznienie(const char* nazwa, bool& p, int pierwszy, const std::array<std::string*, 6>& pola) {
        linia("unieważnienie wskazań SBL:", nazwa, p);
        const char* const podpisy[] = {"od:", "do:", "tor nr:", "poc.:", "przybył do:", "o:"};
        // Two fields a line, as on the printed form; the fields start past
        // the widest caption.
        constexpr int Pol = SzerokoscRozkazu / 2;
        int kolumna = 62;
        for (const char* t : podpisy) kolumna = std::max(kolumna, QFontMetrics(o.font()).horizontalAdvance(QRozkaz(t)) + 4);
        for (std::size_t i = 0; i < 6; ++i) {
            const int x = i % 2 == 0 ? 0 : Pol;
            etykieta(podpisy[i], x + 4, y, kolumna);
            edit(("Edit" + std::to_string(pierwszy + static_cast<int>(i))).c_str(), *pola[i], x + kolumna + 4, y,
                 Pol - kolumna - 8);
            if (i % 2 == 1) y += Wiersz;
        }
    }
    // `wpisywany`: the box takes typed text; otherwise only its items are chosen.
    QComboBox* combo(const char* nazwa, nemb::TCombo& p, std::initializer_list<const char*> pozycje, int x, int yy,
                     int w, bool wpisywany = true) {
        auto* c = new QComboBox(rodzic);
        c->setObjectName(nazwa);
        c->setEditable(wpisywany);
        c->setGeometry(x, yy, w, 20);
        for (const char* t : pozycje) c->addItem(QRozkaz(t));
        o.doKontrolek_.push_back([c, &p] {
            c->setCurrentIndex(p.ItemIndex < c->count() ? p.ItemIndex : -1);
            if (p.ItemIndex < 0 && c->isEditable()) c->setEditText(QRozkaz(p.Text));
        });
        o.zKontrolek_.push_back([c, &p] {
            p.ItemIndex = c->currentIndex();
            p.Text = c->currentText().toStdString();
        });
        if (wpisywany) {
            QObject::connect(c, &QComboBox::currentTextChanged, &o, [okno = &o, c] { okno->strzezCombo(c); });
            c->lineEdit()->installEventFilter(&o);
        }
        return c;
    }
    // "zezwalam po otrzymaniu" and its combo of the two permissions, the
    // combo past the caption's end.
    void pozwolenie(const char* nazwa, nemb::TCombo& p, std::initializer_list<const char*> pozycje) {
        const char* tekst = "zezwalam po otrzymaniu";
        const int x = std::max(140, 4 + QFontMetrics(o.font()).horizontalAdvance(QRozkaz(tekst)) + 6);
        etykieta(tekst, 4, y, x - 6);
        combo(nazwa, p, pozycje, x, y, SzerokoscRozkazu - x - 4, false);
        y += Wiersz;
    }
    QRadioButton* radio(const char* tekst, const char* nazwa, int x, int yy, int w) {
        auto* r = new QRadioButton(QRozkaz(tekst), rodzic);
        r->setObjectName(nazwa);
        r->setGeometry(x, yy, w, 20);
        return r;
    }
    // "wjazd"/"wyjazd": one field, the first button selected when it is set.
    void radia(QRadioButton* wjazd, QRadioButton* wyjazd, bool& p) {
        o.doKontrolek_.push_back([=, &p] { (p ? wjazd : wyjazd)->setChecked(true); });
        o.zKontrolek_.push_back([=, &p] { p = wjazd->isChecked(); });
    }
    void memo(std::string& p) {
        etykieta("inne:", 4, y);
        y += 18;
        auto* m = new QPlainTextEdit(rodzic);
        m->setObjectName("Memo1");
        // Tab moves on, as in every other field of the blank.
        m->setTabChangesFocus(true);
        m->setGeometry(4, y, SzerokoscRozkazu - 8, 40);
        y += 44;
        o.doKontrolek_.push_back([m, &p] { m->setPlainText(QRozkaz(p)); });
        o.zKontrolek_.push_back([m, &p] { p = nemb::TekstNotatki(m->toPlainText().toStdString()); });
    }
    // The rows' column heads and the rows: from, to, Vmax, j.o., dot. czoła, reason.
    template <std::size_t N>
    void wiersze(std::array<nemb::TWierszBlankietu, N>& w, int pierwszyEdit, int jo, int czola,
                 std::vector<QWidget*>* zwijane) {
        auto dodaj = [&](QWidget* k) {
            if (zwijane) zwijane->push_back(k);
        };
        for (auto [t, x] : {std::pair{"od:", 4}, {"do:", 48}, {"Vmax:", 92}, {"j.o.", 132}, {"dot. czoła", 160},
                            {"z powodu:", 218}})
            dodaj(etykieta(t, x, y, 60));
        y += 18;
        for (std::size_t i = 0; i < N; ++i) {
            const int e = pierwszyEdit + 4 * static_cast<int>(i);
            const std::string n[] = {"Edit" + std::to_string(e), "Edit" + std::to_string(e + 1),
                                     "Edit" + std::to_string(e + 2), "Edit" + std::to_string(e + 3)};
            const int j = jo + static_cast<int>(i) - (N == 10 && i >= 6 ? 6 - 10 : 0);
            const int c = czola + static_cast<int>(i) - (N == 10 && i >= 6 ? 6 - 12 : 0);
            dodaj(edit(n[0].c_str(), w[i].od, 4, y, 42));
            dodaj(edit(n[1].c_str(), w[i].do_, 48, y, 42));
            dodaj(edit(n[2].c_str(), w[i].predkosc, 92, y, 30));
            dodaj(box("", ("CheckBox" + std::to_string(j)).c_str(), w[i].jo, 136, y, 20));
            dodaj(box("", ("CheckBox" + std::to_string(c)).c_str(), w[i].czola, 174, y, 20));
            dodaj(edit(n[3].c_str(), w[i].powod, 214, y, SzerokoscRozkazu - 218));
            y += Wiersz;
        }
        // The rows take the fold's whole height.
        if (zwijane) y += Zwiniecie - 18 - static_cast<int>(N) * Wiersz;
    }
};

OknoRozkazu::OknoRozkazu(nemb::TRodzajRozkazu rodzaj, nemb::HostRozkazow& host, QWidget* rodzic)
    : QDialog(rodzic, Qt::Tool), rodzaj_(rodzaj) {
    using nemb::TRodzajRozkazu;
    setModal(true);
    // The printed forms' small print: the long captions fit beside their fields.
    QFont f = font();
    f.setPixelSize(11);
    setFont(f);
    setProperty("rodzaj", static_cast<int>(rodzaj));
    // Everything above the place-and-time line is one form, scrolled where
    // the screen is lower than the blank.
    przewijanie_ = new QScrollArea(this);
    przewijanie_->setFrameShape(QFrame::NoFrame);
    przewijanie_->setFocusPolicy(Qt::NoFocus);
    przewijanie_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tresc_ = new QWidget;
    tresc_->setObjectName("Formularz");
    przewijanie_->setWidget(tresc_);  // which gives it the blank's small print
    TBudowa b{*this, tresc_};
    pociag_ = b.etykieta("dla pociągu nr _", 4, 4);
    pociag_->setObjectName("Label1");
    const char* const pozwolenia[] = {"sygn. „Nakaz jazdy”", "tylko tego rozkazu"};
    switch (rodzaj) {
        case TRodzajRozkazu::O: {
            nemb::TBlankietO& k = host.BlankietO;
            b.wiersze(k.Wiersze, 1, 7, 1, nullptr);
            b.linia("jazda na częściowo zajęty tor stacyjny", "CheckBox21", k.CheckBox21);
            b.memo(k.Memo1);
            break;
        }
        case TRodzajRozkazu::S: {
            nemb::TBlankietS& k = host.BlankietS;
            b.pozwolenie("ComboBox1", k.ComboBox1, {pozwolenia[0], pozwolenia[1]});
            b.pole("przejechać obok wsk. sygn. „Stój” sem.:", "Edit1", k.Edit1, 36);
            b.pole("jazdę z nieposiadającego sem. toru nr:", "Edit2", k.Edit2, 36);
            b.radia(b.radio("wjazd", "RadioButton1", 4, b.y, 80), b.radio("wyjazd", "RadioButton2", 90, b.y, 80),
                    k.RadioButton1);
            b.y += Wiersz;
            b.uniewaznienie("CheckBox1", k.CheckBox1, 17, {&k.Edit17, &k.Edit18, &k.Edit19, &k.Edit20, &k.Edit21, &k.Edit22});
            // The edit starts past the box's whole caption.
            QCheckBox* manewr = b.box("manewr za W5, do kilometra:", "CheckBox3", k.CheckBox3, 4, b.y, 180);
            manewr->resize(std::max(manewr->width(), manewr->sizeHint().width()), manewr->height());
            const int poManewrze = 4 + manewr->width() + 6;
            b.edit("Edit25", k.Edit25, poManewrze, b.y, SzerokoscRozkazu - poManewrze - 4);
            b.y += Wiersz;
            b.etykieta("jazda na tor:", 4, b.y, 80);
            b.box("zamknięty", "CheckBox2", k.CheckBox2, 86, b.y, 80);
            b.box("zajęty", "CheckBox9", k.CheckBox9, 170, b.y, 80);
            b.y += Wiersz;
            b.linia("jazda do kilometra na szlaku i z powrotem:", "CheckBox4", k.CheckBox4);
            b.linia("postój na szlaku:", "CheckBox5", k.CheckBox5);
            b.pole("kilometr:", "Edit3", k.Edit3);
            b.pole("powrót do godz.:", "Edit4", k.Edit4);
            b.memo(k.Memo1);
            ograniczenia_ = new QPushButton(QRozkaz("Ograniczenia <<"), tresc_);
            ograniczenia_->setGeometry(4, b.y, 120, 22);
            b.y += 26;
            b.wiersze(k.Wiersze, 5, 11, 6, &wiersze_);
            break;
        }
        case TRodzajRozkazu::N: {
            nemb::TBlankietN& k = host.BlankietN;
            b.pole("od:", "Edit1", k.Edit1);
            b.pole("do:", "Edit2", k.Edit2);
            b.pole("tor nr:", "Edit3", k.Edit3);
            b.etykieta("jest zamknięty, ruch jednotorowy", 4, b.y);
            b.y += 18;
            b.pole("dwukierunkowy wprowadz. po torze nr:", "Edit4", k.Edit4, 36);
            b.pozwolenie("ComboBox3", k.ComboBox3, {pozwolenia[0], pozwolenia[1]});
            b.pole("przejechać obok wsk. sygn. „Stój” sem.:", "Edit5", k.Edit5, 36);
            b.pole("jazdę z nieposiadającego sem. toru nr:", "Edit6", k.Edit6, 36);
            QRadioButton* wj = b.radio("wjazd z kierunku:", "RadioButton1", 4, b.y, 140);
            b.edit("Edit7", k.Edit7, 150, b.y, SzerokoscRozkazu - 154);
            b.y += Wiersz;
            QRadioButton* wyj = b.radio("wyjazd w kierunku:", "RadioButton2", 4, b.y, 140);
            b.edit("Edit8", k.Edit8, 150, b.y, SzerokoscRozkazu - 154);
            b.y += Wiersz;
            b.radia(wj, wyj, k.RadioButton1);
            b.pole("tor szlakowy nr:", "Edit9", k.Edit9);
            b.uniewaznienie("CheckBox3", k.CheckBox3, 23, {&k.Edit23, &k.Edit24, &k.Edit25, &k.Edit26, &k.Edit27, &k.Edit28});
            b.etykieta("wj. z toru nr", 4, b.y, 80);
            b.edit("Edit22", k.Edit22, 86, b.y, 30);
            b.etykieta("na", 120, b.y, 20);
            b.combo("ComboBox1", k.ComboBox1, {"stację", "p. odg."}, 140, b.y, SzerokoscRozkazu - 144);
            b.y += Wiersz;
            b.edit("Edit30", k.Edit30, 4, b.y, SzerokoscRozkazu - 8);
            b.y += Wiersz;
            b.etykieta("odbędzie się po otrz.:", 4, b.y, 120);
            b.combo("ComboBox2", k.ComboBox2, {"„Sz” z lewej str. toru", "„Sz” z prawej str. toru", "rozkazu pisemn. „N”"},
                    128, b.y, SzerokoscRozkazu - 132);
            b.y += Wiersz;
            b.memo(k.Memo1);
            ograniczenia_ = new QPushButton(QRozkaz("Ograniczenia <<"), tresc_);
            ograniczenia_->setGeometry(4, b.y, 120, 22);
            b.y += 26;
            b.wiersze(k.Wiersze, 10, 11, 6, &wiersze_);
            break;
        }
    }
    // "S" and "N" are as tall as their printed forms; the spare height
    // goes above the signature lines.
    const int wysokosc = rodzaj == TRodzajRozkazu::S ? WysokoscS : rodzaj == TRodzajRozkazu::N ? WysokoscN : 0;
    b.y = std::max(b.y, wysokosc - Stopka);
    tresc_->resize(SzerokoscRozkazu, b.y);
    // The foot stays in sight below the form.
    b.rodzic = this;
    miejsce_ = b.etykieta("_, _, godz. _", 4, 0);
    dyzurny_ = b.etykieta("dyżurny _", 4, 0);
    ok_ = new QPushButton(QRozkaz("OK"), this);
    ok_->setGeometry(64, 0, 60, 24);
    anuluj_ = new QPushButton(QRozkaz("Anuluj"), this);
    anuluj_->setGeometry(132, 0, 60, 24);
    obrazPaska_ = new QLabel(this);
    obrazPaska_->setObjectName("Image1");
    uloz();
    // Enter gives the order wherever the focus stands, save on "Anuluj";
    // the fold's button only shows or hides rows and takes Space.
    ok_->setDefault(true);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    connect(anuluj_, &QPushButton::clicked, this, &QDialog::reject);
    if (ograniczenia_) {
        ograniczenia_->setAutoDefault(false);
        connect(ograniczenia_, &QPushButton::clicked, this, &OknoRozkazu::przelaczZwiniecie);
        przelaczZwiniecie();  // a blank opens folded
    }
    // The form scrolls under the wheel: a choice field the pointer passes
    // over must not change unseen, nor take the keyboard.
    for (QWidget* w : tresc_->findChildren<QWidget*>())
        if (wybor(w)) {
            w->setFocusPolicy(Qt::StrongFocus);
            w->installEventFilter(this);
        }
    rysujPasek("");
}

bool OknoRozkazu::wybor(const QObject* o) {
    return qobject_cast<const QComboBox*>(o) || qobject_cast<const QAbstractSpinBox*>(o);
}

QWidget* OknoRozkazu::pierwszePole() const {
    for (QWidget* w = tresc_->nextInFocusChain(); tresc_->isAncestorOf(w); w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(this) && !wybor(w) &&
            !wybor(w->parentWidget()))
            return w;
    return nullptr;
}

QWidget* OknoRozkazu::kontrolka(const char* nazwa) const { return findChild<QWidget*>(QString::fromUtf8(nazwa)); }

int OknoRozkazu::wysokoscBlankietu() const { return tresc_->height() + Stopka; }

void OknoRozkazu::uloz() {
    const int najwyzej = NajwiekszeWnetrze(this).height() - Stopka;
    const int h = std::min(tresc_->height(), najwyzej);
    const int w = SzerokoscRozkazu + (h < tresc_->height() ? przewijanie_->verticalScrollBar()->sizeHint().width() : 0);
    przewijanie_->setGeometry(0, 0, w, h);
    int y = h + 4;
    miejsce_->move(4, y);
    y += 18;
    dyzurny_->move(4, y);
    y += 22;
    ok_->move(ok_->x(), y);
    anuluj_->move(anuluj_->x(), y);
    y += 30;
    obrazPaska_->setGeometry(0, y, w, 17);
    y += 17;
    setFixedSize(w, y);
    if (pasek_.width() != w) rysujPasek(seria_);
}

void OknoRozkazu::przelaczZwiniecie() {
    zwiniete_ = !zwiniete_;
    const int d = zwiniete_ ? -Zwiniecie : Zwiniecie;
    ograniczenia_->setText(QRozkaz(zwiniete_ ? "Ograniczenia >>" : "Ograniczenia <<"));
    for (QWidget* w : wiersze_) w->setVisible(!zwiniete_);
    tresc_->resize(tresc_->width(), tresc_->height() + d);
    uloz();
    if (isVisible()) {
        UmiescNaEkranie(this, false);
        // The unfolded rows come into sight.
        if (!zwiniete_) przewijanie_->ensureWidgetVisible(ograniczenia_, 0, 0);
    }
}

bool OknoRozkazu::eventFilter(QObject* o, QEvent* e) {
    // A choice field takes the wheel only while it has the keyboard;
    // otherwise the wheel scrolls the form.
    if (e->type() == QEvent::Wheel && wybor(o)) {
        const QWidget* pole = static_cast<QWidget*>(o);
        const QWidget* fokus = QApplication::focusWidget();
        if (!fokus || (fokus != pole && !pole->isAncestorOf(fokus))) {
            QCoreApplication::sendEvent(przewijanie_->viewport(), e);
            return true;
        }
    }
    // Enter in a combo's typed text gives the order at once, as in the
    // other fields: the combo would keep the first press to itself.
    if (e->type() == QEvent::KeyPress) {
        const int klawisz = static_cast<QKeyEvent*>(e)->key();
        auto* c = qobject_cast<QComboBox*>(o->parent());
        if ((klawisz == Qt::Key_Return || klawisz == Qt::Key_Enter) && c && ok_->isVisible() && ok_->isEnabled()) {
            strzezCombo(c);
            ok_->click();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Typed text that is no item goes back to the first item's text.
void OknoRozkazu::strzezCombo(QComboBox* c) {
    if (c->count() > 0 && c->findText(c->currentText()) < 0) {
        const QSignalBlocker s(c);
        c->setEditText(c->itemText(0));
    }
}

void OknoRozkazu::rysujPasek(const std::string& seria) {
    using nemb::TRodzajRozkazu;
    seria_ = seria;
    // Across the whole foot, also beside the scroll bar.
    const int szerokosc = std::max(SzerokoscRozkazu, obrazPaska_->width());
    pasek_ = QImage(szerokosc, 17, QImage::Format_RGB32);
    QColor tlo = rodzaj_ == TRodzajRozkazu::O ? QColor(Qt::yellow) : rodzaj_ == TRodzajRozkazu::S ? QColor(Qt::red)
                                                                                                   : QColor(Qt::white);
    pasek_.fill(tlo);
    QPainter p(&pasek_);
    if (rodzaj_ == TRodzajRozkazu::N) {
        p.fillRect(86, 0, 120 - 86, 17, Qt::red);
        p.fillRect(137, 0, 171 - 137, 17, Qt::red);
    }
    QFont f = nemb::Czcionka(QRozkaz("Times New Roman"));
    f.setPointSize(7);
    p.setFont(f);
    const char* tekst = rodzaj_ == TRodzajRozkazu::O   ? "PKP S.A. (R-307)"
                        : rodzaj_ == TRodzajRozkazu::S ? "PKP S.A. (R-305)"
                                                       : "PKP S.A. (R-306)";
    p.drawText(5, 2, 80, 15, Qt::AlignLeft | Qt::AlignTop, QRozkaz(tekst));
    if (!seria.empty()) {
        QFont c = nemb::Czcionka(QRozkaz("Courier New"));
        c.setPointSize(10);
        c.setBold(true);
        p.setFont(c);
        p.fillRect(204, 0, szerokosc - 204, 17, tlo);
        p.drawText(204, 1, szerokosc - 204, 16, Qt::AlignLeft | Qt::AlignTop, QRozkaz(seria));
    }
    p.end();
    obrazPaska_->setPixmap(QPixmap::fromImage(pasek_));
}

bool OknoRozkazu::pokaz(const nemb::TNaglowekBlankietu& n) {
    setWindowTitle(QRozkaz(n.Caption));
    pociag_->setText(QRozkaz(n.Pociag));
    miejsce_->setText(QRozkaz(n.MiejsceCzas));
    dyzurny_->setText(QRozkaz(n.Dyzurny));
    rysujPasek(n.Seria);
    wypelnijZBlankietu();
    if (ograniczenia_ && !zwiniete_) przelaczZwiniecie();
    tylkoDoOdczytu(n.TylkoOdczyt);
    // Rows of an archived order are shown unfolded.
    if (n.TylkoOdczyt && ograniczenia_ && zwiniete_) {
        const bool wypelnione = std::any_of(wiersze_.begin(), wiersze_.end(), [](QWidget* w) {
            if (auto* e = qobject_cast<QLineEdit*>(w)) return !e->text().isEmpty();
            if (auto* b = qobject_cast<QCheckBox*>(w)) return b->isChecked();
            return false;
        });
        if (wypelnione) przelaczZwiniecie();
    }
    uloz();
    przewijanie_->verticalScrollBar()->setValue(0);
    // The keyboard starts in the first field the wheel cannot turn, at every
    // opening: a combo given it unasked would change under a wheel passing
    // over it, and would not show that it has the keyboard.
    if (QWidget* pole = pierwszePole()) pole->setFocus();
    UmiescNaEkranie(this, true);
    const bool ok = exec() == QDialog::Accepted;
    if (ok && !n.TylkoOdczyt) zapiszDoBlankietu();
    if (n.TylkoOdczyt) {
        tylkoDoOdczytu(false);
        if (ograniczenia_ && !zwiniete_) przelaczZwiniecie();
    }
    return ok && !n.TylkoOdczyt;
}

void OknoRozkazu::tylkoDoOdczytu(bool tak) {
    ok_->setText(QRozkaz(tak ? "Zamknij" : "OK"));
    ok_->move(tak ? 96 : 64, ok_->y());
    anuluj_->setVisible(!tak);
    for (QLineEdit* e : findChildren<QLineEdit*>()) e->setReadOnly(tak);
    for (QPlainTextEdit* m : findChildren<QPlainTextEdit*>()) m->setReadOnly(tak);
    for (QCheckBox* b : findChildren<QCheckBox*>()) b->setEnabled(!tak);
    for (QRadioButton* r : findChildren<QRadioButton*>()) r->setEnabled(!tak);
    for (QComboBox* c : findChildren<QComboBox*>()) c->setEnabled(!tak);
}

void OknoRozkazu::zapiszDoBlankietu() {
    for (auto& f : zKontrolek_) f();
}

void OknoRozkazu::wypelnijZBlankietu() {
    for (auto& f : doKontrolek_) f();
}
