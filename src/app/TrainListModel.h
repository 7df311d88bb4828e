#pragma once
// The train list's grid: a table model over the list's rows (row 0 is the
// header, drawn like the others) and the delegate that draws every cell as
// the list decides it.
#include <QAbstractTableModel>
#include <QStyledItemDelegate>

#include "posts/SepeWykaz.h"

class TrainListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit TrainListModel(nemb::TWykazPociagow& wykaz, QObject* parent = nullptr)
        : QAbstractTableModel(parent), wykaz_(wykaz) {}

    int rowCount(const QModelIndex& rodzic = {}) const override;
    int columnCount(const QModelIndex& rodzic = {}) const override;
    QVariant data(const QModelIndex& i, int rola = Qt::DisplayRole) const override;

    nemb::TKomorkaWykazu komorka(const QModelIndex& i) const;
    // The list changed: every row anew.
    void odswiez();

private:
    nemb::TWykazPociagow& wykaz_;
};

class TrainListDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& opcja, const QModelIndex& i) const override;
};
