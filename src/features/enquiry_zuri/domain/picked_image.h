#pragma once
// An image the user picked for a measurement: a file with a path and readable bytes. The bytes are
// read when they are needed (for a thumbnail, for the upload), not when the image is picked. A
// picker that already holds the bytes (a camera shot kept in memory, a test) hands them over.

#include <QByteArray>
#include <QString>
#include <optional>
#include <stdexcept>

class PickedImage {
public:
    explicit PickedImage(QString path) : m_path(std::move(path)) {}
    PickedImage(QString path, QByteArray bytes) : m_path(std::move(path)), m_bytes(std::move(bytes)) {}

    const QString& path() const { return m_path; }
    // The file's name without its folders.
    QString fileName() const;
    // The size of the bytes as they stand now (0 for a file that cannot be read).
    qint64 size() const;
    // Throws PickedImageTooLarge when the photo has grown past `maxBytes` since it was picked, and
    // PickedImageReadFailure when the file cannot be read (moved or deleted meanwhile).
    QByteArray readBytes() const;

    // A photo larger than this is not sent: a server keeps its uploads far smaller, and reading a
    // huge file whole would stall the window.
    static constexpr qint64 maxBytes = 20 * 1024 * 1024;
    static constexpr int maxMegabytes = 20;

    bool operator==(const PickedImage&) const = default;

private:
    QString m_path;
    std::optional<QByteArray> m_bytes;
};

class PickedImageReadFailure : public std::runtime_error {
public:
    explicit PickedImageReadFailure(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// A photo over PickedImage::maxBytes; the screen words it with the file's name and the limit.
class PickedImageTooLarge : public PickedImageReadFailure {
public:
    explicit PickedImageTooLarge(QString fileName)
        : PickedImageReadFailure(QStringLiteral("The photo %1 is larger than %2 MB.").arg(fileName).arg(PickedImage::maxMegabytes)),
          m_fileName(std::move(fileName)) {}
    const QString& fileName() const { return m_fileName; }

private:
    QString m_fileName;
};
