/*
 * Shows a train list as a painted table whose titles are drawn by a separate header widget. The
 * model keeps no cells: komorka() asks the list afresh each time, and gives the column's title for
 * row 0. The delegate paints from that same cell, with its colours, alignment and tick, and the
 * header borrows the view's delegate to paint row 0. Once the list has changed, odswiez() makes
 * the views ask again.
 */
#include "app/TrainListModel.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPalette>

namespace {

QColor kolor(nemb::Rgb c) { return QColor(c.r, c.g, c.b); }

// The sunken 12 x 12 check box, ticked or not, at (x, y).
void pole(QPainter* p, int x, int y, bool zaznaczone, const QPalette& pal) {
    p->fillRect(x, y, 12, 12, Qt::white);
    p->setPen(pal.color(QPalette::Dark));
    p->drawLine(x, y, x + 11, y);
    p->drawLine(x, y, x, y + 11);
    p->setPen(pal.color(QPalette::Shadow));
    p->drawLine(x + 1, y + 1, x + 10, y + 1);
    p->drawLine(x + 1, y + 1, x + 1, y + 10);
    // The light edges are drawn after the dark ones and so take the two shared corners, (x + 11,
    // y) and (x, y + 11).
    p->setPen(pal.color(QPalette::Light));
    p->drawLine(x, y + 11, x + 11, y + 11);
    p->drawLine(x + 11, y, x + 11, y + 11);
    p->setPen(pal.color(QPalette::Button));
    p->drawLine(x + 1, y + 10, x + 10, y + 10);
    p->drawLine(x + 10, y + 1, x + 10, y + 10);
    if (!zaznaczone) return;
    // Seven short strokes forming the tick.
    p->setPen(Qt::black);
    static const int dy[7] = {5, 6, 7, 6, 5, 4, 3};
    // Each stroke is three pixels high; the third, at x + 5, runs from y + 7 to y + 9 and is the
    // tick's lowest point.
    for (int k = 0; k < 7; ++k) p->drawLine(x + 3 + k, y + dy[k], x + 3 + k, y + dy[k] + 2);
}

}  // namespace

int TrainListModel::rowCount(const QModelIndex& rodzic) const {
    // The extra row is the header, so an empty list still has one row. Cells have no children,
    // hence 0 for a valid parent.
    return rodzic.isValid() ? 0 : static_cast<int>(wykaz_.Wiersze.size()) + 1;
}

int TrainListModel::columnCount(const QModelIndex& rodzic) const {
    return rodzic.isValid() ? 0 : nemb::TWykazPociagow::Kolumny;
}

nemb::TKomorkaWykazu TrainListModel::komorka(const QModelIndex& i) const {
    if (i.row() == 0) return nemb::TWykazPociagow::Naglowek(i.column());
    // The row is passed on unshifted, so the list's own rows are numbered from 1 to
    // Wiersze.size().
    return wykaz_.Komorka(i.column(), i.row());
}

QVariant TrainListModel::data(const QModelIndex& i, int rola) const {
    if (!i.isValid() || rola != Qt::DisplayRole) return {};
    const nemb::TKomorkaWykazu k = komorka(i);
    QString t = QString::fromStdString(k.Tekst);
    if (!k.Dzien.empty()) t = QString::fromStdString(k.Dzien) + " " + t;
    return t;
}

void TrainListModel::odswiez() {
    // Nothing stands between the two calls because the model reads the list directly. A reset also
    // makes attached views drop their selection.
    beginResetModel();
    endResetModel();
}

