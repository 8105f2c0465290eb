#pragma once
// Where the import screen gets its export: one file with the extension xml or txt, its name and its
// whole content. A cancel gives none; a failure throws (PlatformPickerFailure, ExportFileTooLarge).
// The desktop's picker is DesktopExportPicker (desktop_export_picker.h); tests put a fake in
// `exportPickerProvider`'s place (tests/support/fake_export_picker.h).
//
//   const std::optional<PickedExport> picked = co_await container.read(exportPickerProvider)->pickExport();

#include "core/di/container.h"
#include "core/platform/picker_dialogs.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <stdexcept>

struct PickedExport {
    QString fileName;  // as the picker names it, without folders
    QByteArray bytes;

    bool operator==(const PickedExport&) const = default;
};

// An export over the limit: refused before it is read, so a stray huge file never fills the memory
// or goes to the server. The screen words it with the file's name and the limit.
class ExportFileTooLarge : public std::runtime_error {
public:
    ExportFileTooLarge(QString fileName, qint64 limitBytes)
        : std::runtime_error("export file too large"), m_fileName(std::move(fileName)), m_limitBytes(limitBytes) {}
    const QString& fileName() const { return m_fileName; }
    qint64 limitBytes() const { return m_limitBytes; }

private:
    QString m_fileName;
    qint64 m_limitBytes;
};

class ExportPicker {
public:
    virtual ~ExportPicker() = default;
    // None when the user chooses nothing.
    virtual QCoro::Task<std::optional<PickedExport>> pickExport() = 0;

    // Exports larger than this are refused: 50 MB.
    static constexpr qint64 maxBytes = 50LL * 1024 * 1024;
    static constexpr int maxMegabytes = 50;
};

// Reads the file at `path` whole, reading at most `limit` + 1 bytes: ExportFileTooLarge when it is
// larger than `limit` (by its size, or by what could be read when it grew meanwhile),
// PlatformPickerFailure "read_failed" when it cannot be opened.
PickedExport readExportFile(const QString& path, qint64 limit = ExportPicker::maxBytes);

// The desktop's picker.
extern const di::Provider<std::shared_ptr<ExportPicker>> exportPickerProvider;
