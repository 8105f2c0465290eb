#pragma once
// What the desktop's pickers share. A pick opens a dialog that belongs to the screen that asks: the
// screen places a dialogs element (a QML element derived from PickerDialogs), which registers with
// its picker (read from the container) when it is made; the picker asks the newest registered one
// to open its dialog and awaits its answer signal. A dialogs element that goes away answers what
// is pending as cancelled.
//
//   class FooDialogs : public PickerDialogs { ... void registerWith(di::Container& c) override; };
//   class DesktopFooPicker { PickerDialogsLink<FooDialogs> m_dialogs; ... m_dialogs.current() ... };

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <stdexcept>

namespace di {
class Container;
}

// A failure as a platform picker reports it: a code of its own and a text (either may be empty). A
// cancel is no failure: a pick gives nothing then.
class PlatformPickerFailure : public std::runtime_error {
public:
    PlatformPickerFailure(QString code, QString message)
        : std::runtime_error(message.toStdString()), m_code(std::move(code)), m_message(std::move(message)) {}
    const QString& code() const { return m_code; }
    const QString& message() const { return m_message; }

private:
    QString m_code;
    QString m_message;
};

class PickerDialogs : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ANONYMOUS
public:
    explicit PickerDialogs(QObject* parent = nullptr) : QObject(parent) {}

    void classBegin() override {}
    // Registers with the picker of the engine's container (none in a component test).
    void componentComplete() override;

    // The local paths of a file dialog's chosen files, in the dialog's order.
    static QStringList pathsOf(const QList<QUrl>& files);

protected:
    // Reads the picker from the container and registers with it; a container without one leaves
    // the element unregistered, so that picks fail with their picker's own text.
    virtual void registerWith(di::Container& container);
};

// A desktop picker's hold on the newest registered dialogs element; released when it goes away.
template <class Dialogs>
class PickerDialogsLink {
public:
    void attach(Dialogs* dialogs) { m_dialogs = dialogs; }
    void detach(Dialogs* dialogs)
    {
        if (m_dialogs == dialogs)
            m_dialogs = nullptr;
    }
    Dialogs* current() const { return m_dialogs.data(); }

private:
    QPointer<Dialogs> m_dialogs;
};
