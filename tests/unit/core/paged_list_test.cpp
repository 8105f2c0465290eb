/*
 * Drives paged lists through a container against a scripted server, and checks paging, failures,
 * refresh, disposal and the Qt model bound to a list. The loaders log a request in the shared
 * `pages` object, wait a few milliseconds and then return rows or throw a queued failure; the
 * tests compare that log with the state of the list. `init()` must replace `pages` before a
 * container builds a list, because the loaders take it from the global. A test keeps its list
 * alive through a subscription or a model binding while it waits for answers.
 */
#include "core/api/frappe_exception.h"
#include "core/config/app_config.h"
#include "core/di/container.h"
#include "core/pagination/paged_list_controller.h"
#include "core/pagination/paged_list_model.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QAbstractItemModelTester>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>
#include <qcoro/qcorotimer.h>

namespace paged_list_test {

using namespace di;
using namespace std::chrono_literals;

namespace {

// A scripted server list: rows are numbers (offset + i); each request is logged and answered after
// a short delay with the rows `size(offset)` says, or the failure queued for that request.
struct Pages {
    // Offset and limit in the order asked. A request enters the log as soon as its loader starts,
    // so failed and unanswered ones count too.
    QList<std::pair<int, int>> requests;
    // Called after the delay, so swapping it while a request waits changes the answer to that
    // request as well.
    std::function<int(int offset)> size = [](int) { return 20; };
    // Numbered from 0 across first pages, further pages, refreshes and retries: key 1 fails the
    // second request whatever its offset.
    std::map<int, std::exception_ptr> failures;  // request number -> failure
    // Read once when a request starts; a later change does not alter a wait already begun.
    int delayMs = 5;
};
// A coroutine left over from an earlier test holds its own reference to the old object, so it
// cannot write into the log of the next test.
std::shared_ptr<Pages> pages;

// rows(20, 3) gives 20, 21, 22, and a count of 0 gives an empty list. The tests build their
// expected lists with it too, so a page read at a wrong offset shows as wrong numbers.
QList<int> rows(int offset, int count)
{
    QList<int> out;
    for (int i = 0; i < count; ++i)
        out.append(offset + i);
    return out;
}

// Takes the shared pointer by value because the coroutine outlives the call: its frame keeps the
// script alive across the wait, even when the list that asked is gone.
QCoro::Task<QList<int>> loadPage(std::shared_ptr<Pages> p, int offset, int limit)
{
    // Taken before the wait. Counted afterwards, requests made in the meantime would shift the
    // number and a queued failure would hit the wrong page.
    const int request = int(p->requests.size());
    p->requests.append({offset, limit});
    co_await QCoro::sleepFor(std::chrono::milliseconds(p->delayMs));
    if (auto it = p->failures.find(request); it != p->failures.end())
        std::rethrow_exception(it->second);
    co_return rows(offset, p->size(offset));
}

PagedListController<int>::PageLoader loaderFor(std::shared_ptr<Pages> p)
{
    // The captured reference ties a loader to the script it was made for, even if `pages` is
    // replaced later.
    return [p](int offset, int limit) { return loadPage(p, offset, limit); };
}

// The creating function is a template argument and so can capture nothing; it reaches the script
// through the global at the moment the list is built.
constinit const PagedListProvider<int> numbersProvider =
    pagedListProvider<int, [](Ref) { return loaderFor(pages); }>(u"numbers");

// A filter the list watches: changing it starts the list again.
class Filter : public Notifier<QString> {
public:
    void set(const QString& text) { setState(text); }
};
constinit const NotifierProvider<Filter> filterProvider(
    u"filter", [](Ref) { return std::make_shared<Filter>(); }, [](Filter&, Ref) { return QString(); });
// One entry per fetch, showing which filter the controller held for that request.
QStringList filtersSeen;

// A list with a controller class of its own, as the features write them.
class FilteredNumbers : public PagedListController<int> {
public:
    // The filter stays fixed for the life of the controller; a changed filter means a new
    // controller, built by the provider.
    explicit FilteredNumbers(QString filter) : m_filter(std::move(filter)) {}

protected:
    // Replaces only the reading of a page; the next offset and the end of the list still follow
    // the base class.
    QCoro::Task<QList<int>> fetchPage(int offset, int limit) override
    {
        filtersSeen.append(m_filter);
        return loadPage(pages, offset, limit);
    }

private:
    QString m_filter;
};
// `ref.watch` ties the list to the filter: a new filter state makes the provider create the
// controller again with the new text.
constinit const NotifierProvider<FilteredNumbers> filteredProvider(
    u"filtered",
    [](Ref ref) { return std::make_shared<FilteredNumbers>(ref.watch(filterProvider)); },
    PagedListController<int>::start, Lifetime::AutoDispose);

// A list that pages by its own rule: each read skips `stride` server rows and ends where it says.
class SkippingNumbers : public PagedListController<int> {
public:
    // Larger than the page of 20 rows, so an offset taken from the number of rows held would
    // differ: 20 instead of 30 for the second read.
    static inline int stride = 30;
    static inline int endAfter = 3;  // reads

protected:
    // `held` comes by value since it is used after the wait, when a reference could already
    // dangle.
    QCoro::Task<PageRead<int>> readPage(int offset, QList<int> held) override
    {
        const QList<int> page = co_await loadPage(pages, offset, pageSize);
        // The number of this read follows from the rows held before it. With 20 held, 20 / 20 + 1
        // = 2 is below 3 and more follow; with 40 held the result is 3 and the list ends. This
        // works only while reads return full pages.
        co_return PageRead<int>{page, offset + stride, int(held.size()) / pageSize + 1 < endAfter};
    }
};
constinit const NotifierProvider<SkippingNumbers> skippingProvider(
    u"skipping", [](Ref) { return std::make_shared<SkippingNumbers>(); },
    PagedListController<int>::start, Lifetime::AutoDispose);

using Value = PagedListController<int>::Value;

// A list whose rows change in place, as a notification is marked read.
class EditableNumbers : public PagedListController<int> {
public:
    EditableNumbers() : PagedListController<int>(loaderFor(pages)) {}
    // Needs a state that has a value, and stores the result as Data, so a loading or error status
    // would be lost.
    void replace(int from, int to)
    {
        const Value current = state();
        QList<int> items = current.value()->items;
        // `from` has to be in the list: `indexOf` gives -1 for a missing row, and `replace` needs
        // a valid index.
        items.replace(items.indexOf(from), to);
        setState(Value::data(current.value()->copyWith(std::move(items))));
    }
};
constinit const NotifierProvider<EditableNumbers> editableProvider(
    u"editable", [](Ref) { return std::make_shared<EditableNumbers>(); },
    PagedListController<int>::start, Lifetime::AutoDispose);

// Listens to the list (so it is built and kept) and waits for its first page.
struct Opened {
    Container& c;
    // Leaving the scope drops the listener, which the disposal test uses to let the list go.
    Subscription sub;
    explicit Opened(Container& container, const PagedListProvider<int>& p = numbersProvider)
        : c(container), sub(container.listen(p, [](auto, auto) {}))
    {
    }
};

// Runs the event loop until the list stops loading, since the scripted answers come from timers.
// After 10 seconds it gives up and returns the value as it is, so a hang fails the caller's checks
// instead of blocking the run.
template <class P = PagedListProvider<int>>
Value settled(Container& c, const P& p = numbersProvider)
{
    QElapsedTimer timer;
    timer.start();
    while (c.read(p).isLoading() && timer.elapsed() < 10000)
        testing::spin(5);
    return c.read(p);
}

// Keeps order and repeats, so a refresh appears as another 0.
QList<int> offsetsAsked()
{
    QList<int> out;
    for (const auto& r : pages->requests)
        out.append(r.first);
    return out;
}

}  // namespace

class PagedListTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function and each data row, so rows of one table do not
    // share a log.
    void init()
    {
        pages = std::make_shared<Pages>();
        filtersSeen.clear();
    }

