/*
 * Collects the measurement form and its photos, then sends them as one record. Gallery and camera
 * picks both end in addPicked() or pickFailed(), and m_images is the source from which
 * syncPhotos() rebuilds the rows shown. record() works on a snapshot of the form, so the user can
 * go on editing while it runs. The camera shots' files are owned here: whichever step drops a shot
 * from the list also discards its file, except that a running record takes care of the shots it
 * sends.
 */
#include "features/enquiry_zuri/presentation/measurement_step_view_model.h"
#include "core/api/frappe_exception.h"

#include "features/enquiry_zuri/application/camera_shots.h"
#include "features/enquiry_zuri/application/enquiry_zuri_actions_controller.h"
#include "features/enquiry_zuri/application/image_picker_service.h"
#include "features/enquiry_zuri/presentation/enquiry_presentation.h"
#include "l10n/app_localizations.h"

#include <QPointer>
#include <QUrl>

// The English texts are set at once, so that text() and tooLargeText() have a table to read before
// started() follows the active language, or when there is no container.
MeasurementStepViewModel::MeasurementStepViewModel(QObject* parent)
    : ViewModel(logEnquiry, parent), m_photos(new RowListModel({"path", "url", "hasBytes"}, this)),
      m_l10n(lookupAppLocalizations(QStringLiteral("en")))
{
}

MeasurementStepViewModel::~MeasurementStepViewModel()
{
    // The card goes: its shots are dropped. A record still on its way needs them; it removes them
    // once it is done.
    if (!m_busy)
        discardShots(m_images);
}

// Static, so that the task in record() can still call it after the view model is gone.
void MeasurementStepViewModel::discardShots(const QList<PickedImage>& images)
{
    for (const PickedImage& image : images)
        camera_shots::discard(image.path());
}

// Call this only once the image has been taken out of m_images or was never added; otherwise the
// check finds the image itself and its file stays.
void MeasurementStepViewModel::discardIfUnlisted(const PickedImage& image)
{
    // The same shot may be listed twice (picked again from its folder): it stays while listed.
    if (!m_images.contains(image))
        camera_shots::discard(image.path());
}

void MeasurementStepViewModel::started()
{
    if (!container())
        return;
    follow(appLocalizationsProvider, [this](const std::shared_ptr<const AppLocalizations>& next) { m_l10n = next; });
    guarded("Camera not looked for", [this] {
        m_cameraAvailable = container()->read(imagePickerServiceProvider)->hasCamera();
        Q_EMIT changed();
    });
}

// Writing the same value again emits nothing, which keeps a two-way binding from echoing each
// write back as a change.
void MeasurementStepViewModel::set(QString& field, const QString& value)
{
    if (field == value)
        return;
    field = value;
    Q_EMIT changed();
}

QString MeasurementStepViewModel::text(const char* key) const
{
    return m_l10n->text(QString::fromLatin1(key));
}

QString MeasurementStepViewModel::tooLargeText(const QString& fileName) const
{
    return m_l10n->format(QStringLiteral("enquiryZuriPhotoTooLarge"),
                          {{QStringLiteral("file"), fileName}, {QStringLiteral("limit"), PickedImage::maxMegabytes}});
}

// Call after each change to m_images: removePhoto() takes a row number as an index into that list,
// so rows and images must stay in the same order. The callers emit changed() themselves, because
// photoCount is announced by it and not by the row model.
void MeasurementStepViewModel::syncPhotos()
{
    QList<QVariantMap> rows;
    for (const PickedImage& image : m_images)
        rows.append(QVariantMap{{QStringLiteral("path"), image.path()},
                                {QStringLiteral("url"), QUrl::fromLocalFile(image.path()).toString()},
                                {QStringLiteral("hasBytes"), image.size() > 0}});
    m_photos->setRows(std::move(rows));
}

void MeasurementStepViewModel::addPicked(const QList<PickedImage>& picked)
{
    // An empty pick leaves the photo banner as it was; any other pick replaces it, so a pick with
    // nothing refused clears the earlier message.
    if (picked.isEmpty())
        return;
    QStringList refused;
    for (const PickedImage& image : picked) {
        // Each photo is judged alone, and a file of exactly maxBytes is accepted. Of three picked
        // with one too large, two join the list and the banner gets one line.
        if (image.size() > PickedImage::maxBytes) {
            refused.append(tooLargeText(image.fileName()));
            discardIfUnlisted(image);
        } else {
            m_images.append(image);
        }
    }
    m_photoError = refused.join(QLatin1Char('\n'));
    syncPhotos();
    Q_EMIT changed();
}

