#pragma once
// The measurement card's form: the dimensions, notes, address and city, the photos picked from
// files or taken with the camera, and the record. The photos are kept as their paths in pick order;
// each is read from disk for its thumbnail and again for the upload. A photo over the size limit is
// refused when it is picked, and the upload checks again before it reads a file. Camera shots are
// removed from the device when they are taken off the list, refused, recorded (they then leave the
// list too) or when the card goes; picked files are never removed.

#include "core/presentation/row_list_model.h"
#include "core/presentation/view_model.h"
#include "features/enquiry_zuri/domain/picked_image.h"

#include <QList>
#include <memory>

class AppLocalizations;

class MeasurementStepViewModel : public ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString capture READ capture WRITE setCapture NOTIFY changed)
    Q_PROPERTY(QString enquiry READ enquiry WRITE setEnquiry NOTIFY changed)
    Q_PROPERTY(QString dimensions READ dimensions WRITE setDimensions NOTIFY changed)
    Q_PROPERTY(QString notes READ notes WRITE setNotes NOTIFY changed)
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY changed)
    Q_PROPERTY(QString city READ city WRITE setCity NOTIFY changed)
    // One row per picked photo, in pick order: `path`, `url` (for the thumbnail), `hasBytes` (an
    // empty or unreadable file shows the placeholder).
    Q_PROPERTY(RowListModel* photos READ photos CONSTANT)
    Q_PROPERTY(int photoCount READ photoCount NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    // The top banner and the photo banner; "" for none.
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString photoError READ photoError NOTIFY changed)
    // "Take photo" is offered only where a camera exists.
    Q_PROPERTY(bool cameraAvailable READ cameraAvailable NOTIFY changed)
public:
    explicit MeasurementStepViewModel(QObject* parent = nullptr);
    ~MeasurementStepViewModel() override;

    QString capture() const { return m_capture; }
    void setCapture(const QString& value) { set(m_capture, value); }
    QString enquiry() const { return m_enquiry; }
    void setEnquiry(const QString& value) { set(m_enquiry, value); }
    QString dimensions() const { return m_dimensions; }
    void setDimensions(const QString& value) { set(m_dimensions, value); }
    QString notes() const { return m_notes; }
    void setNotes(const QString& value) { set(m_notes, value); }
    QString address() const { return m_address; }
    void setAddress(const QString& value) { set(m_address, value); }
    QString city() const { return m_city; }
    void setCity(const QString& value) { set(m_city, value); }
    RowListModel* photos() const { return m_photos; }
    int photoCount() const { return int(m_images.size()); }
    bool busy() const { return m_busy; }
    QString error() const { return m_error; }
    QString photoError() const { return m_photoError; }
    bool cameraAvailable() const { return m_cameraAvailable; }
    const QList<PickedImage>& images() const { return m_images; }

    Q_INVOKABLE void pickFromGallery();
    Q_INVOKABLE void takePhoto();
    Q_INVOKABLE void removePhoto(int index);
    Q_INVOKABLE void record();

Q_SIGNALS:
    void changed();

protected:
    void started() override;

private:
    void set(QString& field, const QString& value);
    void addPicked(const QList<PickedImage>& picked);
    void syncPhotos();
    QString text(const char* key) const;
    QString tooLargeText(const QString& fileName) const;
    void pickFailed(const std::exception_ptr& failure);
    // Camera shots leave the device once uploaded or dropped (see camera_shots.h).
    static void discardShots(const QList<PickedImage>& images);
    void discardIfUnlisted(const PickedImage& image);

    QString m_capture;
    QString m_enquiry;
    QString m_dimensions;
    QString m_notes;
    QString m_address;
    QString m_city;
    QList<PickedImage> m_images;
    RowListModel* m_photos;
    bool m_busy = false;
    QString m_error;
    QString m_photoError;
    bool m_cameraAvailable = false;
    std::shared_ptr<const AppLocalizations> m_l10n;
};
