#pragma once
// One stack of the router as a list model for a Repeater. Rows are matched by page id when the stack
// changes, so a page that stays keeps its delegate (and its screen's state).

#include <QAbstractListModel>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class PageListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by Navigation")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { PageIdRole = Qt::UserRole + 1, KindRole, ScreenUrlRole, RouteRole };

    struct Row {
        quint64 id = 0;         // 0 for the shell
        bool shell = false;
        QUrl screenUrl;
        QVariantMap route;
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    int count() const { return int(m_rows.size()); }

    // Changes the rows into `rows` with removals, moves and inserts by id.
    void sync(const QList<Row>& rows);
    const QList<Row>& rows() const { return m_rows; }

Q_SIGNALS:
    void countChanged();

private:
    QList<Row> m_rows;
};
