#pragma once
// The train list's grid: a table model over the list's rows (row 0 is the
// header), the delegate that draws every cell as the list decides it, and
// the grid's fixed header, which draws row 0 through the same delegate so
// that the column titles stay in sight however far the list scrolls.
#include <QAbstractTableModel>
#include <QHeaderView>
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

class TrainListHeader : public QHeaderView {
    Q_OBJECT
public:
    static constexpr int Wysokosc = 16;
    explicit TrainListHeader(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* p, const QRect& r, int kolumna) const override;
};
