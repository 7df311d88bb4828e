#pragma once
// A conversation log shown in a text view that grows by its new lines only:
// the view is rebuilt when the log was emptied or replaced (its version
// changed), the user's caret and selection stay, and the view keeps to the
// bottom while it is there.
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <cstddef>
#include <cstdint>

#include "common/LinieLogu.h"

struct DopisywanyLog {
    std::size_t pokazaneLinie = 0;
    std::uint32_t wersja = 0;

    // `wpisz(cursor, line, index)` writes one line at the cursor (the
    // cursor stands at the end of the previous one).
    template <class T, class Wpisz>
    void dopisz(QTextEdit* widok, const nemb::TLinieLogu<T>& linie, Wpisz wpisz) {
        QScrollBar* pasek = widok->verticalScrollBar();
        TrzymajDol(pasek);
        const std::uint32_t wersjaLogu = linie.Wersja();
        if (wersjaLogu != wersja || linie.size() < pokazaneLinie) {
            widok->clear();
            widok->setCurrentCharFormat(QTextCharFormat());
            pokazaneLinie = 0;
            wersja = wersjaLogu;
            pasek->setProperty(NaDole, true);
        }
        if (pokazaneLinie == linie.size()) return;
        // A cursor of its own: the user's caret and selection stay where they are.
        QTextCursor c(widok->document());
        c.movePosition(QTextCursor::End);
        for (; pokazaneLinie < linie.size(); ++pokazaneLinie) wpisz(c, linie[pokazaneLinie], pokazaneLinie);
        if (pasek->property(NaDole).toBool()) pasek->setValue(pasek->maximum());
    }

private:
    static constexpr const char* NaDole = "dopisywanyNaDole";

    // Whether the view stands at its bottom is known from the scroll bar's
    // moves, not read from it when lines come: a view lays a long text out
    // a part at a time (and a hidden one not at all), so its range grows
    // later, past a value set to the end before. Each growth takes a view
    // at the bottom along; only a move up (the user's) lets it stay.
    static void TrzymajDol(QScrollBar* pasek) {
        if (pasek->property(NaDole).isValid()) return;
        pasek->setProperty(NaDole, pasek->value() == pasek->maximum());
        QObject::connect(pasek, &QScrollBar::valueChanged, pasek,
                         [pasek](int v) { pasek->setProperty(NaDole, v == pasek->maximum()); });
        QObject::connect(pasek, &QScrollBar::rangeChanged, pasek, [pasek](int, int max) {
            if (pasek->property(NaDole).toBool()) pasek->setValue(max);
        });
    }
};
