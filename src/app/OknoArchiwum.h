#pragma once
// The archive of written orders: every accepted order in issue order; the
// chosen one is shown again in its own blank, read-only.
#include <QDialog>
#include <QListWidget>
#include <QPushButton>

namespace nemb {
class HostRozkazow;
class UserInterface;
}  // namespace nemb

class OknoArchiwum : public QDialog {
    Q_OBJECT
public:
    OknoArchiwum(nemb::HostRozkazow& host, nemb::UserInterface& ui, QWidget* rodzic = nullptr);

    // The menu entry: lists the orders, and shows the chosen one after
    // the window closes.
    void otworz();

    QListWidget* lista() const { return lista_; }
    QPushButton* pokazPrzycisk() const { return pokaz_; }
    QPushButton* wyczysc() const { return wyczysc_; }
    QPushButton* zamknij() const { return zamknij_; }

private:
    nemb::HostRozkazow& host_;
    nemb::UserInterface& ui_;
    QListWidget* lista_;    // ListBox1
    QPushButton* pokaz_;    // Button1 "Pokaż"
    QPushButton* wyczysc_;  // Button2 "Wyczyść"
    QPushButton* zamknij_;  // Button3 "Zamknij"
    bool pokazac_ = false;  // Pokaz
};
