/*
 * Creates the menu actions and connects them to the objects that carry them out. The sound action
 * keeps no state of its own: its mark is read from DzwiekZaznaczony() at creation, after a click
 * and whenever the dialog emits zmieniono(). The settings, fault chances and user interface are
 * captured by reference, so they must outlive the connections.
 */
#include "app/ShellActions.h"

#include "app/SettingsDialog.h"

ShellActions utworzShellActions(QObject* parent, nemb::UstawieniaProgramu& ustawienia, SettingsDialog& dialog,
                                nemb::SzanseUsterek& szanse, nemb::UserInterface& ui,
                                std::function<void()> pokazDebugowanie) {
    ShellActions a;
    a.ustawienia = new QAction(QStringLiteral("Ustawienia..."), parent);
    QObject::connect(a.ustawienia, &QAction::triggered, &dialog, &SettingsDialog::pokaz);

    a.debugowanie = new QAction(QStringLiteral("Debugowanie..."), parent);
    QObject::connect(a.debugowanie, &QAction::triggered, parent, [f = std::move(pokazDebugowanie)] {
        if (f) f();
    });

    a.dzwiek = new QAction(QStringLiteral("Dźwięk"), parent);
    a.dzwiek->setCheckable(true);
    a.dzwiek->setChecked(ustawienia.DzwiekZaznaczony());
    QAction* dzwiek = a.dzwiek;
    // Qt flips a checkable action before triggered arrives, so the mark is set again from the
    // settings in case the click left them otherwise.
    QObject::connect(dzwiek, &QAction::triggered, parent, [&ustawienia, dzwiek] {
        ustawienia.Dwik1Click();
        dzwiek->setChecked(ustawienia.DzwiekZaznaczony());
    });
    QObject::connect(&dialog, &SettingsDialog::zmieniono, dzwiek,
                     [&ustawienia, dzwiek] { dzwiek->setChecked(ustawienia.DzwiekZaznaczony()); });

    a.obsluga = new QAction(QStringLiteral("Obsługa..."), parent);
    a.obsluga->setEnabled(false);
    a.oProgramie = new QAction(QStringLiteral("O programie..."), parent);
    a.oProgramie->setEnabled(false);

    a.symulujDefekt = new QAction(QStringLiteral("Symuluj defekt pojazdu trakcyjnego"), parent);
    QObject::connect(a.symulujDefekt, &QAction::triggered, parent,
                     [&szanse, &ui] { szanse.Symulujdefektpojazdutrakcyjnego1Click(ui); });
    return a;
}
