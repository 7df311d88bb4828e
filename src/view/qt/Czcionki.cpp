#include "view/qt/Czcionki.h"

#include <QFontDatabase>
#include <QSet>
#include <QStringList>

namespace nemb {

namespace {

// The families the machine really has, in lower case. An alias that the
// font configuration would resolve to some other family does not count.
bool Zainstalowana(const QString& rodzina) {
    // Filled on the first call and kept, so a font installed while the program runs is not
    // noticed.
    static const QSet<QString> rodziny = [] {
        QSet<QString> s;
        for (const QString& r : QFontDatabase::families()) s.insert(r.toLower());
        return s;
    }();
    return rodziny.contains(rodzina.toLower());
}

}  // namespace

QString ZastepczaRodzina(const QString& rodzina) {
    const QString r = rodzina.toLower();
    if (r.contains(QStringLiteral("courier")) || r.contains(QStringLiteral("mono")) ||
        r.contains(QStringLiteral("console")) || r.contains(QStringLiteral("fixed")))
        return QStringLiteral("DejaVu Sans Mono");
    // The "sans" test keeps a name such as "MS Sans Serif" out of the serif branch. Fixed-width
    // names were caught above, so "DejaVu Sans Mono" never gets here.
    if (r.contains(QStringLiteral("times")) || (r.contains(QStringLiteral("serif")) && !r.contains(QStringLiteral("sans"))))
        return QStringLiteral("DejaVu Serif");
    return QStringLiteral("DejaVu Sans");
}

QFont Czcionka(const QString& rodzina) {
    QFont f;
    const QString zastepcza = ZastepczaRodzina(rodzina);
    f.setFamilies({!rodzina.isEmpty() && Zainstalowana(rodzina) ? rodzina : zastepcza});
    f.setStyleHint(zastepcza.endsWith(QStringLiteral("Mono")) ? QFont::Monospace
                   : zastepcza.endsWith(QStringLiteral("Serif")) ? QFont::Serif
                                                                  : QFont::SansSerif);
    return f;
}

QFont CzcionkaAplikacji(QFont domyslna) {
    domyslna.setFamilies({QStringLiteral("DejaVu Sans")});
    return domyslna;
}

}  // namespace nemb
