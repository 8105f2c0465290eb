/*
 * Performs the writes of the enquiry flow and then invalidates the reads they made stale. Each
 * coroutine takes a guarded pointer to the container and fetches its repositories through it
 * before suspending. Once the server has answered, it uses the container only if that still
 * exists, and the result reaches the caller either way. An exception from an awaited call skips
 * the invalidation, so a failed write triggers no reload.
 */
#include "features/enquiry_zuri/application/enquiry_zuri_actions_controller.h"

#include "core/config/app_config.h"
#include "features/enquiry_zuri/application/enquiry_pipeline.h"
#include "features/enquiry_zuri/data/enquiry_zuri_repository.h"
#include "features/enquiry_zuri/data/measurement_photo_repository.h"

namespace {

// For use before the first suspension, where a vanished container is an error. After a wait it is
// an expected case, so the code there tests the pointer instead of calling this.
di::Container& alive(const QPointer<di::Container>& container)
{
    if (!container)
        throw StateError(QStringLiteral("The enquiry actions outlived their container."));
    return *container;
}

// A screen that closed meanwhile may have taken the container with it; then there is nothing left
// to reload.
void reloadPipeline(const QPointer<di::Container>& container, const QString& capture)
{
    if (container)
        container->invalidate(enquiryPipelineProvider(capture));
}

}  // namespace

// The coroutines below copy the container guard before their first suspension and never touch
// `this` afterwards: the controller is a provider's value and may be replaced while they wait.

QCoro::Task<ConvertResult> EnquiryZuriActionsController::convert(QString capture,
                                                                 std::optional<QString> chosenCustomer,
                                                                 QString customerName,
                                                                 std::optional<QString> measurer) const
{
    // The copy lives in the coroutine's frame and turns null when the container is destroyed,
    // which is what makes the tests after the wait valid.
    const QPointer<di::Container> container = m_container;
    const auto repository = alive(container).read(enquiryZuriRepositoryProvider);
    ConvertResult result = co_await repository->convertCapture(capture, chosenCustomer, customerName, measurer);
    reloadPipeline(container, capture);
    if (container)
        container->invalidate(recentCapturesProvider);
    co_return result;
}

QCoro::Task<MeasurementResult> EnquiryZuriActionsController::recordMeasurement(
    QString capture, QString enquiry, std::optional<QString> dimensions, std::optional<QString> notes,
    QString addressLine, QString city, QList<PickedImage> images) const
{
    const QPointer<di::Container> container = m_container;
    const auto repository = alive(container).read(enquiryZuriRepositoryProvider);
    // Both repositories are read before the upload. Read after it, a container that closed
    // meanwhile would make alive() throw with the photos already sent and the measurement not
    // recorded.
    const auto photos = alive(container).read(measurementPhotoRepositoryProvider);
    QStringList names;
    if (!images.isEmpty())
        names = co_await photos->attach(enquiry, images);
    MeasurementResult result =
        co_await repository->recordMeasurement(enquiry, dimensions, notes, addressLine, city, names);
    reloadPipeline(container, capture);
    co_return result;
}

QCoro::Task<ProposalResult> EnquiryZuriActionsController::draftProposal(QString capture, QString enquiry,
                                                                        QList<ProposalItem> items) const
{
    const QPointer<di::Container> container = m_container;
    const auto repository = alive(container).read(enquiryZuriRepositoryProvider);
    ProposalResult result = co_await repository->draftProposal(enquiry, items);
    reloadPipeline(container, capture);
    co_return result;
}

QCoro::Task<OrderAcceptResult> EnquiryZuriActionsController::acceptOrder(QString capture, QString deliverOn,
                                                                         QString quotation) const
{
    const QPointer<di::Container> container = m_container;
    const auto repository = alive(container).read(enquiryZuriRepositoryProvider);
    // The two strings change places here: acceptOrder takes the date first, acceptQuotation the
    // quotation. Both are QString, so the compiler would not notice a mix-up.
    OrderAcceptResult result = co_await repository->acceptQuotation(quotation, deliverOn);
    reloadPipeline(container, capture);
    // The provider's value is a function, called here with the container. It must not throw: the
    // order is already accepted, and an exception would reach the caller in place of the result.
    if (container)
        container->read(acceptedOrderReadsProvider)(*container);
    co_return result;
}

// The controller is given only the container and keeps it as a guarded pointer, so a caller may
// hold the controller longer than the container lives.
constinit const di::Provider<std::shared_ptr<EnquiryZuriActionsController>> enquiryZuriActionsProvider(
    u"enquiryZuriActionsProvider",
    [](di::Ref ref) { return std::make_shared<EnquiryZuriActionsController>(&ref.container()); });
