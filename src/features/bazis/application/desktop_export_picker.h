#pragma once
// The desktop's export picker: the file dialog of Qt Quick Dialogs on the screen that asks. The
// screen places an `ExportPickerDialogs` element, which registers here while it lives
// (PickerDialogs, core/platform); a pick asks it to open the dialog and awaits the chosen files.
// Of several chosen files the first is read.
//
//   ExportPickerDialogs { id: dialogs; onOpenRequested: files.open() }
//   FileDialog { id: files; onAccepted: dialogs.chosen(selectedFiles); onRejected: dialogs.chosen([]) }

#include "core/platform/picker_dialogs.h"
#include "features/bazis/application/export_picker.h"

#include <QList>
#include <QStringList>
#include <QUrl>

class ExportPickerDialogs;

class DesktopExportPicker : public ExportPicker {
public:
    QCoro::Task<std::optional<PickedExport>> pickExport() override;

    void attach(ExportPickerDialogs* dialogs) { m_dialogs.attach(dialogs); }
    void detach(ExportPickerDialogs* dialogs) { m_dialogs.detach(dialogs); }

private:
    PickerDialogsLink<ExportPickerDialogs> m_dialogs;
};

class ExportPickerDialogs : public PickerDialogs {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit ExportPickerDialogs(QObject* parent = nullptr) : PickerDialogs(parent) {}
    ~ExportPickerDialogs() override;

    // From QML: the chosen files (none when cancelled).
    Q_INVOKABLE void chosen(const QList<QUrl>& files);

    void requestOpen();

protected:
    void registerWith(di::Container& container) override;

Q_SIGNALS:
    void openRequested();
    // To the waiting pick.
    void finished(const QStringList& paths);

private:
    std::weak_ptr<ExportPicker> m_picker;
    bool m_pending = false;
};
