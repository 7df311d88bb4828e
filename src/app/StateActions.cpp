/*
 * Creates the actions for saving, loading and starting from a built-in state, which call the
 * station directly. pokazStanyStartowe() later finds the start actions by object name, so it needs
 * the same parent and the same name pattern. The station is captured by reference and must outlive
 * the connections.
 */
#include "app/StateActions.h"

#include <QKeySequence>

StateActions utworzStateActions(QObject* parent, nemb::Station& stacja, std::function<void()> poWczytaniu) {
    StateActions a;
    a.zapisz = new QAction(QStringLiteral("Zapisz stan symulacji"), parent);
    a.zapisz->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    QObject::connect(a.zapisz, &QAction::triggered, parent, [&stacja] { stacja.Zapiszstansymulacji1Click(); });
    a.zapiszJako = new QAction(QStringLiteral("Zapisz stan symulacji jako..."), parent);
    QObject::connect(a.zapiszJako, &QAction::triggered, parent,
                     [&stacja] { stacja.Zapiszstansymulacjijako1Click(); });
    a.wczytaj = new QAction(QStringLiteral("Wczytaj stan symulacji..."), parent);
    QObject::connect(a.wczytaj, &QAction::triggered, parent, [&stacja, poWczytaniu] {
        stacja.Wczytajstansymulacji1Click();
        if (poWczytaniu) poWczytaniu();
    });
    static const char* const Podpisy[4] = {"Rozpocznij od 06:00 (Pn)", "Rozpocznij od 18:00 (Pn)",
                                           "Rozpocznij od 06:00 (So)", "Rozpocznij od 18:00 (So)"};
    // States count from 1 and captions from 0, so state 3 takes Podpisy[2]. A state that does not
    // exist gets no action, so a position in rozpocznij need not match n.
    for (int n = 1; n <= 4; ++n) {
        if (!stacja.JestStanStartowy(n)) continue;
        auto* r = new QAction(QString::fromUtf8(Podpisy[n - 1]), parent);
        r->setObjectName(QStringLiteral("Rozpocznijod%1").arg(n));
        QObject::connect(r, &QAction::triggered, parent, [&stacja, poWczytaniu, n] {
            stacja.Rozpocznijod(n);
            if (poWczytaniu) poWczytaniu();
        });
        a.rozpocznij.push_back(r);
    }
    return a;
}

void pokazStanyStartowe(QObject* parent, const nemb::Station& stacja) {
    for (int n = 1; n <= 4; ++n)
        if (auto* r = parent->findChild<QAction*>(QStringLiteral("Rozpocznijod%1").arg(n)))
            r->setEnabled(stacja.StanStartowyDostepny(n));
}
