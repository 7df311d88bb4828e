#include "view/qt/Czcionki.h"

#include <QStringList>

namespace nemb {

QString ZastepczaRodzina(const QString& rodzina) {
    const QString r = rodzina.toLower();
    if (r.contains(QStringLiteral("courier")) || r.contains(QStringLiteral("mono")) ||
        r.contains(QStringLiteral("console")) || r.contains(QStringLiteral("fixed")))
        return QStringLiteral("DejaVu Sans Mono");
    if (r.contains(QStringLiteral("times")) || (r.contains(QStringLiteral("serif")) && !r.contains(QStringLiteral("sans"))))
        return QStringLiteral("DejaVu Serif");
    return QStringLiteral("DejaVu Sans");
}

QFont Czcionka(const QString& rodzina) {
    QFont f;
    const QString zastepcza = ZastepczaRodzina(rodzina);
    f.setFamilies(rodzina.isEmpty() || rodzina == zastepcza ? QStringList{zastepcza} : QStringList{rodzina, zastepcza});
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
