#pragma once
#include <QDialog>
#include <QWidget>
#include <array>

#include "shell/KontrolaUsterek.h"

class QScrollArea;
class QTimer;

// One device list of the fault dialog: a row per device with its state word,
// the selected row in the selection colours; the held left button selects.
class FaultList : public QWidget {
    Q_OBJECT
public:
    FaultList(nemb::TListaUSRK& lista, QWidget* parent = nullptr);
    int wysokoscWiersza() const;
    // Follows the list's row count and redraws.
    void odswiez();
    // The row under y, or -1 (a heading or past the last row changes nothing).
    void wybierz(int y);
    void ustawPrzewijanie(QScrollArea* s) { przewijanie_ = s; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    nemb::TListaUSRK& lista_;
    QScrollArea* przewijanie_ = nullptr;
};

// The fault dialog "Usterki": four device lists with their buttons, shown
// without blocking the main window. It redraws when the fault control's
// lists change.
class FaultDialog : public QDialog {
    Q_OBJECT
public:
    FaultDialog(nemb::KontrolaUsterek& kontrola, QWidget* parent = nullptr);
    FaultList* lista(int i) const { return listy_[static_cast<std::size_t>(i)]; }
    // Redraws the lists when the control refreshed them since the last look.
    void sprawdzZmiany();

protected:
    void showEvent(QShowEvent* e) override;

private:
    int wybrany(int lista) const;
    // The lists' scroll box as large as its contents, within the screen;
    // `dol` is the height of the buttons' row below it.
    void dopasujDoEkranu(int dol);

    nemb::KontrolaUsterek& kontrola_;
    std::array<FaultList*, 4> listy_{};
    std::uint32_t zmiany_ = 0;
    QTimer* timer_ = nullptr;
    QScrollArea* przewijanie_ = nullptr;
    bool pokazany_ = false;
};
