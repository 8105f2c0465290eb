/*
 * Sends the picked photos of an enquiry to the server and collects the names it stored them under,
 * awaiting each upload before the next begins.
 */
#include "features/enquiry_zuri/data/measurement_photo_repository.h"

#include "core/api/api_providers.h"
#include "features/enquiry_zuri/domain/enquiry_json.h"

QString MeasurementPhotoRepository::uploadName(const QString& path)
{
    // Without a slash lastIndexOf gives -1, so the cut starts at 0 and keeps the whole path.
    // "a/b.jpg" gives "b.jpg", and "a/" gives an empty text and so the fallback.
    const QString last = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    return last.isEmpty() ? QStringLiteral("замер.jpg") : last;
}

QCoro::Task<QStringList> MeasurementPhotoRepository::attach(QString enquiry, QList<PickedImage> photos) const
{
    // Copied before the first suspension: a session change may replace this repository meanwhile.
    const auto client = m_client;
    Json fields = Json::object();
    fields["enquiry"] = enquiry.toStdString();
    QStringList names;
    for (const PickedImage& photo : photos) {
        // The bytes are requested just before their own upload, so an unreadable photo ends the
        // loop after the earlier ones were sent.
        const Json body = co_await client->uploadFile(attachPath, photo.readBytes(), uploadName(photo.path()), fields);
        const Json* message = json::member(body, "message");
        // The list can be shorter than the photos, so the two must not be matched by index.
        if (message && message->is_object())
            names.append(enquiry_json::anyText(*message, "file_name"));
    }
    co_return names;
}

constinit const di::Provider<std::shared_ptr<MeasurementPhotoRepository>> measurementPhotoRepositoryProvider(
    u"measurementPhotoRepositoryProvider",
    [](di::Ref ref) { return std::make_shared<MeasurementPhotoRepository>(ref.watch(frappeClientProvider)); });
