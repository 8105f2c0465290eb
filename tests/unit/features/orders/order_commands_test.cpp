// The order page's two command buttons and its stock reservation chip: what each answer says, and
// how a button behaves while its command runs, when it waits in the outbox and when it is gone.
#include "core/api/frappe_exception.h"
#include "core/outbox/pending_mutation.h"
#include "features/orders/application/order_commands.h"
#include "features/orders/presentation/order_command_outcome.h"
#include "features/orders/presentation/order_command_view_model.h"
#include "features/orders/presentation/order_stock_reservation.h"
#include "l10n/app_localizations.h"
#include "support/test_support.h"
#include "support/test_main.h"

#include <QSignalSpy>
#include <QTest>
#include <qcoro/qcorosignal.h>

namespace order_commands_test {

using testing::j;

namespace {

// Both the command tests and the expected notices spell this name out, so changing it means
// changing the texts in the startOutcome rows and in the press test too.
const QString kOrder = QStringLiteral("SO-2026-00031");

// Returns a reference taken through the lookup's pointer, so it stays valid only while something
// other than this function keeps the localizations alive.
const AppLocalizations& texts(const QString& language) { return *lookupAppLocalizations(language); }

// Opened by the test: a command that waits for it stands for a slow server.
class Gate : public QObject {
    Q_OBJECT
Q_SIGNALS:
    // An emission is not remembered. It wakes only the coroutines already waiting on it, so a test
    // must make sure that the command has reached its co_await before emitting.
    void opened();
};

// What a button said and did, counted by a receiver that outlives the button.
struct Heard {
    // Filled in order of arrival, so comparing a whole list checks the texts and also that nothing
    // was said twice.
    QStringList notices;
    QStringList failures;
    QStringList dialogs;
    // Counts the calls back to the owner. It stays at 0 for outcomes that leave the page as it is.
    int done = 0;