    // A page of 20 rows promises another one without asking for it; 19 or 0 rows end the list, and
    // a later `loadMore` must then leave the offsets at {0}.
    void firstPageDecidesWhetherMoreFollow_data()
    {
        QTest::addColumn<int>("firstPage");
        QTest::addColumn<bool>("hasMore");
        QTest::addColumn<QList<int>>("offsetsAfterLoadMore");
        QTest::newRow("full page") << 20 << true << QList<int>{0, 20};
        QTest::newRow("short page") << 19 << false << QList<int>{0};
        QTest::newRow("empty") << 0 << false << QList<int>{0};
    }
    void firstPageDecidesWhetherMoreFollow()
    {
        QFETCH(int, firstPage);
        QFETCH(bool, hasMore);
        QFETCH(QList<int>, offsetsAfterLoadMore);
        pages->size = [firstPage](int offset) { return offset == 0 ? firstPage : 20; };
        Container c;
        Opened open(c);
        // No event loop has run since the request went out, so the answer cannot be there yet.
        QVERIFY(c.read(numbersProvider).isLoading());
        const Value first = settled(c);
        QVERIFY(first.state() == Value::State::Data);
        QCOMPARE(first.value()->items, rows(0, firstPage));
        QCOMPARE(first.value()->hasMore, hasMore);
        QCOMPARE(first.value()->isEmpty(), firstPage == 0);
        QCOMPARE(pages->requests.first(), std::make_pair(0, 20));

        testing::await(c.notifier(numbersProvider)->loadMore());
        QCOMPARE(offsetsAsked(), offsetsAfterLoadMore);
        QCOMPARE(pages->requests.last().second, 20);
        QCOMPARE(c.read(numbersProvider).value()->items.size(), qsizetype(firstPage + (hasMore ? 20 : 0)));
    }

