#pragma once
// "RASP-UZK": the remote crossing terminal's picture in a scroll box, its
// event log on the lower part of the picture, and the warning window of its
// risky commands. The page keeps the terminal's input state up to date from
// the mouse over the picture and the keys pressed anywhere in the program;
// the terminal polls it every tick.
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QWidget>

#include "app/TabPage.h"
#include "line/HostRASP.h"

class RaspObraz;

// The warning window: three lines drawn by the terminal, "Dalej" confirms
// the risky command waiting, "Anuluj" only closes. It stays on top and
// does not hold the program up.
class RaspUwaga : public QDialog {
    Q_OBJECT
public:
    RaspUwaga(nemb::HostRASP& rasp, QWidget* parent);
    void rysujUwage();
    QPushButton* dalej() const { return dalej_; }
    QPushButton* anuluj() const { return anuluj_; }
    const QImage& obraz() const { return obraz_; }

private:
    QImage obraz_;
    QLabel* image1_;
    QPushButton* dalej_;
    QPushButton* anuluj_;
};

class RaspPage : public TabPage, public nemb::TOknoRASP {
    Q_OBJECT
public:
    RaspPage(const Nazwy& nazwy, nemb::HostRASP& rasp, QWidget* parent = nullptr);
    ~RaspPage() override;

    // The picture as last painted.
    const QImage& obraz() const;
    QPlainTextEdit* memo() const { return memo_; }
    RaspUwaga* uwaga() const { return uwaga_; }
    QWidget* obrazWidget() const;

    // ---- What the terminal asks of the window ----
    void Maluj() override;
    void PokazUwage() override;
    void RysujUwage() override;
    void MemoWidoczne(bool widoczne) override;
    void MemoTekst(const std::vector<std::string>& linie) override;
    void MemoDopisz(const std::string& linia) override;

protected:
    void ulozObszar() override;
    // The page takes the keyboard when it comes up.
    void showEvent(QShowEvent* e) override;
    // Enter, Escape and Ctrl wherever the focus is.
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    nemb::HostRASP& rasp_;
    QScrollArea* obszar_;
    RaspObraz* image3_;
    QPlainTextEdit* memo_;
    RaspUwaga* uwaga_;
};
