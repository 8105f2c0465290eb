/*
 * Provides an order's design by order name and the three actions that change it. Each action wraps
 * one repository call in a lambda and leaves the sending, and the renewed read of that order's
 * design, to sendThenReread. The order name therefore serves twice: in the request and as the key
 * of the read to renew.
 */
#include "features/orders/application/order_design_controller.h"

#include "features/orders/application/order_section_reads.h"
#include "features/orders/data/order_design_repository.h"

// The repository provider and the fetch method are template arguments, so the read needs no lambda
// of its own. constinit makes the compiler insist on constant initialization, which rules out
// trouble with the order of static initializers across source files.
constinit const di::Family<di::FutureProvider<OrderDesign>, QString> orderDesignProvider =
    orderSectionRead<orderDesignRepositoryProvider, &OrderDesignRepository::fetchDesign>(u"orderDesignProvider");

namespace {

const QString kDesignOutlived = QStringLiteral("The design actions outlived their container.");

}  // namespace

QCoro::Task<Json> OrderDesignActionsController::assign(QString designer, QString dueDate, QString orderName) const
{
    // This function is not a coroutine: it returns the task and its parameters are gone while the
    // request may still be running. The lambda therefore captures copies, never references; the
    // same holds for the other two actions.
    return sendThenReread<Json>(m_container, orderDesignRepositoryProvider, orderDesignProvider, orderName,
                                [designer, dueDate, orderName](const OrderDesignRepository& repository) {
                                    return repository.assignDesign(designer, dueDate, orderName);
                                },
                                kDesignOutlived);
}

QCoro::Task<Json> OrderDesignActionsController::deliver(QString orderName) const
{
    return sendThenReread<Json>(
        m_container, orderDesignRepositoryProvider, orderDesignProvider, orderName,
        [orderName](const OrderDesignRepository& repository) { return repository.deliverDesign(orderName); }, kDesignOutlived);
}

QCoro::Task<OrderDesignAttachment> OrderDesignActionsController::attachFile(QString fileName, QString fileUrl,
                                                                            QString orderName) const
{
    // The result type is named explicitly because this action returns the recorded attachment, not
    // plain Json.
    return sendThenReread<OrderDesignAttachment>(
        m_container, orderDesignRepositoryProvider, orderDesignProvider, orderName,
        [fileName, fileUrl, orderName](const OrderDesignRepository& repository) {
            return repository.attachFile(fileName, fileUrl, orderName);
        },
        kDesignOutlived);
}

// The controller keeps the container's address only in a QPointer, which turns null when the
// container is destroyed, so it does not extend the container's life.
constinit const di::Provider<std::shared_ptr<OrderDesignActionsController>> orderDesignActionsProvider(
    u"orderDesignActionsProvider",
    [](di::Ref ref) { return std::make_shared<OrderDesignActionsController>(&ref.container()); });
