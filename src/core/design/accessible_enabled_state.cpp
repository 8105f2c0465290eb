#include "core/design/accessible_enabled_state.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QCoreApplication>
#include <QMetaProperty>
#include <QPointer>
#include <QQuickItem>

namespace {

// Set while Qt Quick's own interface of an item is being made, so the factory stays out of it.
bool makingInner = false;

// The properties an item sets to be heard as opening and closing something.
constexpr const char* kExpandable = "accessibleExpandable";
constexpr const char* kExpanded = "accessibleExpanded";

// Announces a change of an item's `accessibleExpanded`, whose notify signal is only known at run time.
class ExpandedAnnouncer final : public QObject {
    Q_OBJECT
public:
    explicit ExpandedAnnouncer(QQuickItem* item) : QObject(item), m_item(item) {}

public Q_SLOTS:
    void announce()
    {
        QAccessible::State changed;
        changed.expanded = true;
        changed.collapsed = true;
        QAccessibleStateChangeEvent event(m_item, changed);
        QAccessible::updateAccessibility(&event);
    }

private:
    QQuickItem* m_item;
};

// Qt Quick's interface of an item with the item's enabled state added; everything else is Qt
// Quick's. The inner interface stays in the cache under its own id and goes with this one.
class EnabledStateInterface final : public QAccessibleInterface {
public:
    EnabledStateInterface(QQuickItem* item, QAccessibleInterface* inner)
        : m_item(item), m_inner(inner), m_innerId(QAccessible::uniqueId(inner))
    {
    }
    ~EnabledStateInterface() override
    {
        // At exit the cache deletes every interface itself.
        if (!QCoreApplication::closingDown())
            QAccessible::deleteAccessibleInterface(m_innerId);
    }

    bool isValid() const override { return m_inner->isValid(); }
    QObject* object() const override { return m_inner->object(); }
    QWindow* window() const override { return m_inner->window(); }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        return m_inner->relations(match);
    }
    QAccessibleInterface* focusChild() const override { return m_inner->focusChild(); }
    QAccessibleInterface* childAt(int x, int y) const override { return m_inner->childAt(x, y); }
    QAccessibleInterface* parent() const override { return m_inner->parent(); }
    QAccessibleInterface* child(int index) const override { return m_inner->child(index); }
    int childCount() const override { return m_inner->childCount(); }
    int indexOfChild(const QAccessibleInterface* child) const override { return m_inner->indexOfChild(child); }
    QString text(QAccessible::Text t) const override { return m_inner->text(t); }
    void setText(QAccessible::Text t, const QString& text) override { m_inner->setText(t, text); }
    QRect rect() const override { return m_inner->rect(); }
    QAccessible::Role role() const override { return m_inner->role(); }
    QAccessible::State state() const override
    {
        QAccessible::State state = m_inner->state();
        if (m_item && !m_item->isEnabled()) {
            state.disabled = true;
            state.focusable = false;
        }
        // Qt 6.4's Accessible attached type has no expanded state: a control that opens and closes
        // something says so through its own properties (the kit's ExpandingTile).
        if (m_item && m_item->property(kExpandable).toBool()) {
            const bool open = m_item->property(kExpanded).toBool();
            state.expandable = true;
            state.expanded = open;
            state.collapsed = !open;
        }
        return state;
    }
    QColor foregroundColor() const override { return m_inner->foregroundColor(); }
    QColor backgroundColor() const override { return m_inner->backgroundColor(); }
    void* interface_cast(QAccessible::InterfaceType type) override { return m_inner->interface_cast(type); }
    void virtual_hook(int id, void* data) override { m_inner->virtual_hook(id, data); }

private:
    QPointer<QQuickItem> m_item;
    QAccessibleInterface* m_inner;
    QAccessible::Id m_innerId;
};

QAccessibleInterface* enabledStateFactory(const QString&, QObject* object)
{
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item || makingInner)
        return nullptr;
    makingInner = true;
    QAccessibleInterface* inner = QAccessible::queryAccessibleInterface(object);
    makingInner = false;
    if (!inner)
        return nullptr;
    QObject::connect(item, &QQuickItem::enabledChanged, item, [item] {
        QAccessible::State changed;
        changed.disabled = true;
        QAccessibleStateChangeEvent event(item, changed);
        QAccessible::updateAccessibility(&event);
    });
    const QMetaObject* meta = item->metaObject();
    if (const int index = meta->indexOfProperty(kExpanded); index >= 0 && meta->property(index).hasNotifySignal()) {
        auto* announcer = new ExpandedAnnouncer(item);
        QObject::connect(item, meta->property(index).notifySignal(), announcer,
                         announcer->metaObject()->method(announcer->metaObject()->indexOfSlot("announce()")));
    }
    return new EnabledStateInterface(item, inner);
}

}  // namespace

void installAccessibleEnabledState()
{
    QAccessible::installFactory(enabledStateFactory);
}

#include "accessible_enabled_state.moc"
