#pragma once
// Uploads measurement photos to an enquiry, one multipart request per photo and one after the
// other. A failure stops at that photo: the ones before it stay on the server, the rest are not
// sent, and the failure reaches the caller.

#include "core/api/frappe_client.h"
#include "core/di/container.h"
#include "features/enquiry_zuri/domain/picked_image.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include <memory>

class MeasurementPhotoRepository {
public:
    explicit MeasurementPhotoRepository(std::shared_ptr<FrappeClient> client) : m_client(std::move(client)) {}

    // The stored file names, in order; an answer without a `message` object adds none.
    QCoro::Task<QStringList> attach(QString enquiry, QList<PickedImage> photos) const;

    // The name a photo is sent under: the last part of its path, "замер.jpg" when that is empty.
    static QString uploadName(const QString& path);

    static inline const QString attachPath = QStringLiteral("tavrin_manufacturing.api.measurement.attach_photo");

private:
    std::shared_ptr<FrappeClient> m_client;
};

extern const di::Provider<std::shared_ptr<MeasurementPhotoRepository>> measurementPhotoRepositoryProvider;
