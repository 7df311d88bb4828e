#include "app/QtUserInterface.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QWindow>
#include <algorithm>

#include "app/LineDialog.h"
#include "app/MiejsceNaEkranie.h"

using namespace nemb;

namespace {
QString qUi(const std::string& s) { return QString::fromStdString(s); }

// A window manager places the main window only after it was shown; a dialog
// opened before that (the question of start-up) would be centred on the
// place the window was asked for, not where it stands. Waits, a while at
// most, until the window is on the screen.
void CzekajNaOkno(QWidget* rodzic) {
    if (!rodzic || !rodzic->window()->isVisible()) return;
    const QWindow* okno = rodzic->window()->windowHandle();
    QElapsedTimer zegar;
    zegar.start();
    while (okno && !okno->isExposed() && zegar.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

// A message box is as wide as its text and buttons need, and a short text
// leaves the window manager too narrow a title bar, which it cuts. The box
// takes the title's width in a bold face with room for the bar's buttons,
// up to half the screen (wider, the box would give up its own width).
void SzerokoscTytulu(QMessageBox& box) {
    auto* siatka = qobject_cast<QGridLayout*>(box.layout());
    if (!siatka) return;
    QFont f = box.font();
    f.setBold(true);
    const int tytul = QFontMetrics(f).horizontalAdvance(box.windowTitle()) + MiejsceNaPrzyciskiTytulu;
    const int szerokosc = std::min(tytul, DostepnyEkran(&box).width() / 2);
    siatka->addItem(new QSpacerItem(szerokosc, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), siatka->rowCount(), 0, 1,
                    siatka->columnCount());
}

// A zero-width space: a line of a box's text may break there.
constexpr QChar MiejscePodzialu(0x200B);

// The word with a place to break between any two of its characters.
QString Podzielne(const QString& slowo) {
    QString wynik;
    QTextBoundaryFinder znaki(QTextBoundaryFinder::Grapheme, slowo);
    qsizetype poczatek = 0;
    for (qsizetype koniec = znaki.toNextBoundary(); koniec > 0; koniec = znaki.toNextBoundary()) {
        if (poczatek > 0) wynik += MiejscePodzialu;
        wynik += slowo.mid(poczatek, koniec - poczatek);
        poczatek = koniec;
    }
    return wynik;
}

// A box breaks its text only between words, and a word wider than the box
// (a file's long path) would run off its edge and hide what follows, the
// reason of an error. Such a word may break anywhere; one longer than a
// dozen lines loses its middle, so the box stays on the screen.
QString TekstOkienka(const QString& tekst, const QFontMetrics& fm, int szerokosc) {
    // Marks would land inside the tags of a rich text.
    if (Qt::mightBeRichText(tekst)) return tekst;
    QString wynik;
    for (qsizetype i = 0; i < tekst.size();) {
        qsizetype j = i;
        while (j < tekst.size() && tekst[j].isSpace() == tekst[i].isSpace()) ++j;
        QString kawalek = tekst.mid(i, j - i);
        if (!tekst[i].isSpace() && fm.horizontalAdvance(kawalek) > szerokosc)
            kawalek = Podzielne(fm.elidedText(kawalek, Qt::ElideMiddle, 12 * szerokosc));
        wynik += kawalek;
        i = j;
    }
    return wynik;
}

// The break marks stay out of what the user copies from the box's text.
void KopiujBezPodzialow(QMessageBox& box) {
    QClipboard* schowek = QGuiApplication::clipboard();
    if (!schowek) return;
    QObject::connect(schowek, &QClipboard::dataChanged, &box, [schowek] {
        const QString tekst = schowek->text();
        if (tekst.contains(MiejscePodzialu)) schowek->setText(QString(tekst).remove(MiejscePodzialu));
    });
}

// The window that had the keyboard before a box gets it back when the box
// closes; the window manager would hand it to the box's parent, the main
// window, and a dialog open beside it ("Usterki") would lose its keys.
class ZwrocKlawiature {
public:
    ZwrocKlawiature() : okno_(QApplication::activeWindow()) {}
    ~ZwrocKlawiature() {
        if (okno_ && okno_->isVisible()) okno_->activateWindow();
    }
    ZwrocKlawiature(const ZwrocKlawiature&) = delete;
    ZwrocKlawiature& operator=(const ZwrocKlawiature&) = delete;

private:
    QPointer<QWidget> okno_;
};
}  // namespace

MessageAnswer QtUserInterface::ask(const std::string& title, const std::string& text, MessageButtons buttons,
                                   MessageIcon icon) {
    CzekajNaOkno(parent_);
    const ZwrocKlawiature klawiatura;
    QMessageBox box(parent_);
    box.setWindowTitle(qUi(title));
    // Qt's box keeps to half the screen, at most 500 px, when its text
    // wraps; the icon and the margins take some of that.
    const int miejsce = std::min(DostepnyEkran(&box).width() / 2, 500) - 80;
    box.setText(TekstOkienka(qUi(text), box.fontMetrics(), miejsce));
    KopiujBezPodzialow(box);
    switch (icon) {
        case MessageIcon::None: box.setIcon(QMessageBox::NoIcon); break;
        case MessageIcon::Information: box.setIcon(QMessageBox::Information); break;
        case MessageIcon::Warning: box.setIcon(QMessageBox::Warning); break;
        case MessageIcon::Error: box.setIcon(QMessageBox::Critical); break;
        case MessageIcon::Question: box.setIcon(QMessageBox::Question); break;
    }
    switch (buttons) {
        case MessageButtons::Ok: box.setStandardButtons(QMessageBox::Ok); break;
        case MessageButtons::OkCancel: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        case MessageButtons::YesNo: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case MessageButtons::YesNoCancel:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
    }
    // After the icon and the buttons, which lay the box out anew.
    SzerokoscTytulu(box);
    switch (box.exec()) {
        case QMessageBox::Ok: return MessageAnswer::Ok;
        case QMessageBox::Yes: return MessageAnswer::Yes;
        case QMessageBox::No: return MessageAnswer::No;
        default: return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Cancel;
    }
}

std::optional<std::string> QtUserInterface::askLine(const std::string& caption, const std::string& text) {
    CzekajNaOkno(parent_);
    const ZwrocKlawiature klawiatura;
    LineDialog dialog(parent_);
    dialog.setWindowTitle(qUi(caption));
    dialog.edit()->setText(qUi(text));
    dialog.edit()->selectAll();
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.edit()->text().toStdString();
}

std::optional<std::string> QtUserInterface::openFileName(const std::string& title, const std::string& filter) {
    QString name = QFileDialog::getOpenFileName(parent_, qUi(title), QString(), qUi(filter));
    if (name.isEmpty()) return std::nullopt;
    return name.toStdString();
}

std::optional<std::string> QtUserInterface::saveFileName(const std::string& title, const std::string& filter,
                                                         const std::string& suggestedName) {
    int chosen = 0;
    return saveFileNameWithFilter(title, filter, suggestedName, chosen);
}

std::optional<std::string> QtUserInterface::saveFileNameWithFilter(const std::string& title, const std::string& filter,
                                                                   const std::string& suggestedName,
                                                                   int& chosenFilter) {
    // The caller asks about an existing file itself.
    QString chosen;
    QString name = QFileDialog::getSaveFileName(parent_, qUi(title), qUi(suggestedName), qUi(filter), &chosen,
                                                QFileDialog::DontConfirmOverwrite);
    chosenFilter = std::max(0, static_cast<int>(qUi(filter).split(QStringLiteral(";;")).indexOf(chosen)));
    if (name.isEmpty()) return std::nullopt;
    return name.toStdString();
}
