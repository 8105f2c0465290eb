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
    // Throws PickedImageReadFailure when the file cannot be read (moved or deleted meanwhile).
    QByteArray readBytes() const;

    bool operator==(const PickedImage&) const = default;

private:
    QString m_path;
    std::optional<QByteArray> m_bytes;
};

class PickedImageReadFailure : public std::runtime_error {
public:
    explicit PickedImageReadFailure(const QString& message) : std::runtime_error(message.toStdString()) {}
};
