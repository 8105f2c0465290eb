#pragma once
// The router as QML sees it. `RouterView` makes one to show the stacks; any other QML object reaches
// the same router through the attached form: `Navigation.push(Routes.deal(name))`,
// `Navigation.currentBranch`. Both find the router in the engine's container (routerProvider).

#include "core/navigation/page_list_model.h"
#include "core/navigation/router.h"

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <memory>

class Navigation : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    QML_ATTACHED(Navigation)
    Q_PROPERTY(QString location READ location NOTIFY changed)
    Q_PROPERTY(int currentBranch READ currentBranch NOTIFY changed)
    Q_PROPERTY(bool canPop READ canPop NOTIFY changed)
    // A lone page beside the shell whose back control leads to the assistant (Router::leadsToShell).
    Q_PROPERTY(bool leadsToShell READ leadsToShell NOTIFY changed)
    Q_PROPERTY(bool shellOnTop READ shellOnTop NOTIFY changed)
    Q_PROPERTY(PageListModel* layers READ layers CONSTANT)
    // Counts the router's changes; bindings that must follow every change read it.
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    Q_PROPERTY(QUrl shellUrl READ shellUrl CONSTANT)
    // The five branches in order: {path, icon (code point), labelKey}.
    Q_PROPERTY(QVariantList destinations READ destinations CONSTANT)
public:
    explicit Navigation(QObject* parent = nullptr);
    ~Navigation() override;

    static Navigation* qmlAttachedProperties(QObject* object);

    // For C++ owners (tests, tools) that hold the router themselves.
    void setRouter(std::shared_ptr<Router> router);
    Router* router();

    QString location();
    int currentBranch();
    bool canPop();
    bool leadsToShell();
    bool shellOnTop();
    PageListModel* layers();
    QUrl shellUrl() const;
    int revision() const { return m_revision; }
    QVariantList destinations() const;

    Q_INVOKABLE void go(const QString& location, const QVariant& extra = {});
    // `onLeave(result)` runs when the pushed page leaves.
    Q_INVOKABLE void push(const QString& location, const QVariant& extra = {}, const QJSValue& onLeave = {});
    Q_INVOKABLE void pop(const QVariant& result = {});
    Q_INVOKABLE bool back();
    Q_INVOKABLE void leaveToShell();
    Q_INVOKABLE void switchBranch(int index);
    Q_INVOKABLE int branchIndexOf(const QString& path) const;
    Q_INVOKABLE PageListModel* branchModel(int index);

    void classBegin() override {}
    void componentComplete() override { ensureRouter(); }

Q_SIGNALS:
    void changed();

private:
    Router* ensureRouter();
    void attachRouter(std::shared_ptr<Router> router);
    void syncModels();

    QObject* m_attachee = nullptr;
    bool m_warned = false;
    int m_revision = 0;
    std::shared_ptr<Router> m_router;
    QMetaObject::Connection m_connection;
    PageListModel* m_layers = nullptr;
    std::array<PageListModel*, Router::kBranchCount> m_branches{};
};
