/*
 * Provides an order's installation by order name and the two actions that schedule and complete
 * it. Both actions go through sendThenReread with the installation read as the one to renew, so a
 * card showing the order picks up the new state without asking for it itself.
 */
#include "features/orders/application/order_installation_controller.h"

#include "features/orders/application/order_section_reads.h"
#include "features/orders/data/order_installation_repository.h"

// fetchInstallation is bound at compile time as a member pointer; its result must match the
// OrderInstallation this family declares.
constinit const di::Family<di::FutureProvider<OrderInstallation>, QString> orderInstallationProvider =
    orderSectionRead<orderInstallationRepositoryProvider, &OrderInstallationRepository::fetchInstallation>(
        u"orderInstallationProvider");

namespace {

const QString kInstallationOutlived = QStringLiteral("The installation actions outlived their container.");

}  // namespace

QCoro::Task<Json> OrderInstallationActionsController::schedule(QString installDate, QString installer,
                                                               QString orderName) const
{
    // The lambda owns copies of the date, installer and order name, because this plain function
    // returns before the task it hands out has to be finished.
    return sendThenReread<Json>(m_container, orderInstallationRepositoryProvider, orderInstallationProvider, orderName,
                                [installDate, installer, orderName](const OrderInstallationRepository& repository) {
                                    return repository.scheduleInstallation(installDate, installer, orderName);
                                },
                                kInstallationOutlived);
}

QCoro::Task<Json> OrderInstallationActionsController::complete(std::optional<QString> notes, QString orderName) const
{
    // The notes stay optional all the way to the repository, so std::nullopt remains distinct from
    // an empty text up to that call.
    return sendThenReread<Json>(m_container, orderInstallationRepositoryProvider, orderInstallationProvider, orderName,
                                [notes, orderName](const OrderInstallationRepository& repository) {
                                    return repository.completeInstallation(notes, orderName);
                                },
                                kInstallationOutlived);
}

// The actions object holds no installation data, only a guarded pointer to the container, so the
// same object serves every order; the order name comes with each call.
constinit const di::Provider<std::shared_ptr<OrderInstallationActionsController>> orderInstallationActionsProvider(
    u"orderInstallationActionsProvider",
    [](di::Ref ref) { return std::make_shared<OrderInstallationActionsController>(&ref.container()); });