    // The lambdas keep a pointer to this object, so it must stay in place while the connections
    // live. They end with the button or with the context, whichever is destroyed first.
    void listen(OrderCommandViewModel& button, QObject* context)
    {
        QObject::connect(&button, &OrderCommandViewModel::notice, context, [this](const QString& t) { notices << t; });
        // The signal carries the error first and the kind second. They are stored the other way
        // round, so a refusal reads "validation: text".
        QObject::connect(&button, &OrderCommandViewModel::failure, context,
                         [this](const QString& error, const QString& kind) { failures << kind + QStringLiteral(": ") + error; });
        QObject::connect(&button, &OrderCommandViewModel::dialog, context,
                         [this](const QString& title, const QString& message, const QStringList& lines) {
                             // Joined in the same "title | message | lines" form as in the outcome
                             // tests. A dialog without lines ends after its message, with no
                             // trailing separator.
                             dialogs << (QStringList{title, message} + lines).join(QStringLiteral(" | "));
                         });
        QObject::connect(&button, &OrderCommandViewModel::done, context, [this] { ++done; });
    }
};

}  // namespace

class OrderCommandsTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startOutcome_data()
    {
        // Values are streamed into a row by position and must follow the column order and types,
        // while the test fetches them by column name. A plain string literal is stored as a
        // QString.
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("reload");
        QTest::addColumn<QString>("dialog");  // title | message | lines; "" for none
        // Both started rows reload the page. Only the topped_up flag chooses between the
        // production text and the material text.
        QTest::newRow("started") << "{'status':'started','topped_up':false}" << "en"
                                 << "Production started for SO-2026-00031" << true << "";
        QTest::newRow("started, topped up") << "{'status':'started','topped_up':true}" << "en"
                                            << "Material transferred for SO-2026-00031" << true << "";
        // Only a JSON true counts as topped up. The number 1 is read as false, so the ordinary
        // started text is expected.
        QTest::newRow("topped up as 1 is not topped up") << "{'status':'started','topped_up':1}" << "ru"
                                                         << "Производство запущено по SO-2026-00031" << true << "";
        // The notice is the app's own text, while the dialog's message comes from the server. Each
        // material becomes one bullet: 2.5 is written "2,5" in Russian and followed by its unit.
        // The quantity '3' arrives as a string, is still read as a number, and ends the line
        // because there is no unit.
        QTest::newRow("blocked: the server's message, Russian decimals, a material without unit")
            << "{'status':'blocked','message':'Не хватает ЛДСП.','blocking_materials':["
               "{'item_code':'ЛДСП-16','physical_shortage_qty':2.5,'uom':'м²'},{'item_code':'Кромка','physical_shortage_qty':'3'}]}"
            << "ru" << "Нельзя запустить SO-2026-00031: не хватает материалов на складе" << false
            << "Недостаточно материалов | Не хватает ЛДСП. | • ЛДСП-16: 2,5 м² | • Кромка: 3";
        // A message of blanks counts as absent. A blocked start still opens its dialog, with the
        // default text and no lines. A delivery differs here: without a message it opens no
        // dialog.
        QTest::newRow("blocked without message or materials: the default text alone")
            << "{'status':'blocked','message':'  '}" << "en"
            << "Cannot start SO-2026-00031: missing materials on the shelf" << false
            << "Insufficient materials | Not enough materials in stock to start production:";
        // English formatting groups thousands and uses a decimal point, so 1234.5 becomes
        // "1,234.5". The message field is missing altogether here and gives the same default text
        // as a blank one.
        QTest::newRow("blocked, English decimals") << "{'status':'blocked','blocking_materials':[{'item_code':'MDF','physical_shortage_qty':1234.5,'uom':'m2'}]}"
                                                   << "en" << "Cannot start SO-2026-00031: missing materials on the shelf"
                                                   << false
                                                   << "Insufficient materials | Not enough materials in stock to start production: | • MDF: 1,234.5 m2";
        // The server's message is ignored for this status, and the notice comes from the app's
        // texts in the chosen language. Nothing changed on the server, so there is no reload.
        QTest::newRow("already started") << "{'status':'already_started','message':'Производство уже запущено: WO-1.'}"
                                         << "kk" << "SO-2026-00031 бойынша өндіріс әлдеқашан басталған" << false << "";
        QTest::newRow("nothing to start") << "{'status':'nothing_to_start'}" << "en"
                                          << "Nothing to start for SO-2026-00031" << false << "";
        // A missing status is read as "unknown", and with no message to show, that word itself
        // becomes the notice.
        QTest::newRow("no status") << "{}" << "en" << "unknown" << false << "";
        // For a status the app does not recognise, the server's message wins over the status word,
        // after its outer blanks are trimmed.
        QTest::newRow("no status, a message") << "{'message':' Try later. '}" << "en" << "Try later." << false << "";
        // With no message, an unrecognised status is shown as it came, untranslated, even in
        // Russian.
        QTest::newRow("another status") << "{'status':'paused'}" << "ru" << "paused" << false << "";
    }
    void startOutcome()
    {
        QFETCH(QString, answer);
        QFETCH(QString, language);
        QFETCH(QString, notice);
        QFETCH(bool, reload);
        QFETCH(QString, dialog);
        // Parsing and mapping are tested together: the answer goes through fromJson first, so the
        // rows also cover how missing, blank or oddly typed fields are read.
        const OrderCommandOutcome outcome =
            OrderCommandOutcome::ofStart(StartProductionResult::fromJson(j(answer)), kOrder, texts(language));
        QCOMPARE(outcome.notice, notice);
        QCOMPARE(outcome.reload, reload);
        // Flattens the optional dialog into one string, so that a row can hold it in one column.
        // No dialog gives a null QString, which compares equal to the empty text in the row.
        const QString shown = outcome.dialog ? (QStringList{outcome.dialog->title, outcome.dialog->message}
                                                + outcome.dialog->lines).join(QStringLiteral(" | "))
                                             : QString();
        QCOMPARE(shown, dialog);
    }

