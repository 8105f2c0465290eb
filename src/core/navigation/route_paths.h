#pragma once
// Locations of the detail screens that lists, cards, search results and events open.

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class Routes : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE static QString customer(const QString& name);
    Q_INVOKABLE static QString lead(const QString& name);
    Q_INVOKABLE static QString deal(const QString& name);
    Q_INVOKABLE static QString stockItem(const QString& itemCode);
    Q_INVOKABLE static QString workOrder(const QString& name);
    Q_INVOKABLE static QString order(const QString& name);
    // The design import for an order: the name travels in the query, percent-encoded whole, so the
    // screen receives it as it is ("&", "+", "#", "/" and blanks included).
    Q_INVOKABLE static QString bazisImport(const QString& salesOrder);
    // The tag a list card's title shares with the title of the detail screen it opens.
    Q_INVOKABLE static QString heroTag(const QString& name);

    // A document name made safe as one path segment: only the characters that would end the
    // segment or start an escape ("/", "?", "#", "%") are percent-encoded, so names stay readable.
    static QString segment(const QString& name);
};
