#include "app/QtUserInterface.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QSpacerItem>
#include <QTextDocument>
#include <QTextEdit>
#include <QWindow>
#include <QtMath>
#include <algorithm>
#include <memory>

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

// A word of a box's text wider than the box (a file's long path): one longer
// than a dozen lines loses its middle, so the box stays on the screen.
// `szersze` tells whether any word is wider than the box.
QString SkroconeSlowa(const QString& tekst, const QFontMetrics& fm, int szerokosc, bool& szersze) {
    szersze = false;
    QString wynik;
    for (qsizetype i = 0; i < tekst.size();) {
        qsizetype j = i;
        while (j < tekst.size() && tekst[j].isSpace() == tekst[i].isSpace()) ++j;
        QString kawalek = tekst.mid(i, j - i);
        if (!tekst[i].isSpace() && fm.horizontalAdvance(kawalek) > szerokosc) {
            szersze = true;
            kawalek = fm.elidedText(kawalek, Qt::ElideMiddle, 12 * szerokosc);
        }
        wynik += kawalek;
        i = j;
    }
    return wynik;
}

// A box's text that breaks a word wider than the box at the box's edge.
// Qt's label breaks only between words, and such a word would run off the
// box and hide what follows, the reason of an error. This field takes the
// label's place and keeps the text as written, so what the user selects or
// copies from it is the text itself.
class TekstLamanyWszedzie : public QTextEdit {
public:
    TekstLamanyWszedzie(const QLabel& etykieta, int szerokosc, QWidget* rodzic)
        : QTextEdit(rodzic), szerokosc_(szerokosc) {
        setObjectName(QStringLiteral("TekstOkienka"));
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setReadOnly(true);
        setTextInteractionFlags(etykieta.textInteractionFlags());
        setFocusPolicy(etykieta.focusPolicy());
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        document()->setDocumentMargin(0);
        setPlainText(etykieta.text());
        // In the label's colours, on the box's background.
        QPalette p = palette();
        p.setBrush(QPalette::Base, p.window());
        p.setBrush(QPalette::Text, p.windowText());
        setPalette(p);
        viewport()->setAutoFillBackground(false);
        QSizePolicy zasady(QSizePolicy::Preferred, QSizePolicy::Preferred);
        zasady.setHeightForWidth(true);
        setSizePolicy(zasady);
    }
    int heightForWidth(int w) const override {
        const std::unique_ptr<QTextDocument> d(document()->clone());
        d->setTextWidth(w);
        return qCeil(d->size().height());
    }
    QSize sizeHint() const override { return {szerokosc_, heightForWidth(szerokosc_)}; }
    QSize minimumSizeHint() const override { return {szerokosc_, fontMetrics().height()}; }

private:
    int szerokosc_;
};

// Puts the box's text, which has a word wider than `szerokosc`, into a
// field that breaks it, in the label's place in the box's grid.
void LamWszedzie(QMessageBox& box, int szerokosc) {
    auto* siatka = qobject_cast<QGridLayout*>(box.layout());
    auto* etykieta = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    const int i = siatka && etykieta ? siatka->indexOf(etykieta) : -1;
    if (i < 0) return;
    int wiersz = 0, kolumna = 0, wiersze = 0, kolumny = 0;
    siatka->getItemPosition(i, &wiersz, &kolumna, &wiersze, &kolumny);
    siatka->removeWidget(etykieta);
    etykieta->hide();
    siatka->addWidget(new TekstLamanyWszedzie(*etykieta, szerokosc, &box), wiersz, kolumna, wiersze, kolumny);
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
    bool szersze = false;
    // A rich text's tags are no words.
    box.setText(Qt::mightBeRichText(qUi(text)) ? qUi(text)
                                               : SkroconeSlowa(qUi(text), box.fontMetrics(), miejsce, szersze));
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
    if (szersze) LamWszedzie(box, miejsce);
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