    void pagesAppendUntilAShortOrEmptyPage_data()
    {
        QTest::addColumn<QList<int>>("sizes");  // by page
        QTest::addColumn<int>("total");
        QTest::newRow("ends with a short page") << QList<int>{20, 20, 5} << 45;
        QTest::newRow("full page then an empty one") << QList<int>{20, 0} << 20;
    }
    void pagesAppendUntilAShortOrEmptyPage()
    {
        QFETCH(QList<int>, sizes);
        QFETCH(int, total);
        // Offset 20 picks the second size, as 20 / 20 = 1. Past the last size the page is empty,
        // so a request too many would add no rows and only the request count at the end reveals
        // it.
        pages->size = [sizes](int offset) { return sizes.value(offset / 20, 0); };
        Container c;
        Opened open(c);
        settled(c);
        // Three sizes give five calls: two load offsets 20 and 40, and the other three must ask
        // nothing.
        for (int i = 0; i < sizes.size() + 2; ++i)
            testing::await(c.notifier(numbersProvider)->loadMore());
        const Value v = c.read(numbersProvider);
        QCOMPARE(v.value()->items, rows(0, total));
        QVERIFY(!v.value()->hasMore);
        QVERIFY(!v.value()->isLoadingMore);
        QCOMPARE(pages->requests.size(), sizes.size());  // nothing asked past the end
    }

    void failingLoadMoreKeepsRowsEndsPagingAndRethrows()
    {
        // Request 0 is the first page, so number 1 is the one `loadMore` sends.
        pages->failures[1] = std::make_exception_ptr(NetworkFailure());
        Container c;
        Opened open(c);
        settled(c);
        try {
            testing::await(c.notifier(numbersProvider)->loadMore());
            QFAIL("loadMore did not rethrow");
        } catch (const NetworkFailure&) {
        }
        const Value v = c.read(numbersProvider);
        QVERIFY(v.state() == Value::State::Data);
        QCOMPARE(v.value()->items, rows(0, 20));
        QVERIFY(!v.value()->hasMore);
        QVERIFY(!v.value()->isLoadingMore);
        // No further page until a refresh.
        testing::await(c.notifier(numbersProvider)->loadMore());
        QCOMPARE(pages->requests.size(), 2);
    }

    void overlappingLoadMoreSendsOneRequest()
    {
        Container c;
        Opened open(c);
        settled(c);
        auto controller = c.notifier(numbersProvider);
        // The task runs up to its first wait inside the call, so the request is already logged
        // when the call returns.
        auto first = controller->loadMore();
        QVERIFY(c.read(numbersProvider).value()->isLoadingMore);  // set before the first wait
        testing::await(controller->loadMore());                  // nothing to do: done at once
        testing::await(std::move(first));
        // A second request from the overlapping call would make this {0, 20, 20}.
        QCOMPARE(offsetsAsked(), (QList<int>{0, 20}));
        QCOMPARE(c.read(numbersProvider).value()->items, rows(0, 40));
    }

