#pragma once
// An order's installation in the container: the read per order name, released once no card shows
// it, and the actions the installation card calls. Each action reads the repository at the moment
// of the call, and only after a success reads the installation again; a failure passes to the
// caller unchanged and reloads nothing.
//
//   auto actions = container.read(orderInstallationActionsProvider);
//   co_await actions->schedule(QStringLiteral("2026-03-06"), installer, order);
//   co_await actions->complete(std::nullopt, order);

#include "core/di/container.h"
#include "features/orders/domain/order_installation.h"

#include <QPointer>
#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

extern const di::Family<di::FutureProvider<OrderInstallation>, QString> orderInstallationProvider;

class OrderInstallationActionsController {
public:
    explicit OrderInstallationActionsController(di::Container* container) : m_container(container) {}

    // Each returns the server's answer (an object, empty when it sent none).
    QCoro::Task<Json> schedule(QString installDate, QString installer, QString orderName) const;
    QCoro::Task<Json> complete(std::optional<QString> notes, QString orderName) const;

private:
    QPointer<di::Container> m_container;
};

extern const di::Provider<std::shared_ptr<OrderInstallationActionsController>> orderInstallationActionsProvider;
