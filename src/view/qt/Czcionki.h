#pragma once
// The program's fonts. The texts name the families the station was drawn
// with ("Arial", "Verdana", "Courier New", "Times New Roman"); where a
// machine lacks one, the DejaVu family that the set-up scripts install
// stands in (sans, mono or serif alike), never whatever font the machine
// happens to offer, so that a picture depends only on what the set-up put
// there.
#include <QFont>
#include <QString>

namespace nemb {

// The font of family `rodzina` when the machine has it, else its DejaVu
// stand-in. Needs the Qt application.
QFont Czcionka(const QString& rodzina);

// The family that stands in for `rodzina`: "DejaVu Sans Mono" for a fixed
// width one, "DejaVu Serif" for a serif one, "DejaVu Sans" for the rest.
QString ZastepczaRodzina(const QString& rodzina);

// The application's own font: the platform's size, in "DejaVu Sans".
QFont CzcionkaAplikacji(QFont domyslna);

}  // namespace nemb