    void refreshStartsAgainAtOffsetZero()
    {
        pages->size = [](int offset) { return offset == 0 ? 20 : 3; };
        Container c;
        Opened open(c);
        settled(c);
        testing::await(c.notifier(numbersProvider)->loadMore());
        QVERIFY(!c.read(numbersProvider).value()->hasMore);  // the end was reached

        auto refreshing = c.notifier(numbersProvider)->refresh();
        // Taken before the event loop turns, so it catches the state between the start of the
        // refresh and its answer.
        const Value during = c.read(numbersProvider);
        QVERIFY(during.isLoading());
        QCOMPARE(during.value()->items.size(), 23);  // still shown while the first page reloads
        testing::await(std::move(refreshing));
        QCOMPARE(offsetsAsked(), (QList<int>{0, 20, 0}));
        const Value v = c.read(numbersProvider);
        QCOMPARE(v.value()->items, rows(0, 20));
        QVERIFY(v.value()->hasMore);
    }

    void failedRefreshBecomesTheErrorStateAndIsNotRetried()
    {
        // The retry rule is in force here, yet the refresh must send a single request, which makes
        // 2 with the first page.
        Container c(retryPolicy);
        Opened open(c);
        settled(c);
        pages->failures[1] = std::make_exception_ptr(ServerFailure());
        testing::await(c.notifier(numbersProvider)->refresh());  // never throws
        const Value v = c.read(numbersProvider);
        QVERIFY(v.hasError());
        QCOMPARE(pages->requests.size(), 2);
        // The rows read before stay with the error, and paging may go on from them.
        QCOMPARE(v.value()->items, rows(0, 20));
        // Goes on from the 20 rows kept, so it asks for offset 20; its success turns the error
        // back into Data.
        testing::await(c.notifier(numbersProvider)->loadMore());
        QCOMPARE(offsetsAsked(), (QList<int>{0, 0, 20}));
        QVERIFY(c.read(numbersProvider).state() == Value::State::Data);
    }

    void firstPageFollowsTheRetryRule_data()
    {
        QTest::addColumn<std::exception_ptr>("failure");
        QTest::addColumn<int>("requests");
        QTest::addColumn<bool>("endsInError");
        QTest::newRow("network failure, then data") << std::make_exception_ptr(NetworkFailure()) << 2 << false;
        QTest::newRow("not found is not retried") << std::make_exception_ptr(NotFoundFailure()) << 1 << true;
    }
    void firstPageFollowsTheRetryRule()
    {
        QFETCH(std::exception_ptr, failure);
        QFETCH(int, requests);
        QFETCH(bool, endsInError);
        // Only request 0 fails, so a retry, being request 1, gets a full page.
        pages->failures[0] = failure;
        Container c(retryPolicy);
        Opened open(c);
        // Relies on the state staying loading between attempts; otherwise the wait would end
        // before the retry.
        const Value v = settled(c);
        QCOMPARE(pages->requests.size(), requests);
        QCOMPARE(v.hasError(), endsInError);
        if (endsInError) {
            QVERIFY(!v.hasValue());
            QVERIFY(frappeKindOf(v.error()) == FrappeException::Kind::NotFound);
        }
    }

    void loadMoreWithoutRowsDoesNothing()
    {
        pages->failures[0] = std::make_exception_ptr(PermissionFailure());
        Container c(retryPolicy);
        Opened open(c);
        QVERIFY(c.read(numbersProvider).isLoading());
        testing::await(c.notifier(numbersProvider)->loadMore());  // loading, nothing earlier
        QVERIFY(settled(c).hasError());
        testing::await(c.notifier(numbersProvider)->loadMore());  // error, nothing earlier
        // The first page is the one request: neither `loadMore` call asked for anything, and the
        // permission failure was not retried.
        QCOMPARE(pages->requests.size(), 1);
        QVERIFY(c.read(numbersProvider).hasError());
    }

    void refreshDuringLoadMoreKeepsTheRefreshedRows()
    {
        Container c;
        Opened open(c);
        settled(c);
        auto controller = c.notifier(numbersProvider);
        // The older page waits 80 ms and the refresh 5 ms, so the refresh answers first and the
        // older page comes back to a list that has changed.
        pages->delayMs = 80;
        auto more = controller->loadMore();
        pages->delayMs = 5;
        pages->size = [](int) { return 7; };  // the list shrank on the server meanwhile
        testing::await(controller->refresh());
        // Waiting for the older load gives it the chance to write. It returns 7 rows as well, 20
        // to 26, so appending them would show as 14 rows.
        testing::await(std::move(more));
        const Value v = c.read(numbersProvider);
        QCOMPARE(v.value()->items, rows(0, 7));  // the older page does not land on the new rows
        QVERIFY(!v.value()->isLoadingMore);
        QVERIFY(!v.value()->hasMore);
    }

