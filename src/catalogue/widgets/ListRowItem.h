#pragma once

#include "platform/component/Component.h"
#include "platform/ui/IRecyclingListItem.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <vector>

// One row of a recycling list holding NumberCol items side by side. Its items
// are built from itemTemplate under anchor (a Row in the template lays them
// out) on the first reload and kept; the item at column c of row r shows
// entry c + r * NumberCol. QML names the count numberCol (a capital would
// read as a type name there).
class ListRowItem : public Component, public IRecyclingListItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int numberCol READ NumberCol WRITE SetNumberCol NOTIFY numberColChanged)
    Q_PROPERTY(QString itemTemplate READ itemTemplate WRITE setItemTemplate NOTIFY itemTemplateChanged)
    Q_PROPERTY(QQuickItem* anchor READ anchor WRITE setAnchor NOTIFY anchorChanged)
    Q_PROPERTY(int index READ index NOTIFY indexChanged)

public:
    explicit ListRowItem(QQuickItem* parent = nullptr);

    // Items per row; 2 by default.
    int NumberCol() const { return numberCol_; }
    void SetNumberCol(int columns);
    QString itemTemplate() const { return itemTemplate_; }
    void setItemTemplate(const QString& resourcePath);
    // The parent of the row's items; the row itself when unset.
    QQuickItem* anchor() const { return anchor_; }
    void setAnchor(QQuickItem* anchor);
    // The row index last given; -1 before the first reload.
    int index() const { return index_; }

    // The row's items, left to right; empty before the first reload.
    const std::vector<QQuickItem*>& Items() const { return items_; }

    // Builds the missing items, remembers the row and reloads each item with its entry.
    void Reload(RecyclingList& list, int index) override;

signals:
    void numberColChanged();
    void itemTemplateChanged();
    void anchorChanged();
    void indexChanged();

private:
    int numberCol_ = 2;
    QString itemTemplate_;
    QPointer<QQuickItem> anchor_;
    int index_ = -1;
    std::vector<QQuickItem*> items_;
};
