#pragma once
// Sends the waiting commands when the window comes back to the foreground (the application state
// turns active after it was not); nothing else does anything.

#include "core/presentation/view_model.h"

class ShellLifecycle : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit ShellLifecycle(QObject* parent = nullptr);

    // The reaction to a state change; public for tests.
    void applicationStateChanged(Qt::ApplicationState state);

protected:
    void started() override;

private:
    Qt::ApplicationState m_last = Qt::ApplicationActive;
};
