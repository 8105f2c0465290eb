/*
 * Lets the user pick an export file through a dialog on the current screen and reads it within a
 * size limit. The dialog element registers itself with the picker; pickExport asks it to open and
 * suspends until finished delivers the paths. No path means a cancelled pick, and the first path
 * goes to readExportFile.
 */
#include "features/bazis/application/desktop_export_picker.h"

#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <qcoro/qcorosignal.h>

PickedExport readExportFile(const QString& path, qint64 limit)
{
    const QString fileName = QFileInfo(path).fileName();
    QFile file(path);
    // Refuses a large file before reading it. A missing file has size 0, passes here and fails at
    // open.
    if (file.size() > limit)
        throw ExportFileTooLarge(fileName, limit);
    if (!file.open(QIODevice::ReadOnly))
        throw PlatformPickerFailure(QStringLiteral("read_failed"), QStringLiteral("Could not read the file %1.").arg(fileName));
    // Never more than the limit in memory, also when the file grows while it is read.
    QByteArray bytes = file.read(limit + 1);
    // With a limit of 10, up to 11 bytes are requested: 10 are accepted, 11 prove the file too
    // large.
    if (bytes.size() > limit)
        throw ExportFileTooLarge(fileName, limit);
    return PickedExport{fileName, std::move(bytes)};
}

QCoro::Task<std::optional<PickedExport>> DesktopExportPicker::pickExport()
{
    QPointer<ExportPickerDialogs> dialogs = m_dialogs.current();
    if (!dialogs)
        throw PlatformPickerFailure(QStringLiteral("no_file_picker"), QStringLiteral("No file dialog is open."));
    dialogs->requestOpen();
    const QStringList paths = co_await qCoro(dialogs.data(), &ExportPickerDialogs::finished);
    if (paths.isEmpty())
        co_return std::nullopt;
    co_return readExportFile(paths.first());
}

ExportPickerDialogs::~ExportPickerDialogs()
{
    if (auto picker = std::dynamic_pointer_cast<DesktopExportPicker>(m_picker.lock()))
        picker->detach(this);
    // Without this signal a pick still waiting would not learn that its dialog is gone; the empty
    // list ends it as cancelled.
    if (m_pending)
        Q_EMIT finished({});
}

void ExportPickerDialogs::registerWith(di::Container& container)
{
    const std::shared_ptr<ExportPicker> picker = container.read(exportPickerProvider);
    m_picker = picker;
    if (auto desktop = std::dynamic_pointer_cast<DesktopExportPicker>(picker))
        desktop->attach(this);
}

void ExportPickerDialogs::requestOpen()
{
    m_pending = true;
    Q_EMIT openRequested();
}

void ExportPickerDialogs::chosen(const QList<QUrl>& files)
{
    // Cleared before the signal, so the destructor doesn't report the same pick again.
    m_pending = false;
    Q_EMIT finished(pathsOf(files));
}

constinit const di::Provider<std::shared_ptr<ExportPicker>> exportPickerProvider(
    u"exportPickerProvider",
    [](di::Ref) -> std::shared_ptr<ExportPicker> { return std::make_shared<DesktopExportPicker>(); });