void TrainListDelegate::paint(QPainter* p, const QStyleOptionViewItem& opcja, const QModelIndex& i) const {
    // The cast is unchecked: the view must show a TrainListModel itself, not a proxy model over
    // one.
    const auto* model = static_cast<const TrainListModel*>(i.model());
    const nemb::TKomorkaWykazu k = model->komorka(i);
    const QRect r = opcja.rect;
    const QPalette& pal = opcja.palette;
    const bool naglowek = i.row() == 0;
    p->save();
    QFont f = opcja.font;
    f.setPointSize(naglowek ? 8 : 10);
    f.setBold(k.Pogrubiony);
    p->setFont(f);
    p->fillRect(r, kolor(k.Tlo));

    if (k.Wyrownanie == nemb::TWyrownanie::Przycisk) {
        // A button-face cell, with the highlighted row's triangle.
        p->fillRect(r, pal.color(QPalette::Button));
        p->setPen(pal.color(QPalette::Light));
        p->drawLine(r.topLeft(), r.topRight());
        p->drawLine(r.topLeft(), r.bottomLeft());
        p->setPen(pal.color(QPalette::Dark));
        p->drawLine(r.bottomLeft(), r.bottomRight());
        p->drawLine(r.topRight(), r.bottomRight());
        // The triangle reaches 15 pixels down, so cells lower than 20 go without it.
        if (k.Trojkat && r.height() >= 20) {
            const QPoint o = r.topLeft();
            const QPoint t[3] = {o + QPoint(4, 5), o + QPoint(4, 15), o + QPoint(9, 10)};
            p->setPen(Qt::black);
            p->setBrush(Qt::black);
            p->drawPolygon(t, 3);
        }
        // Leaving early, this branch must match save() itself; it also skips the grid lines below.
        p->restore();
        return;
    }

    p->setPen(kolor(k.Kolor));
    const QString tekst = QString::fromStdString(k.Tekst);
    switch (k.Wyrownanie) {
        case nemb::TWyrownanie::Lewo:
            p->drawText(r.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, tekst);
            break;
        case nemb::TWyrownanie::Prawo:
            p->drawText(r.adjusted(0, 0, -3, 0), Qt::AlignRight | Qt::AlignVCenter, tekst);
            break;
        case nemb::TWyrownanie::Srodek:
            p->drawText(r, Qt::AlignCenter, tekst);
            break;
        case nemb::TWyrownanie::DzienICzas:
            if (!k.Tekst.empty()) {
                // Day and time are centred on fixed points, 14 and 46 pixels from the left edge:
                // the time's box is 40 wide, so it begins at 46 - 20 = 26. An empty Tekst leaves
                // out the day too.
                p->drawText(QRect(r.left() + 14 - 14, r.top(), 28, r.height()), Qt::AlignCenter,
                            QString::fromStdString(k.Dzien));
                p->drawText(QRect(r.left() + 46 - 20, r.top(), 40, r.height()), Qt::AlignCenter, tekst);
            }
            break;
        case nemb::TWyrownanie::Pole:
            pole(p, r.left() + (r.width() - 12) / 2, r.top() + (r.height() - 12) / 2, k.Zaznaczone, pal);
            break;
        case nemb::TWyrownanie::Przycisk:
            break;
    }
    if (naglowek) {
        p->setPen(Qt::white);
        p->setBrush(Qt::NoBrush);
        p->drawRect(r.adjusted(0, 0, -1, -1));
    } else {
        p->setPen(pal.color(QPalette::Dark));
        p->drawLine(r.topRight(), r.bottomRight());
        p->drawLine(r.bottomLeft(), r.bottomRight());
    }
    p->restore();
}

TrainListHeader::TrainListHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionResizeMode(QHeaderView::Fixed);
    setSectionsClickable(false);
    setHighlightSections(false);
}

QSize TrainListHeader::sizeHint() const { return {QHeaderView::sizeHint().width(), Wysokosc}; }

void TrainListHeader::paintSection(QPainter* p, const QRect& r, int kolumna) const {
    // The font and the delegate come from the view, so the header must be its direct child;
    // otherwise, or without a model, nothing is painted.
    const auto* widok = qobject_cast<const QAbstractItemView*>(parentWidget());
    if (!widok || !model()) return;
    QStyleOptionViewItem opcja;
    opcja.initFrom(this);
    opcja.rect = r;
    opcja.font = widok->font();
    widok->itemDelegate()->paint(p, opcja, model()->index(0, kolumna));
}
