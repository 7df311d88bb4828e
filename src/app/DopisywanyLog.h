#pragma once
// A conversation log shown in a text view that grows by its new lines only:
// the view is rebuilt when the log was emptied or replaced (its version
// changed), the user's caret and selection stay, and the view keeps to the
// bottom when it was there.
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
        const std::uint32_t wersjaLogu = linie.Wersja();
        if (wersjaLogu != wersja || linie.size() < pokazaneLinie) {
            widok->clear();
            widok->setCurrentCharFormat(QTextCharFormat());
            pokazaneLinie = 0;
            wersja = wersjaLogu;
        }
        if (pokazaneLinie == linie.size()) return;
        QScrollBar* pasek = widok->verticalScrollBar();
        const bool naDole = pasek->value() == pasek->maximum();
        // A cursor of its own: the user's caret and selection stay where they are.
        QTextCursor c(widok->document());
        c.movePosition(QTextCursor::End);
        for (; pokazaneLinie < linie.size(); ++pokazaneLinie) wpisz(c, linie[pokazaneLinie], pokazaneLinie);
        if (naDole) pasek->setValue(pasek->maximum());
    }
};