    void deliveryOutcome_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("reload");
        QTest::addColumn<QString>("dialog");
        // Once there is a delivery note, the server's message is dropped: the 'x' must not appear
        // in the notice.
        QTest::newRow("created") << "{'status':'created','delivery_note':'MAT-DN-1','adjusted':false,'message':'x'}"
                                 << "en" << "Delivery note MAT-DN-1 created" << true << "";
        // A true adjusted flag selects the partial delivery text. The reload is the same as for a
        // full delivery.
        QTest::newRow("partial") << "{'status':'created','delivery_note':'MAT-DN-1','adjusted':true}" << "ru"
                                 << "Частичная отгрузка MAT-DN-1 создана по наличию на складе" << true << "";
        // As with topped_up, only a JSON true counts, so 1 gives the text of a full delivery.
        QTest::newRow("adjusted as 1 is not partial") << "{'status':'created','delivery_note':'MAT-DN-1','adjusted':1}"
                                                      << "en" << "Delivery note MAT-DN-1 created" << true << "";
        // The note is looked at before the status. Both the message and the already_delivered
        // wording give way to the created text.
        QTest::newRow("a note wins over any status")
            << "{'status':'already_delivered','delivery_note':'MAT-DN-2','message':'Already.'}" << "kk"
            << "MAT-DN-2 жөнелтілімі жасалды" << true << "";
        // Even a blocked status counts as success when a note comes with it: the page reloads and
        // no dialog opens.
        QTest::newRow("a note wins over a refusal") << "{'status':'blocked','delivery_note':'MAT-DN-3'}" << "en"
                                                    << "Delivery note MAT-DN-3 created" << true << "";
        // Already delivered reloads the page even without a note, unlike an already started
        // production, which does not.
        QTest::newRow("already delivered without note or message") << "{'status':'already_delivered'}" << "en"
                                                                   << "Order is already delivered" << true << "";
        QTest::newRow("already delivered with a message") << "{'status':'already_delivered','message':'Уже отгружен.'}"
                                                          << "ru" << "Уже отгружен." << true << "";
        // Without a message a dialog could only repeat the notice's default text, so the notice
        // stands alone.
        QTest::newRow("nothing shippable without message: no dialog") << "{'status':'nothing_shippable'}" << "en"
                                                                      << "Nothing is in stock to deliver" << false << "";
        // The server's message is used twice, as the notice and as the dialog's message under the
        // app's own title.
        QTest::newRow("nothing shippable with a message")
            << "{'status':'nothing_shippable','message':'Nothing on this order is in stock yet.'}" << "en"
            << "Nothing on this order is in stock yet." << false
            << "Cannot Create Delivery | Nothing on this order is in stock yet.";
        QTest::newRow("blocked with a message") << "{'status':'blocked','message':'Предоплата ещё не поступила.'}"
                                                << "ru" << "Предоплата ещё не поступила." << false
                                                << "Не удалось создать отгрузку | Предоплата ещё не поступила.";
        // Falls back to a default notice about stock and opens no dialog, because the server gave
        // no reason to show.
        QTest::newRow("blocked without message") << "{'status':'blocked'}" << "kk"
                                                 << "Қоймада жөнелтуге дайын тауар жоқ" << false << "";
        // A note of blanks counts as no note. The answer is then treated like one without a status
        // and shows "unknown", with no reload.
        QTest::newRow("no status") << "{'delivery_note':'  '}" << "en" << "unknown" << false << "";
        QTest::newRow("another status, a message") << "{'status':'on_hold','message':'Held.'}" << "en" << "Held."
                                                   << false << "";
    }
    void deliveryOutcome()
    {
        QFETCH(QString, answer);
        QFETCH(QString, language);
        QFETCH(QString, notice);
        QFETCH(bool, reload);
        QFETCH(QString, dialog);
        // Unlike ofStart, this takes no order name: the delivery texts name the delivery note
        // instead.
        const OrderCommandOutcome outcome = OrderCommandOutcome::ofDelivery(DeliveryResult::fromJson(j(answer)), texts(language));
        QCOMPARE(outcome.notice, notice);
        QCOMPARE(outcome.reload, reload);
        const QString shown =
            outcome.dialog ? (QStringList{outcome.dialog->title, outcome.dialog->message} + outcome.dialog->lines).join(QStringLiteral(" | "))
                           : QString();
        QCOMPARE(shown, dialog);
    }

    // A waiting start changes nothing on screen; a waiting delivery reloads the deliveries block.
    void waitingCommands()
    {
        // Both outcomes use the same waiting text and differ only in the reload flag, which is
        // false for a start and true for a delivery. The empty third member means no dialog.
        const OrderCommandOutcome start = OrderCommandOutcome::startQueued(texts(QStringLiteral("en")));
        QCOMPARE(start, (OrderCommandOutcome{QStringLiteral("No connection. The command is waiting to be sent."), false, {}}));
        const OrderCommandOutcome delivery = OrderCommandOutcome::deliveryQueued(texts(QStringLiteral("ru")));
        QCOMPARE(delivery, (OrderCommandOutcome{QStringLiteral("Нет связи. Команда ждёт отправки."), true, {}}));
    }

    void stockChip_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("intent");
        const QString off = QStringLiteral("Списано в цех");
        const QString reserved = QStringLiteral("Зарезервировано");
        // Only the two statuses that begin with "To Deliver" give the written-off label with
        // "success". "To Bill" shares part of the wording but stays reserved, as do the finished
        // and cancelled orders.
        QTest::newRow("to deliver and bill") << "To Deliver and Bill" << off << "success";
        QTest::newRow("to deliver") << "To Deliver" << off << "success";
        QTest::newRow("draft") << "Draft" << reserved << "info";
        QTest::newRow("to bill") << "To Bill" << reserved << "info";
        QTest::newRow("completed") << "Completed" << reserved << "info";
        QTest::newRow("cancelled") << "Cancelled" << reserved << "info";
        QTest::newRow("closed") << "Closed" << reserved << "info";
        QTest::newRow("on hold") << "On Hold" << reserved << "info";
    }
    void stockChip()
    {
        QFETCH(QString, status);
        QFETCH(QString, label);
        QFETCH(QString, intent);
        // The status goes through SalesOrder::fromJson before it reaches the chip, so the test
        // uses the value as the order model reads it from the server.
        const SalesOrder order = SalesOrder::fromJson(j(QStringLiteral("{'name':'SO-1','status':'%1'}").arg(status)));
        // The warehouse's Russian wording, whatever the language.
        for (const QString& language : {QStringLiteral("en"), QStringLiteral("kk"), QStringLiteral("ru")})
            QCOMPARE(stockReservationChip(order.status, texts(language)), (StockReservationChip{label, intent}));
    }

    // One press sends one command; the button is busy until the answer, and a press meanwhile
    // sends nothing. The notice follows the answer, and the owner is called back.
    void aPressSendsOnceAndReportsTheAnswer()
    {
        // The overrides are set before the button is attached, so the button finds the test's
        // coroutine and texts when it first asks for them.
        di::Container container;
        container.overrideWithValue(appLocalizationsProvider, lookupAppLocalizations(QStringLiteral("ru")));
        // The gate and the list are shared with the coroutine, which holds its own references, so
        // both sides can use them however long the command runs.
        auto gate = std::make_shared<Gate>();
        auto sent = std::make_shared<QStringList>();
        container.overrideWithValue(orderProductionStarterProvider,
                                    OrderProductionStarter([gate, sent](QString order) -> QCoro::Task<StartProductionResult> {
                                        // Recorded before the wait, so the list counts commands
                                        // that were sent, not commands that were answered. Nothing
                                        // suspends between this line and the co_await.
                                        sent->append(order);
                                        co_await qCoro(gate.get(), &Gate::opened);
                                        co_return StartProductionResult::fromJson(j("{'status':'started','topped_up':true}"));
                                    }));
        StartProductionViewModel button;
        QObject receiver;
        Heard heard;
        heard.listen(button, &receiver);
        button.setOrderName(kOrder);
        button.attach(&container);

        button.press();
        // press() does not wait for the command, so the test lets the event loop run until the
        // button reports itself busy.
        QTRY_VERIFY(button.busy());
        button.press();
        button.press();
        // Gives a wrongly accepted second or third press time to reach the starter. Without this
        // pause the check below could pass too early.
        QTest::qWait(20);
        QCOMPARE(*sent, QStringList{kOrder});
        QVERIFY(heard.notices.isEmpty());

        // Resumes the waiting coroutine, which now returns its answer to the button.
        Q_EMIT gate->opened();
        QTRY_VERIFY(!button.busy());
        QCOMPARE(heard.notices, QStringList{QStringLiteral("Материал передан по SO-2026-00031")});
        QCOMPARE(heard.done, 1);
        QVERIFY(heard.failures.isEmpty());
        QVERIFY(heard.dialogs.isEmpty());

        // Free again: the next press sends again.
        button.press();
        // Wait for the second entry before opening the gate. The entry is added just before the
        // coroutine starts to wait, so once it is there the next emission cannot be missed.
        QTRY_COMPARE(sent->size(), 2);
        Q_EMIT gate->opened();
        QTRY_VERIFY(!button.busy());
        QCOMPARE(heard.done, 2);
    }

    // A command kept in the outbox is a plain notice: a start reloads nothing, a delivery reloads
    // its block. A refusal is a failure with the server's message and calls nothing back.
    void waitingAndRefusedCommands_data()
    {
        QTest::addColumn<bool>("delivery");
        // One number stands for the exception to throw, because the row needs a plain value.
        // Anything other than 0 or 1 takes the last branch.
        QTest::addColumn<int>("thrown");  // 0: queued, 1: a 417 refusal, 2: another error
        QTest::addColumn<QStringList>("notices");
        QTest::addColumn<QStringList>("failures");
        QTest::addColumn<int>("done");
        const QStringList waiting{QStringLiteral("No connection. The command is waiting to be sent.")};
        QTest::newRow("start waits") << false << 0 << waiting << QStringList() << 0;
        // The same notice as for a waiting start, but done is 1, because the queued delivery
        // outcome asks for a reload.
        QTest::newRow("delivery waits") << true << 0 << waiting << QStringList() << 1;
        QTest::newRow("start refused")
            << false << 1 << QStringList() << QStringList{QStringLiteral("validation: Заказ не подтверждён.")} << 0;
        QTest::newRow("delivery refused")
            << true << 1 << QStringList() << QStringList{QStringLiteral("validation: Заказ не подтверждён.")} << 0;
        // An exception of no special type is reported under the kind "other", with its what() text
        // as the error.
        QTest::newRow("delivery fails otherwise") << true << 2 << QStringList()
                                                  << QStringList{QStringLiteral("other: broken pipe")} << 0;
    }
    void waitingAndRefusedCommands()
    {
        QFETCH(bool, delivery);
        QFETCH(int, thrown);
        QFETCH(QStringList, notices);
        QFETCH(QStringList, failures);
        QFETCH(int, done);
        di::Container container;
        container.overrideWithValue(appLocalizationsProvider, lookupAppLocalizations(QStringLiteral("en")));
        // Captures the number by value, so copies of this lambda can live inside both provider
        // functions. Every path throws.
        auto fail = [thrown]() {
            if (thrown == 0)
                throw MutationQueued();
            if (thrown == 1)
                throw ValidationFailure(QStringLiteral("Заказ не подтверждён."));
            throw std::runtime_error("broken pipe");
        };
        container.overrideWithValue(orderProductionStarterProvider,
                                    OrderProductionStarter([fail](QString) -> QCoro::Task<StartProductionResult> {
                                        fail();
                                        // Never reached, since fail() throws, but a co_return is
                                        // what makes the lambda a coroutine. Without it the
                                        // exception would leave the call itself instead of
                                        // arriving when the task is awaited.
                                        co_return StartProductionResult{};
                                    }));
        container.overrideWithValue(orderDeliveryCreatorProvider,
                                    OrderDeliveryCreator([fail](QString) -> QCoro::Task<DeliveryResult> {
                                        fail();
                                        co_return DeliveryResult{};
                                    }));
        // Held through the base class, so both kinds of button go through the same steps and
        // checks. Both providers are overridden, and each button uses only its own.
        std::unique_ptr<OrderCommandViewModel> button;
        if (delivery)
            button = std::make_unique<CreateDeliveryViewModel>();
        else
            button = std::make_unique<StartProductionViewModel>();
        QObject receiver;
        Heard heard;
        heard.listen(*button, &receiver);
        button->setOrderName(kOrder);
        button->attach(&container);
        // pressNow() gives a task that can be awaited, so the whole command has ended by the next
        // line and no polling is needed. The button turns the exception into signals itself.
        testing::await(button->pressNow());
        QVERIFY(!button->busy());
        QCOMPARE(heard.notices, notices);
        QCOMPARE(heard.failures, failures);
        QCOMPARE(heard.done, done);
        QVERIFY(heard.dialogs.isEmpty());
    }

    // A refusal with its reason opens the dialog after the notice.
    void aRefusalOpensItsDialog()
    {
        di::Container container;
        container.overrideWithValue(appLocalizationsProvider, lookupAppLocalizations(QStringLiteral("en")));
        container.overrideWithValue(orderDeliveryCreatorProvider, OrderDeliveryCreator([](QString) -> QCoro::Task<DeliveryResult> {
                                        // Blocked with a message gives both a notice and a dialog
                                        // with the same text. The outcome has no reload, so done
                                        // stays at 0.
                                        co_return DeliveryResult::fromJson(j("{'status':'blocked','message':'No prepayment.'}"));
                                    }));
        CreateDeliveryViewModel button;
        QObject receiver;
        Heard heard;
        heard.listen(button, &receiver);
        button.setOrderName(kOrder);
        button.attach(&container);
        testing::await(button.pressNow());
        QCOMPARE(heard.notices, QStringList{QStringLiteral("No prepayment.")});
        QCOMPARE(heard.dialogs, QStringList{QStringLiteral("Cannot Create Delivery | No prepayment.")});
        QCOMPARE(heard.done, 0);
    }

    // A button that leaves the screen while its command runs says nothing, calls nothing back and
    // crashes nothing; the command itself still ends.
    void aButtonGoneMeanwhileShowsNothing_data()
    {
        QTest::addColumn<bool>("delivery");
        QTest::newRow("start") << false;
        QTest::newRow("delivery") << true;
    }
    void aButtonGoneMeanwhileShowsNothing()
    {
        QFETCH(bool, delivery);
        di::Container container;
        container.overrideWithValue(appLocalizationsProvider, lookupAppLocalizations(QStringLiteral("en")));
        auto gate = std::make_shared<Gate>();
        // Shared with the coroutine, which adds to it after the gate opens. It shows that the
        // command ran on to its end although the button was gone.
        auto ended = std::make_shared<int>(0);
        container.overrideWithValue(orderProductionStarterProvider,
                                    OrderProductionStarter([gate, ended](QString) -> QCoro::Task<StartProductionResult> {
                                        co_await qCoro(gate.get(), &Gate::opened);
                                        ++*ended;
                                        // With a live button this answer would give a notice and a
                                        // call back, so silence here comes from the button being
                                        // gone.
                                        co_return StartProductionResult::fromJson(j("{'status':'started'}"));
                                    }));
        container.overrideWithValue(orderDeliveryCreatorProvider,
                                    OrderDeliveryCreator([gate, ended](QString) -> QCoro::Task<DeliveryResult> {
                                        co_await qCoro(gate.get(), &Gate::opened);
                                        ++*ended;
                                        // A queued delivery would also give a notice and a call
                                        // back on a live button. This row covers the path where
                                        // the command ends with an exception. The co_return after
                                        // it keeps the lambda a coroutine.
                                        throw MutationQueued();
                                        co_return DeliveryResult{};
                                    }));
        // A plain pointer, because the test deletes the button itself in the middle of the
        // command. The cast gives both branches of the conditional a common type.
        OrderCommandViewModel* button = delivery ? static_cast<OrderCommandViewModel*>(new CreateDeliveryViewModel)
                                                 : new StartProductionViewModel;
        QObject receiver;
        Heard heard;
        heard.listen(*button, &receiver);
        button->setOrderName(kOrder);
        button->attach(&container);
        button->press();
        // The command must be under way before the button is deleted, otherwise the test would
        // only cover a button that never started.
        QTRY_VERIFY(button->busy());
        delete button;
        // The gate belongs to the test and the coroutine, not to the button, so it can still be
        // opened after the deletion.
        Q_EMIT gate->opened();
        QTRY_COMPARE(*ended, 1);
        // The counter rises before the coroutine returns or throws, so this leaves time for
        // whatever follows in the button's code to run before the silence is checked.
        QTest::qWait(20);
        QVERIFY(heard.notices.isEmpty());
        QVERIFY(heard.failures.isEmpty());
        QCOMPARE(heard.done, 0);
    }

    // Without an order's name nothing is sent.
    void nothingSentWithoutAName()
    {
        di::Container container;
        container.overrideWithValue(appLocalizationsProvider, lookupAppLocalizations(QStringLiteral("en")));
        int calls = 0;
        container.overrideWithValue(orderProductionStarterProvider,
                                    OrderProductionStarter([&calls](QString) -> QCoro::Task<StartProductionResult> {
                                        ++calls;
                                        co_return StartProductionResult{};
                                    }));
        // setOrderName() is left out on purpose. The rest of the setup is complete, so the missing
        // name is the only thing that can stop the command.
        StartProductionViewModel button;
        button.attach(&container);
        // The task must finish even though nothing is sent. The button must also not be left busy,
        // or later presses would be ignored.
        testing::await(button.pressNow());
        QCOMPARE(calls, 0);
        QVERIFY(!button.busy());
    }
};

// The class name is used unqualified, so this line has to stay inside the namespace.
TAVRIN_TEST_GUILESS_MAIN(OrderCommandsTest)

}  // namespace order_commands_test

#include "order_commands_test.moc"
