#pragma once
// Rows as QML's views read them: a list model whose roles are named once, each row a map from role
// name to value. Delegates declare the roles they read as required properties:
//
//   m_tiles = new RowListModel({"title", "icon", "path"}, this);
//   m_tiles->setRows({QVariantMap{{"title", ...}, {"icon", ...}, {"path", ...}}});
//
//   Repeater { model: hub.tiles; delegate: Tile { required property string title; ... } }
//
// Appending rows inserts them and replacing rows in place changes only those rows, so a view keeps
// its delegates and its scroll position; anything else resets the model.

#include <QAbstractListModel>
#include <QByteArray>
#include <QList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class RowListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by a view model")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    // `roles` are the names the delegates read, in the order of their roles.
    explicit RowListModel(QList<QByteArray> roles, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    const QList<QVariantMap>& rows() const { return m_rows; }
    // One row as the delegates see it.
    Q_INVOKABLE QVariantMap row(int index) const { return m_rows.value(index); }

    void setRows(QList<QVariantMap> rows);

Q_SIGNALS:
    void countChanged();

private:
    QList<QByteArray> m_roles;
    QList<QVariantMap> m_rows;
};
