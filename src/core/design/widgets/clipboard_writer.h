#pragma once
// Puts a text on the system clipboard for QML, which has no clipboard of its own. A small element a
// component makes for itself (the kit's copy button does), not a global.
//
//   ClipboardWriter { id: clipboard }
//   onClicked: clipboard.copy(step.text)

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class ClipboardWriter : public QObject {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit ClipboardWriter(QObject* parent = nullptr) : QObject(parent) {}

    // The text exactly as given: nothing trimmed, nothing converted. False when there is no
    // clipboard to write to (no application with a display).
    Q_INVOKABLE bool copy(const QString& text) const;
};