    void aRowChangedWhileAPageLoadsKeepsItsChange_data()
    {
        QTest::addColumn<bool>("pageFails");
        QTest::newRow("the page lands") << false;
        QTest::newRow("the page fails") << true;
    }
    void aRowChangedWhileAPageLoadsKeepsItsChange()
    {
        QFETCH(bool, pageFails);
        if (pageFails)
            pages->failures[1] = std::make_exception_ptr(NetworkFailure());
        Container c;
        Subscription sub = c.listen(editableProvider, [](auto, auto) {});
        settled(c, editableProvider);
        auto controller = c.notifier(editableProvider);
        pages->delayMs = 60;
        // `replace` then writes between the start and the end of this load. A load that put back
        // the rows it saw at its start would undo the change, whether its page lands or fails.
        auto more = controller->loadMore();
        controller->replace(3, 1003);   // while the second page is on its way
        try {
            testing::await(std::move(more));
            QVERIFY(!pageFails);
        } catch (const NetworkFailure&) {
            QVERIFY(pageFails);
        }
        QList<int> expected = rows(0, 20);
        expected[3] = 1003;
        if (!pageFails)
            expected += rows(20, 20);
        const Value v = c.read(editableProvider);
        QCOMPARE(v.value()->items, expected);
        QVERIFY(!v.value()->isLoadingMore);
        QCOMPARE(v.value()->hasMore, !pageFails);
    }

    void watchedFilterRestartsFromTheFirstPage()
    {
        Container c;
        Subscription sub = c.listen(filteredProvider, [](auto, auto) {});
        settled(c, filteredProvider);
        // A second page first, so that the restart is visible as 20 rows instead of 40.
        testing::await(c.notifier(filteredProvider)->loadMore());
        c.notifier(filterProvider)->set(QStringLiteral("стол"));
        QVERIFY(c.read(filteredProvider).isLoading());
        const Value v = settled(c, filteredProvider);
        QCOMPARE(v.value()->items, rows(0, 20));
        QCOMPARE(offsetsAsked(), (QList<int>{0, 20, 0}));
        // Two pages under the first filter and one under the new; a request still using the old
        // filter after the change would appear here.
        QCOMPARE(filtersSeen, (QStringList{QString(), QString(), QStringLiteral("стол")}));
    }

    void aListMayGiveItsOwnNextOffsetAndEnd()
    {
        Container c;
        Subscription sub = c.listen(skippingProvider, [](auto, auto) {});
        QVERIFY(settled(c, skippingProvider).value()->hasMore);
        // Opening the list made the first read, two calls make the second and third, and the
        // remaining three must ask nothing.
        for (int i = 0; i < 5; ++i)
            testing::await(c.notifier(skippingProvider)->loadMore());
        const Value v = c.read(skippingProvider);
        QCOMPARE(offsetsAsked(), (QList<int>{0, 30, 60}));  // full pages, yet the list said where and when to stop
        QCOMPARE(v.value()->items, rows(0, 20) + rows(30, 20) + rows(60, 20));
        QVERIFY(!v.value()->hasMore);

        // Has to reset both the offset and the rows held. Otherwise the next read would ask for
        // 90, or 60 held rows would end the list at once.
        testing::await(c.notifier(skippingProvider)->refresh());
        testing::await(c.notifier(skippingProvider)->loadMore());
        QCOMPARE(offsetsAsked().mid(3), (QList<int>{0, 30}));
    }

    void disposedWhileAPageLoads()
    {
        pages->delayMs = 60;
        auto c = std::make_unique<Container>();
        {
            Opened open(*c);
            testing::spin(10);  // first page asked, not answered
            QCOMPARE(pages->requests.size(), 1);
        }
        // 150 ms is well past the 60 ms answer, so the coroutine resumes after its list is gone.
        testing::spin(150);  // the list went with its last listener; its page comes back to nobody
        QVERIFY(!c->exists(numbersProvider));

        // A page still loading when the whole container goes.
        pages->delayMs = 5;
        // Declared outside the scope so that the task outlives both the listener and the
        // container.
        std::optional<QCoro::Task<void>> more;
        {
            Opened open(*c);
            settled(*c);
            pages->delayMs = 60;
            more.emplace(c->notifier(numbersProvider)->loadMore());
        }
        c.reset();
        testing::await(std::move(*more));
        // The page of the first list, then the first and second page of the list built after it.
        QCOMPARE(pages->requests.size(), 3);
    }

