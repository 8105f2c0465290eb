#pragma once
// What the order page's sections (design, installation, warranty, invoice) have in common: the
// order they show, set by the page; their own read of it, mirrored into `state` for the error view
// and read again by "Try again"; the phase their state view switches on; and the active language.
// A section says in `followOrder` what it reads for the order shown (called once started and again
// for each new order, after the reads of the previous order were let go), and in `rebuild` what it
// shows from what it holds, its phase included; a new language (or time) rebuilds it.
//
//   void OrderWarrantyViewModel::followOrder()
//   {
//       m_warranty = di::AsyncValue<OrderWarranty>::loading();
//       rebuild();
//       if (hasOrderToRead())
//           followRead(orderWarrantyProvider, "Warranty not read again",
//                      [this](const di::AsyncValue<OrderWarranty>& next) { m_warranty = next; rebuild(); });
//   }
//
//   OrderWarrantyViewModel { id: warranty; orderName: root.orderName }               // QML
//   StateView { phase: warranty.phase; ... retryAction: function() { warranty.retry() } }

#include "core/presentation/view_model.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class AppLocalizations;

class OrderSectionViewModel : public ViewModel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString orderName READ orderName WRITE setOrderName NOTIFY orderNameChanged)
    // "loading" (the first read), "error" or "content"; each section says when.
    Q_PROPERTY(QString phase READ phase NOTIFY phaseChanged)
    // The section's own read, for the error view.
    Q_PROPERTY(AsyncState* state READ state CONSTANT)
public:
    QString orderName() const { return m_orderName; }
    void setOrderName(const QString& name);
    QString phase() const { return m_phase; }
    AsyncState* state() const { return m_state; }

    // "Try again" of the error view: the section's own read again.
    Q_INVOKABLE void retry();

Q_SIGNALS:
    void orderNameChanged();
    void phaseChanged();

protected:
    explicit OrderSectionViewModel(LogCategory category, QObject* parent = nullptr);

    // Follows the language, then `followOthers`, then the order's reads.
    void started() final;

    // Follows what the section shows for the order now named; see the header's example.
    virtual void followOrder() = 0;
    // What the section shows, again from what it holds.
    virtual void rebuild() = 0;
    // What the section follows whatever the order (the staff list, the clock); once, after the
    // language and before the order's reads. An override calls its base class's first.
    virtual void followOthers() {}
    // Called when the active language changes (and once at the start), before `rebuild`.
    virtual void languageChanged() {}
    // Called when the phase leaves "content" or changes between the other two: what belonged to
    // the section's body (a form, its notice) goes with it.
    virtual void contentLeft() {}

    // False without a container or an order: then a section follows nothing.
    bool hasOrderToRead() const { return container() && !m_orderName.isEmpty(); }
    // Follows `read(orderName)` until the next order: the state mirrors it, `onNext` gets each
    // value, and "Try again" invalidates it (a failure logged as `rereadWhat`).
    template <class T, class F>
    void followRead(const di::Family<di::FutureProvider<T>, QString>& read, const char* rereadWhat, F onNext)
    {
        m_reread = [&read](di::Container& c, const QString& name) { c.invalidate(read(name)); };
        m_rereadWhat = rereadWhat;
        followForOrder(read, [this, onNext = std::move(onNext)](const di::AsyncValue<T>& next) {
            m_state->set(next);
            onNext(next);
        });
    }
    // Follows another read of the order shown (the page's own order, say) until the next order.
    template <class Family, class F>
    void followForOrder(const Family& family, F onNext)
    {
        m_orderSubscriptions.push_back(subscribe(family(m_orderName), std::move(onNext)));
    }

    // The phase `AsyncState::decide` gives for `facts`; emits `phaseChanged` when it changes, after
    // `contentLeft` when it is not "content".
    void setPhase(const AsyncState::Facts& facts);

    // Follows `clockProvider` for `now`, rebuilding at each change.
    void followClock();
    QDateTime now() const { return m_now; }

    const std::shared_ptr<const AppLocalizations>& l10n() const { return m_l10n; }
    // The active language's texts, English before the language is known.
    std::shared_ptr<const AppLocalizations> textsNow() const;

private:
    void refollow();

    QString m_orderName;
    QString m_phase = QStringLiteral("loading");
    AsyncState* m_state;
    std::shared_ptr<const AppLocalizations> m_l10n;
    QDateTime m_now;
    std::vector<di::Subscription> m_orderSubscriptions;
    std::function<void(di::Container&, const QString&)> m_reread;
    const char* m_rereadWhat = "";
    bool m_started = false;
};