void MeasurementStepViewModel::pickFailed(const std::exception_ptr& failure)
{
    // Rethrowing is the way to learn the type behind an exception_ptr: a denied permission gets
    // its own text, any other failure the general one.
    try {
        std::rethrow_exception(failure);
    } catch (const ImagePickerPermissionException&) {
        m_photoError = text("enquiryZuriPhotoPermissionDenied");
    } catch (...) {
        m_photoError = errorText(std::current_exception());
    }
    Q_EMIT changed();
}

void MeasurementStepViewModel::pickFromGallery()
{
    // The card may go while the picker is open, so the task holds a QPointer and tests it after
    // the wait, before touching any member. The failure is stored first so that one test covers
    // both outcomes.
    launch("Photos not picked", [self = QPointer<MeasurementStepViewModel>(this)](di::Container& c) -> QCoro::Task<void> {
        const auto picker = c.read(imagePickerServiceProvider);
        QList<PickedImage> picked;
        std::exception_ptr failure;
        try {
            picked = co_await picker->pickMultiImage();
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self)
            co_return;
        if (failure)
            self->pickFailed(failure);
        else
            self->addPicked(picked);
    });
}

void MeasurementStepViewModel::takePhoto()
{
    launch("Photo not taken", [self = QPointer<MeasurementStepViewModel>(this)](di::Container& c) -> QCoro::Task<void> {
        const auto picker = c.read(imagePickerServiceProvider);
        std::optional<PickedImage> shot;
        std::exception_ptr failure;
        try {
            shot = co_await picker->pickImageFromCamera();
        } catch (...) {
            failure = std::current_exception();
        }
        if (!self)
            co_return;
        // No failure and no shot means that nothing was taken: the list and the banner stay as
        // they are.
        if (failure)
            self->pickFailed(failure);
        else if (shot)
            self->addPicked({*shot});
    });
}

void MeasurementStepViewModel::removePhoto(int index)
{
    if (index < 0 || index >= m_images.size())
        return;
    // Taken out before the discard check, which would otherwise find this very entry. If the same
    // shot is listed twice, removing one entry keeps the file for the other.
    const PickedImage removed = m_images.takeAt(index);
    discardIfUnlisted(removed);
    syncPhotos();
    Q_EMIT changed();
}

void MeasurementStepViewModel::record()
{
    if (m_busy || !container())
        return;
    const QString dimensions = m_dimensions.trimmed();
    const QString notes = m_notes.trimmed();
    // One of dimensions, notes or photos is enough. Text of blanks only counts as empty after
    // trimming, and an address or city alone does not make a record.
    if (dimensions.isEmpty() && notes.isEmpty() && m_images.isEmpty()) {
        m_error = text("enquiryZuriDimensions");
        Q_EMIT changed();
        return;
    }
    m_photoError.clear();
    // Empty dimensions or notes are passed on as absent, while the address and city go as plain
    // strings that may be empty.
    const auto optional = [](const QString& s) { return s.isEmpty() ? std::nullopt : std::optional<QString>(s); };
    // The list may grow during the upload, so the task and the success step both refer to this
    // copy: only photos that were really sent are dropped afterwards.
    const QList<PickedImage> images = m_images;
    launchAction(
        "Measurement not recorded", m_busy, m_error, [this] { Q_EMIT changed(); },
        [self = QPointer<MeasurementStepViewModel>(this), capture = m_capture, enquiry = m_enquiry,
         dimensions = optional(dimensions), notes = optional(notes), address = m_address.trimmed(),
         city = m_city.trimmed(), images](di::Container& c) -> QCoro::Task<void> {
            try {
                const auto actions = c.read(enquiryZuriActionsProvider);
                co_await actions->recordMeasurement(capture, enquiry, dimensions, notes, address, city, images);
            } catch (...) {
                // The card went while this ran: nobody can send its shots again.
                if (!self)
                    discardShots(images);
                // Passed on so that the failure still reaches the banner. While the card exists
                // its shots are kept, and the user can press record again.
                throw;
            }
            // Uploaded: the shots leave the device.
            discardShots(images);
        },
        [this](const std::exception_ptr& failure) {
            // The upload's own size check is worded like a refusal at picking, with the file name
            // and the limit.
            try {
                std::rethrow_exception(failure);
            } catch (const PickedImageTooLarge& e) {
                return tooLargeText(e.fileName());
            } catch (...) {
                return errorText(failure);
            }
        },
        [this, images] {
            // The uploaded shots leave the list too, as their files are gone. Photos picked from the
            // user's folders stay listed.
            QList<PickedImage> kept;
            // An entry goes only if it was sent and is a camera shot. With shot A and gallery file
            // B sent and shot C taken meanwhile, B and C remain.
            for (const PickedImage& image : m_images)
                if (!images.contains(image) || !camera_shots::isShot(image.path()))
                    kept.append(image);
            m_images = kept;
            syncPhotos();
            Q_EMIT changed();
        });
}