    void modelShowsTheListAndAppendsRowsInPlace()
    {
        pages->size = [](int offset) { return offset == 0 ? 20 : 4; };
        Container c;
        // The order sets the roles: title is `Qt::UserRole` and number is `Qt::UserRole + 1`, as
        // the checks below expect.
        PagedListModel model({"title", "number"});
        // Follows the model through the whole test and reports broken item model rules as test
        // failures.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The binding builds the list and keeps it, so no `Opened` is needed.
        bindPagedList(c, numbersProvider, &model, [](int n) {
            return QVariantMap{{QStringLiteral("title"), QStringLiteral("Row %1").arg(n)},
                               {QStringLiteral("number"), n}};
        });
        QVERIFY(model.loading());
        QVERIFY(!model.hasValue());
        settled(c);
        QVERIFY(!model.loading());
        QCOMPARE(model.count(), 20);
        QVERIFY(model.hasMore());
        QCOMPARE(model.data(model.index(3), Qt::UserRole).toString(), QStringLiteral("Row 3"));
        QCOMPARE(model.roleNames().value(Qt::UserRole + 1), QByteArray("number"));

        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        model.loadMore();
        QVERIFY(model.loadingMore());
        QTRY_COMPARE_WITH_TIMEOUT(model.count(), 24, 10000);
        QCOMPARE(inserted.size(), 1);
        // Argument 1 is the first new row: 20, right behind the rows 0 to 19. Together with the
        // absence of a reset this shows that a view keeps its existing delegates.
        QCOMPARE(inserted.first().at(1).toInt(), 20);
        QCOMPARE(reset.size(), 0);
        QVERIFY(!model.hasMore());
        QVERIFY(!model.loadingMore());

        // A failing refresh goes nowhere but the state.
        pages->failures[2] = std::make_exception_ptr(PermissionFailure(QStringLiteral("No access to leads")));
        model.refresh();
        QVERIFY(model.loading());
        QTRY_VERIFY_WITH_TIMEOUT(model.hasError(), 10000);
        QCOMPARE(model.error(), QStringLiteral("No access to leads"));
        QCOMPARE(model.errorKind(), QStringLiteral("permission"));
    }

    void qmlDelegatesReadRowsByRoleName()
    {
        pages->size = [](int offset) { return offset == 0 ? 20 : 2; };
        Container c;
        PagedListModel model({"title"});
        bindPagedList(c, numbersProvider, &model, [](int n) {
            return QVariantMap{{QStringLiteral("title"), QStringLiteral("Стол %1").arg(n)}};
        });
        settled(c);
        QQmlEngine engine;
        engine.rootContext()->setContextProperty(QStringLiteral("rows"), &model);
        QQmlComponent component(&engine);
        // An Instantiator creates its delegates without a window, which suits a test without a
        // GUI. The `more` property is a binding, so it follows `hasMore` only if the model signals
        // the change.
        component.setData(R"(
            import QtQml
            import QtQml.Models
            Instantiator {
                model: rows
                property bool more: rows.hasMore
                delegate: QtObject { property string title: model.title }
            })",
                          QUrl(QStringLiteral("qrc:/test/Rows.qml")));
        // Declared after the engine and the model, so the delegates are destroyed before what they
        // read from.
        std::unique_ptr<QObject> list(component.create());
        QVERIFY2(list, qPrintable(component.errorString()));
        QCOMPARE(list->property("count").toInt(), 20);
        QVERIFY(list->property("more").toBool());
        QObject* first = nullptr;
        QVERIFY(QMetaObject::invokeMethod(list.get(), "objectAt", Q_RETURN_ARG(QObject*, first), Q_ARG(int, 0)));
        QCOMPARE(first->property("title").toString(), QStringLiteral("Стол 0"));

        // Called by name, which works only while `loadMore` is known to the meta-object, as QML
        // needs it too.
        QVERIFY(QMetaObject::invokeMethod(&model, "loadMore"));
        QTRY_COMPARE_WITH_TIMEOUT(list->property("count").toInt(), 22, 10000);
        QVERIFY(!list->property("more").toBool());
    }
};

// The class with `Q_OBJECT` is defined in this .cpp, so its moc output must be included below for
// the test to link.
TAVRIN_TEST_GUILESS_MAIN(PagedListTest)

}  // namespace paged_list_test

#include "paged_list_test.moc"
