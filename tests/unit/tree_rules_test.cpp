// Rules of the source tree that no compiler keeps: how screens space their content and switch their
// states, which areas may include which, where log messages go and who reads JSON texts. Each rule
// reads the sources and names every line that breaks it; a table of small lines shows what the rule
// takes for a fault and what it lets pass.
#include "support/test_main.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QMap>
#include <QSet>
#include <QTest>

namespace tree_rules_test {

namespace {

const QString kSource = QStringLiteral(TAVRIN_SOURCE_DIR "/src/");

struct SourceFile {
    QString path;  // relative to src/, with forward slashes
    QStringList lines;
};

QList<SourceFile> sources(const QStringList& patterns)
{
    QList<SourceFile> files;
    QDirIterator it(kSource, patterns, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(file.fileName()));
        files.append({QDir(kSource).relativeFilePath(file.fileName()),
                      QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))});
    }
    return files;
}

// The line without its trailing `//` comment. A "//" inside a string (a web address) is rare in
// the lines these rules read, and cutting there only lets a line pass.
QString code(const QString& line)
{
    const qsizetype comment = line.indexOf(QLatin1String("//"));
    return comment < 0 ? line : line.left(comment);
}

QString where(const SourceFile& file, qsizetype index)
{
    return QStringLiteral("src/%1:%2: %3").arg(file.path).arg(index + 1).arg(file.lines[index].trimmed());
}

// --- Spacing ----------------------------------------------------------------------------------
// A spacing, margin or padding binding in QML written with a number rather than a step of
// `Theme.space` (or a named size of the kit). Zero means "none" and may stay; a number after `*` or
// `/` scales a step and is not a size of its own.

bool isSpacingName(const QString& name)
{
    return !name.endsWith(QLatin1String("letterSpacing")) && !name.endsWith(QLatin1String("wordSpacing"));
}

bool hasABareNumber(const QString& value)
{
    static const QRegularExpression number(QStringLiteral("(?<![\\w.])\\d+(?:\\.\\d+)?(?![\\w.])"));
    static const QRegularExpression scaled(QStringLiteral("[*/]\\s*$"));
    for (auto n = number.globalMatch(value); n.hasNext();) {
        const auto literal = n.next();
        if (literal.captured(0).toDouble() != 0 && !scaled.match(value.left(literal.capturedStart())).hasMatch())
            return true;
    }
    return false;
}

bool spacesWithABareNumber(const QString& line)
{
    static const QRegularExpression binding(QStringLiteral(
        "(?:^|[{;])\\s*(?:(?:readonly\\s+)?property\\s+\\w+\\s+)?"
        "(?:anchors\\.|Layout\\.)?(\\w*(?:[Ss]pacing|[Mm]argins?|[Pp]adding))\\s*:([^;{}]*)"));
    // Binding { target: field; property: "topPadding"; value: 8 }
    static const QRegularExpression bindingElement(QStringLiteral(
        "\\bproperty\\s*:\\s*\"(\\w*(?:[Ss]pacing|[Mm]argins?|[Pp]adding))\"[^{}]*?\\bvalue\\s*:([^;{}]*)"));
    const QString text = code(line);
    for (const auto* pattern : {&binding, &bindingElement}) {
        for (auto b = pattern->globalMatch(text); b.hasNext();) {
            const auto match = b.next();
            if (isSpacingName(match.captured(1)) && hasABareNumber(match.captured(2)))
                return true;
        }
    }
    return false;
}

// --- Includes ---------------------------------------------------------------------------------
// A feature reaches another feature only through a record or a label of one on this list; what
// joins two features (a repository of one serving the other, one controller following another)
// is wired in src/app/composition.cpp. The areas below the features (core, l10n) include none of
// them, and no feature includes the app that assembles them.

struct Reading {
    const char* feature;  // the feature that includes
    const char* header;   // the other feature's header it may read
};
const Reading kAllowedReadings[] = {
    {"assistant", "features/dashboard/domain/dashboard_summary.h"},
    {"customers", "features/deals/domain/deal.h"},
    {"customers", "features/deals/presentation/deal_content.h"},
    {"deliveries", "features/team/domain/team_models.h"},
    {"enquiry_zuri", "features/team/domain/team_models.h"},
    {"events", "features/production/domain/start_production_result.h"},
    {"orders", "features/production/domain/start_production_result.h"},
    {"orders", "features/production/domain/work_order.h"},
    {"orders", "features/production/presentation/work_order_status_label.h"},
    {"orders", "features/team/domain/team_models.h"},
    {"orders", "features/warehouse/domain/delivery_result.h"},
    {"search", "features/orders/domain/sales_order.h"},
    {"search", "features/orders/presentation/sales_order_status_label.h"},
    {"search", "features/production/domain/work_order.h"},
    {"search", "features/production/presentation/work_order_status_label.h"},
    {"search", "features/warehouse/domain/stock_page.h"},
    {"today", "features/events/domain/proactive_event.h"},
};

QString areaOf(const QString& path)
{
    const QStringList parts = path.split(QLatin1Char('/'));
    if (parts.size() > 2 && parts[0] == QLatin1String("features"))
        return parts[0] + QLatin1Char('/') + parts[1];
    return parts[0];
}

// Why the file at `path` (under src/) may not include `header`; empty when it may.
QString includeFault(const QString& path, const QString& header)
{
    const QString from = areaOf(path);
    const QString to = areaOf(header);
    const bool fromFeature = from.startsWith(QLatin1String("features/"));
    const bool toFeature = to.startsWith(QLatin1String("features/"));
    if ((from == QLatin1String("core") || from == QLatin1String("l10n")) && (toFeature || to == QLatin1String("app")))
        return QStringLiteral("%1 includes %2").arg(from, to);
    if (fromFeature && to == QLatin1String("app"))
        return QStringLiteral("a feature includes the app");
    if (!fromFeature || !toFeature || from == to)
        return {};
    const QString layer = header.section(QLatin1Char('/'), 2, 2);
    if (layer == QLatin1String("data") || layer == QLatin1String("application"))
        return QStringLiteral("another feature's %1/: join them in app/composition.cpp").arg(layer);
    const QString feature = from.section(QLatin1Char('/'), 1, 1);
    for (const Reading& allowed : kAllowedReadings) {
        if (feature == QLatin1String(allowed.feature) && header == QLatin1String(allowed.header))
            return {};
    }
    return QStringLiteral("another feature's header, not on the list of readings");
}

QString includedHeader(const QString& line)
{
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""));
    return include.match(line).captured(1);
}

// --- Logging ----------------------------------------------------------------------------------
// Every message goes through a category of core/logging/log_categories.*, so that a run can be
// told to show one area's messages; the categories are declared and defined there alone.

const QString kCategoriesHeader = QStringLiteral("core/logging/log_categories.h");
const QString kCategoriesSource = QStringLiteral("core/logging/log_categories.cpp");

QString loggingFault(const QString& path, const QString& line)
{
    static const QRegularExpression uncategorised(QStringLiteral("(?<![\\w.:>])q(?:Debug|Info|Warning|Critical)\\s*\\("));
    static const QRegularExpression declared(QStringLiteral("\\bQ_DECLARE_LOGGING_CATEGORY\\s*\\("));
    static const QRegularExpression defined(QStringLiteral("\\bQ_LOGGING_CATEGORY\\s*\\("));
    const QString text = code(line);
    if (uncategorised.match(text).hasMatch())
        return QStringLiteral("a message without a category: use qCDebug/qCWarning with one of %1").arg(kCategoriesHeader);
    if (declared.match(text).hasMatch() && path != kCategoriesHeader)
        return QStringLiteral("a category declared outside %1").arg(kCategoriesHeader);
    if (defined.match(text).hasMatch() && path != kCategoriesSource)
        return QStringLiteral("a category defined outside %1").arg(kCategoriesSource);
    return {};
}

// --- Outbox commands --------------------------------------------------------------------------
// A command the outbox keeps for later (MutationQueued) is no failure, and a dialog tells it in its
// own words: DialogViewModel::sendCommand tells the two apart, so feature code does not name the
// exception. The list holds the places that meet it outside a dialog, each with its reason.

const char* const kQueuedCommandsMetOutsideTheKit[] = {
    // An event's button tells its waiting command through the events' notice sink, not a dialog.
    "features/events/application/event_actions.cpp",
};

QString queuedCommandFault(const QString& path, const QString& line)
{
    static const QRegularExpression named(QStringLiteral("\\bMutationQueued\\b"));
    if (!path.startsWith(QLatin1String("features/")) || !named.match(code(line)).hasMatch())
        return {};
    for (const char* allowed : kQueuedCommandsMetOutsideTheKit) {
        if (path == QLatin1String(allowed))
            return {};
    }
    return QStringLiteral("a feature meets MutationQueued itself: send the command through DialogViewModel::sendCommand");
}

// --- Filter chips -----------------------------------------------------------------------------
// A list's filter chips are the list kit's: its view model is a ListViewModel, which holds `chips`
// and `toggleChip`, and `ListTab` (or `ListChipRow` on a bar of the screen's own) draws them. A
// feature that declares its own chips property or chip tap, or draws a SelectableChip, has written a
// second chip list. The delivery centre's chips choose which board shows, from its counts, and are
// not a filter of a searched list.

const QStringList kOwnChipRows = {
    QStringLiteral("features/deliveries/presentation/delivery_centre_view_model.h"),
    QStringLiteral("features/deliveries/presentation/DeliveryCentreScreen.qml"),
};

QString chipFault(const QString& path, const QString& line)
{
    if (!path.startsWith(QLatin1String("features/")) || kOwnChipRows.contains(path))
        return {};
    static const QRegularExpression property(QStringLiteral("\\bQ_PROPERTY\\s*\\(\\s*[\\w:*<> ]+?\\b\\w*[Cc]hips\\b"));
    static const QRegularExpression invokable(QStringLiteral("\\bQ_INVOKABLE\\b[^(]*\\b\\w*[Cc]hip\\w*\\s*\\("));
    static const QRegularExpression chip(QStringLiteral("\\bSelectableChip\\b"));
    const QString text = code(line);
    if (path.endsWith(QLatin1String(".qml")))
        return chip.match(text).hasMatch() ? QStringLiteral("a chip drawn by hand: place a ListTab or a ListChipRow")
                                           : QString();
    if (property.match(text).hasMatch() || invokable.match(text).hasMatch())
        return QStringLiteral("chips of its own: derive from ListViewModel and use showChips/writeChip");
    return {};
}

// --- Error boxes ------------------------------------------------------------------------------
// A failure told inside a form, a dialog or a card is the kit's InlineErrorBox: the error container
// colours appear only in the kit, so no screen draws a box of its own (each with its own radius, type
// and padding). The list holds the screens that take those colours for something other than a
// failure's message, each with its reason.

const QStringList kErrorColoursOutsideTheKit = {
    // The stale-statistics banner: the error colours are its attention tone beside a good one.
    QStringLiteral("features/admin_stats/presentation/AdminStatsScreen.qml"),
    // A connection's status box, tinted as a danger while its last check failed.
    QStringLiteral("features/integration_settings/presentation/IntegrationSettingsScreen.qml"),
};

QString errorColourFault(const QString& path, const QString& line)
{
    static const QRegularExpression colour(QStringLiteral("\\bTheme\\.(?:errorContainer|onErrorContainer)\\b"));
    if (path.startsWith(QLatin1String("core/design/")) || kErrorColoursOutsideTheKit.contains(path)
        || !colour.match(code(line)).hasMatch())
        return {};
    return QStringLiteral("an error box drawn by hand: place an InlineErrorBox");
}

// --- Dialog widths ----------------------------------------------------------------------------
// AppDialog keeps every dialog inside the window, a page margin from its edges: a dialog says how
// wide it would like to be (`preferredWidth`) and never sets its width, which would bring back one
// clamp per dialog, each with its own margin. A dialog is an AppDialog or any component built on one,
// in a file of its own (`ConfirmDialog`, `MemberAccessDialog`) or inline (`component X: AppDialog`).

// The element type a `{` opens, from the text before it on its line: `AppDialog`, `contentItem:
// ColumnLayout`, `component Box: Rectangle`; none for a function's body or an object.
QString openedType(const QString& before)
{
    static const QRegularExpression type(QStringLiteral("(?:^|[\\s:])([A-Z]\\w*(?:\\.[A-Z]\\w*)*)\\s*$"));
    const auto match = type.match(before);
    return match.hasMatch() ? match.captured(1).section(QLatin1Char('.'), -1) : QString();
}

// The type a QML file's root element has, or none.
QString rootType(const QStringList& lines)
{
    for (const QString& line : lines) {
        const QString text = code(line);
        const qsizetype brace = text.indexOf(QLatin1Char('{'));
        if (brace >= 0)
            return openedType(text.left(brace));
    }
    return {};
}

// The dialog types of the module: AppDialog and every file whose root is one.
QSet<QString> dialogTypes(const QList<SourceFile>& qmlFiles)
{
    QSet<QString> dialogs{QStringLiteral("AppDialog")};
    for (bool grew = true; grew;) {
        grew = false;
        for (const SourceFile& file : qmlFiles) {
            const QString stem = QFileInfo(file.path).completeBaseName();
            if (!dialogs.contains(stem) && dialogs.contains(rootType(file.lines))) {
                dialogs.insert(stem);
                grew = true;
            }
        }
    }
    return dialogs;
}


// Every line of one QML file that sets a dialog's own width.
QStringList dialogWidthFaults(const SourceFile& file, QSet<QString> dialogs)
{
    if (file.path == QLatin1String("core/design/controls/AppDialog.qml"))
        return {};
    static const QRegularExpression component(QStringLiteral("\\bcomponent\\s+(\\w+)\\s*:\\s*$"));
    static const QRegularExpression width(QStringLiteral("^\\s*(?:implicitWidth|width)\\s*:"));
    QStringList found;
    QStringList opened;  // the element types of the open braces, innermost last
    for (qsizetype i = 0; i < file.lines.size(); ++i) {
        const QString text = code(file.lines[i]);
        QString segment;
        bool faulted = false;
        const auto check = [&] {
            if (!faulted && !opened.isEmpty() && dialogs.contains(opened.last()) && width.match(segment).hasMatch()) {
                found << where(file, i) + QStringLiteral("  (a dialog's width by hand: say preferredWidth)");
                faulted = true;
            }
        };
        for (const QChar c : text) {
            if (c == QLatin1Char('{')) {
                const QString type = openedType(segment);
                const qsizetype colon = segment.lastIndexOf(type);
                const auto named = component.match(colon > 0 ? segment.left(colon) : QString());
                if (named.hasMatch() && dialogs.contains(type))
                    dialogs.insert(named.captured(1));
                opened << type;
                segment.clear();
            } else if (c == QLatin1Char('}') || c == QLatin1Char(';')) {
                check();
                if (c == QLatin1Char('}') && !opened.isEmpty())
                    opened.removeLast();
                segment.clear();
            } else {
                segment += c;
            }
        }
        check();
    }
    return found;
}

// --- JSON readers -----------------------------------------------------------------------------
// A member's text is trimmed, and a number read from a text, only by core/json's readers
// (`json::text` with its rules, `json::number` with its forms): a record that does either by hand
// regrows a reader that differs from the shared ones in some small way nobody chose.

const QString kJsonArea = QStringLiteral("core/json/");

// Every line of one file that trims a value's text form by hand, and, in a file that takes JSON
// texts by hand, every line that reads a decimal.
QStringList jsonReadingFaults(const SourceFile& file)
{
    if (file.path.startsWith(kJsonArea))
        return {};
    static const QRegularExpression trimmedForm(QStringLiteral("\\btextForm\\([^;]*\\)\\s*\\.trimmed\\(\\)"));
    static const QRegularExpression jsonText(
        QStringLiteral("\\bget<std::string>\\(\\)|\\bget_ref<const std::string&>\\(\\)|\\btextForm\\("));
    static const QRegularExpression decimal(QStringLiteral("\\btoDouble\\("));
    bool takesJsonTexts = false;
    for (const QString& line : file.lines)
        takesJsonTexts = takesJsonTexts || jsonText.match(code(line)).hasMatch();
    QStringList found;
    for (qsizetype i = 0; i < file.lines.size(); ++i) {
        const QString text = code(file.lines[i]);
        if (trimmedForm.match(text).hasMatch())
            found << where(file, i) + QStringLiteral("  (a text form trimmed by hand: read it with json::text)");
        else if (takesJsonTexts && decimal.match(text).hasMatch())
            found << where(file, i) + QStringLiteral("  (a number read by hand from a JSON text: json::number)");
    }
    return found;
}

// --- Test files -------------------------------------------------------------------------------
// Test files are compiled together in batches (tests/CMakeLists.txt), so each keeps its code in a
// namespace named after the file, where its helpers cannot meet a neighbour's, and registers its test
// object with TAVRIN_TEST_MAIN or TAVRIN_TEST_GUILESS_MAIN. Only includes, other preprocessor lines,
// comments and Q_DECLARE_METATYPE lines (which must stand at the top level) lie outside it.

QString testFileFault(const QString& stem, const QStringList& lines)
{
    const QString open = QStringLiteral("namespace %1 {").arg(stem);
    const QString close = QStringLiteral("}  // namespace %1").arg(stem);
    const qsizetype first = lines.indexOf(open);
    const qsizetype last = lines.lastIndexOf(close);
    if (first < 0 || last < first)
        return QStringLiteral("its code is not in `%1 ... %2`").arg(open, close);
    static const QRegularExpression qtMain(QStringLiteral("\\bQTEST_(?:GUILESS_|APPLESS_)?MAIN\\s*\\("));
    static const QRegularExpression registration(QStringLiteral("^\\s*TAVRIN_TEST_(?:GUILESS_)?MAIN\\s*\\("));
    bool registered = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString text = code(lines[i]).trimmed();
        if (qtMain.match(text).hasMatch())
            return QStringLiteral("line %1 defines main with Qt Test's macro; use TAVRIN_TEST_MAIN").arg(i + 1);
        if (i > first && i < last) {
            registered = registered || registration.match(text).hasMatch();
            continue;
        }
        if (i == first || i == last || text.isEmpty() || text.startsWith(QLatin1Char('#'))
            || text.startsWith(QLatin1String("/*")) || text.startsWith(QLatin1Char('*'))
            || text.startsWith(QLatin1String("Q_DECLARE_METATYPE(")))
            continue;
        return QStringLiteral("line %1 lies outside namespace %2: %3").arg(i + 1).arg(stem, text);
    }
    return registered ? QString() : QStringLiteral("no TAVRIN_TEST_MAIN in namespace %1").arg(stem);
}


// --- States -----------------------------------------------------------------------------------
// A screen or block shows its loading, error, empty or content state through the kit's StateView,
// switched by a `phase` its view model decides (AsyncState::decide); QML outside the kit neither
// shows a state view by a `visible:` of its own nor picks what shows by comparing one value with two
// or more state names ("start", "loading", "error", "empty", "content"). A part that shows only with
// the content (a heading, a dialog's loader) may test the phase once.

// The kit's views of a state: where one shows is a StateView slot's business.
const QStringList kStateViews{QStringLiteral("ErrorView"), QStringLiteral("EmptyView"), QStringLiteral("ListEmptyView"),
                              QStringLiteral("ListSkeleton"), QStringLiteral("SuccessView")};

// What may pick its states by hand: a form field that draws its options' read in its own frame (a
// field, not a screen or a block), and the wide workstations screen's placeholder for no selection
// (a selection, not a read).
struct HandSwitch {
    const char* path;
    const char* what;  // the phase compared, or the state view's `visible:` binding
};
const HandSwitch kAllowedHandSwitches[] = {
    {"features/items/presentation/CreateItemDialog.qml", "form.phase"},
    {"features/orders/presentation/StaffAssignmentForm.qml", "root.form.staffPhase"},
    {"features/team/presentation/ChangePositionDialog.qml", "move.phase"},
    {"features/team/presentation/InviteEmployeeDialog.qml", "invite.phase"},
    {"features/production/presentation/WorkstationsScreen.qml", "stations.wide && stations.selection.length === 0"},
};

bool handSwitchAllowed(const QString& path, const QString& what)
{
    for (const HandSwitch& allowed : kAllowedHandSwitches) {
        if (path == QLatin1String(allowed.path) && what == QLatin1String(allowed.what))
            return true;
    }
    return false;
}

// The lines of a QML file (0-based) that switch states by hand, each with why.
QList<QPair<qsizetype, QString>> stateSwitchFaults(const QString& path, const QStringList& lines)
{
    static const QRegularExpression token(QStringLiteral("([A-Z]\\w*)\\s*\\{|\\{|\\}|\\b(visible|active)\\s*:\\s*([^;{}]*)"));
    static const QRegularExpression comparison(
        QStringLiteral("([\\w.]+)\\s*(===|!==)\\s*\"(start|loading|error|empty|content)\""));
    QList<QPair<qsizetype, QString>> faults;
    QStringList objects;  // the type of each open brace, "" for a block of script
    // Each phase compared in a visibility: the states it is compared with, and where.
    QMap<QString, QSet<QString>> statesOf;
    QMap<QString, QList<qsizetype>> linesOf;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString text = code(lines[i]);
        for (auto t = token.globalMatch(text); t.hasNext();) {
            const auto match = t.next();
            const QString found = match.captured(0);
            if (found == QLatin1String("}")) {
                if (!objects.isEmpty())
                    objects.removeLast();
            } else if (found.endsWith(QLatin1Char('{'))) {
                objects << match.captured(1);
            } else {
                const QString binding = match.captured(3).trimmed();
                if (match.captured(2) == QLatin1String("visible") && !objects.isEmpty()
                    && kStateViews.contains(objects.last()) && !handSwitchAllowed(path, binding))
                    faults.append({i, QStringLiteral("%1 shown by its own `visible:`; make it a StateView slot")
                                          .arg(objects.last())});
                for (auto c = comparison.globalMatch(binding); c.hasNext();) {
                    const auto compared = c.next();
                    const QString state = (compared.captured(2) == QLatin1String("!==") ? QStringLiteral("not ")
                                                                                         : QString())
                                          + compared.captured(3);
                    statesOf[compared.captured(1)].insert(state);
                    linesOf[compared.captured(1)].append(i);
                }
            }
        }
    }
    for (auto it = statesOf.cbegin(); it != statesOf.cend(); ++it) {
        if (it.value().size() < 2 || handSwitchAllowed(path, it.key()))
            continue;
        for (qsizetype line : linesOf.value(it.key()))
            faults.append({line, QStringLiteral("`%1` compared with %2 states; switch through a StateView on it")
                                     .arg(it.key())
                                     .arg(it.value().size())});
    }
    return faults;
}

}  // namespace

class TreeRulesTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void bareSpacingNumbersAreFound_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("fault");
        QTest::newRow("spacing") << "        spacing: 8" << true;
        QTest::newRow("a step") << "        spacing: Theme.space.s" << false;
        QTest::newRow("zero") << "        spacing: 0" << false;
        QTest::newRow("anchored margins") << "    anchors.margins: 12" << true;
        QTest::newRow("negative margin") << "    Layout.leftMargin: -16" << true;
        QTest::newRow("negative step") << "    Layout.leftMargin: -Theme.space.l" << false;
        QTest::newRow("one side") << "            Layout.topMargin: 4" << true;
        QTest::newRow("a list's margin") << "        bottomMargin: 16" << true;
        QTest::newRow("padding") << "    padding: 16" << true;
        QTest::newRow("padding on a side") << "    rightPadding: root.secret ? 48 : Theme.fieldPaddingX" << true;
        QTest::newRow("either step") << "    rightPadding: secret ? Theme.space.xxl : Theme.space.s" << false;
        QTest::newRow("a zero or a step") << "    Layout.topMargin: index === 0 ? 0 : Theme.space.m" << false;
        QTest::newRow("a number in the choice") << "    Layout.topMargin: index === 0 ? 0 : 12" << true;
        QTest::newRow("a step scaled") << "    spacing: Theme.space.s * 2" << false;
        QTest::newRow("a step halved") << "    Layout.topMargin: (a.lineHeight - b.lineHeight) / 2" << false;
        QTest::newRow("a step added to") << "    leftPadding: Theme.space.m + 4" << true;
        QTest::newRow("a number scaled") << "    spacing: 2 * Theme.space.s" << true;
        QTest::newRow("a fraction") << "    spacing: 1.5" << true;
        QTest::newRow("one line of several") << "RowLayout { anchors.fill: parent; spacing: 6 }" << true;
        QTest::newRow("after a brace") << "Item { anchors.margins: Theme.space.xs; Layout.margins: 2 }" << true;
        QTest::newRow("a property of its own") << "    property int rowSpacing: 10" << true;
        QTest::newRow("a readonly one") << "    readonly property real sidePadding: Theme.space.l" << false;
        QTest::newRow("letter spacing") << "    font.letterSpacing: 1.5" << false;
        QTest::newRow("letter spacing alone") << "            letterSpacing: 1.5" << false;
        QTest::newRow("commented out") << "    // spacing: 8" << false;
        QTest::newRow("a comment after") << "    spacing: Theme.space.s // was 8" << false;
        QTest::newRow("a width") << "    Layout.preferredWidth: 120" << false;
        QTest::newRow("a name with a digit") << "    spacing: Theme.space.xl2" << false;
        QTest::newRow("a binding element") << "Binding { target: f; property: \"topPadding\"; value: 8 }" << true;
        QTest::newRow("a binding element's step")
            << "Binding { target: f; property: \"topPadding\"; value: Theme.space.s }" << false;
        QTest::newRow("a binding of a width") << "Binding { target: f; property: \"width\"; value: 8 }" << false;
    }
    void bareSpacingNumbersAreFound()
    {
        QFETCH(QString, line);
        QFETCH(bool, fault);
        QCOMPARE(spacesWithABareNumber(line), fault);
    }

    // The kit (core/design) defines the sizes; every other screen takes them from it. The window that
    // says why the app cannot start is made before the theme, whose first use loads the fonts and
    // changes the application's font, so it keeps sizes of its own.
    void qmlSpacesOnlyByTheScale()
    {
        QStringList found;
        int files = 0;
        for (const SourceFile& file : sources({QStringLiteral("*.qml")})) {
            if (file.path.startsWith(QLatin1String("core/design/"))
                || file.path == QLatin1String("app/StartFailureWindow.qml"))
                continue;
            ++files;
            for (qsizetype i = 0; i < file.lines.size(); ++i) {
                if (spacesWithABareNumber(file.lines[i]))
                    found << where(file, i);
            }
        }
        QVERIFY(files > 0);
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1 bare spacing numbers; take a step of Theme.space:\n")
                                                 .arg(found.size()) + found.join(QLatin1Char('\n'))));
    }

    void stateSwitchesAreFound_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("faults");
        QTest::newRow("a StateView") << "StateView {\n    phase: vm.phase\n    error: ErrorView { anchors.fill: parent }\n}" << 0;
        QTest::newRow("an error view shown by hand") << "ErrorView {\n    visible: vm.state.hasError\n}" << 1;
        QTest::newRow("an empty view on one line") << "EmptyView { visible: vm.empty; title: \"x\" }" << 1;
        QTest::newRow("a visible inside a child of a state view")
            << "ErrorView {\n    AppText {\n        visible: vm.detail\n    }\n}" << 0;
        QTest::newRow("a busy view by hand") << "AppBusyIndicator {\n    visible: vm.busy\n}" << 0;
        QTest::newRow("a phase against two states")
            << "Item {\n    visible: vm.phase === \"loading\"\n}\nListView {\n    visible: vm.phase === \"content\"\n}" << 2;
        QTest::newRow("a phase and its negation")
            << "Item { visible: vm.phase !== \"content\" }\nItem { visible: vm.phase === \"content\" }" << 2;
        QTest::newRow("a loader by a block phase")
            << "Loader { active: vm.jobsPhase === \"empty\" }\nItem { visible: vm.jobsPhase === \"error\" }" << 2;
        QTest::newRow("a heading only with the content") << "AppText {\n    visible: vm.phase === \"content\"\n}" << 0;
        QTest::newRow("two phases, one state each")
            << "Loader { active: vm.jobsPhase === \"empty\" }\nLoader { active: vm.deliveriesPhase === \"empty\" }" << 0;
        QTest::newRow("a view by any name")
            << "AppBusyIndicator { visible: flow.view === \"loading\" }\nItem { visible: flow.view === \"error\" }" << 2;
        QTest::newRow("other names are not states")
            << "Item { visible: row.kind === \"overdueTask\" }\nItem { visible: row.kind === \"pendingAction\" }" << 0;
        QTest::newRow("a phase in another binding") << "Item { centred: vm.phase === \"empty\"; visible: vm.phase === \"content\" }" << 0;
        QTest::newRow("a script block") << "Item {\n    function f() { if (x) { return } }\n    visible: vm.phase === \"error\"\n}" << 0;
    }
    void stateSwitchesAreFound()
    {
        QFETCH(QString, text);
        QFETCH(int, faults);
        QCOMPARE(stateSwitchFaults(QStringLiteral("features/x/presentation/X.qml"), text.split(QLatin1Char('\n'))).size(), faults);
    }

    void qmlSwitchesStatesThroughStateView()
    {
        QStringList found;
        int files = 0;
        for (const SourceFile& file : sources({QStringLiteral("*.qml")})) {
            if (file.path.startsWith(QLatin1String("core/design/")))
                continue;
            ++files;
            for (const auto& [line, why] : stateSwitchFaults(file.path, file.lines))
                found << where(file, line) + QStringLiteral("  (") + why + QLatin1Char(')');
        }
        QVERIFY(files > 0);
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("%1 states switched by hand:\n").arg(found.size())
                                             + found.join(QLatin1Char('\n'))));
    }

    void includesBetweenAreas_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("header");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("own feature") << "features/orders/presentation/x.cpp"
                                     << "features/orders/application/order_detail_controller.h" << true;
        QTest::newRow("core") << "features/orders/data/x.cpp" << "core/json/json.h" << true;
        QTest::newRow("another's application") << "features/today/presentation/x.cpp"
                                               << "features/events/application/events_controller.h" << false;
        QTest::newRow("another's data") << "features/search/application/x.cpp"
                                        << "features/orders/data/sales_order_repository.h" << false;
        QTest::newRow("a listed record") << "features/today/presentation/x.h"
                                         << "features/events/domain/proactive_event.h" << true;
        QTest::newRow("a record not listed") << "features/tasks/domain/x.h"
                                             << "features/events/domain/proactive_event.h" << false;
        QTest::newRow("another's screen code") << "features/tasks/presentation/x.cpp"
                                               << "features/events/presentation/events_view_model.h" << false;
        QTest::newRow("core reaching a feature") << "core/crm/x.cpp" << "features/deals/domain/deal.h" << false;
        QTest::newRow("core reaching the app") << "core/navigation/x.cpp" << "app/composition.h" << false;
        QTest::newRow("texts reaching a feature") << "l10n/x.cpp" << "features/orders/domain/sales_order.h" << false;
        QTest::newRow("a feature reaching the app") << "features/orders/application/x.cpp" << "app/composition.h"
                                                    << false;
        QTest::newRow("the app joining features") << "app/composition.cpp"
                                                  << "features/production/application/production_providers.h" << true;
        QTest::newRow("a system header") << "features/orders/data/x.cpp" << "QtCore/qglobal.h" << true;
    }
    void includesBetweenAreas()
    {
        QFETCH(QString, path);
        QFETCH(QString, header);
        QFETCH(bool, allowed);
        QVERIFY2(includeFault(path, header).isEmpty() == allowed, qPrintable(includeFault(path, header)));
    }

    void areasIncludeOnlyWhatTheyMay()
    {
        QStringList found;
        int includes = 0;
        for (const SourceFile& file : sources({QStringLiteral("*.h"), QStringLiteral("*.cpp")})) {
            for (qsizetype i = 0; i < file.lines.size(); ++i) {
                const QString header = includedHeader(file.lines[i]);
                if (header.isEmpty())
                    continue;
                ++includes;
                const QString fault = includeFault(file.path, header);
                if (!fault.isEmpty())
                    found << where(file, i) + QStringLiteral("  (") + fault + QLatin1Char(')');
            }
        }
        QVERIFY(includes > 0);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // Each listed reading is still made: a stale entry would let the next one in unseen.
    void everyListedReadingIsMade()
    {
        QSet<QString> made;
        for (const SourceFile& file : sources({QStringLiteral("*.h"), QStringLiteral("*.cpp")})) {
            for (const QString& line : file.lines) {
                const QString header = includedHeader(line);
                if (!header.isEmpty())
                    made.insert(areaOf(file.path) + QLatin1Char(' ') + header);
            }
        }
        for (const Reading& allowed : kAllowedReadings) {
            const QString reading = QStringLiteral("features/%1 %2").arg(QLatin1String(allowed.feature),
                                                                         QLatin1String(allowed.header));
            QVERIFY2(made.contains(reading), qPrintable(reading));
        }
    }

    void loggingFaultsAreFound_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("fault");
        const QString somewhere = QStringLiteral("features/tasks/application/tasks_controller.cpp");
        QTest::newRow("a debug line") << somewhere << "    qDebug() << \"x\";" << true;
        QTest::newRow("a warning") << somewhere << "    qWarning().noquote() << message;" << true;
        QTest::newRow("a formatted warning") << somewhere << "    qWarning(\"font %s\", name);" << true;
        QTest::newRow("information") << somewhere << "    qInfo() << x;" << true;
        QTest::newRow("critical") << somewhere << "qCritical() << x;" << true;
        QTest::newRow("with a category") << somewhere << "    qCDebug(logTasks) << \"x\";" << false;
        QTest::newRow("a warning with a category") << somewhere << "    qCWarning(logTasks, \"x %s\", y);" << false;
        QTest::newRow("a comment") << somewhere << "    // qDebug() shows nothing here" << false;
        QTest::newRow("a member of that name") << somewhere << "    logger.qDebug();" << false;
        QTest::newRow("a category of its own") << somewhere << "Q_LOGGING_CATEGORY(lcTasks, \"tavrin.tasks2\")" << true;
        QTest::newRow("declared elsewhere") << "features/tasks/x.h" << "Q_DECLARE_LOGGING_CATEGORY(lcTasks)" << true;
        QTest::newRow("defined in the list") << "core/logging/log_categories.cpp"
                                             << "Q_LOGGING_CATEGORY(logTasks, \"tavrin.tasks\")" << false;
        QTest::newRow("declared in the list") << "core/logging/log_categories.h"
                                              << "Q_DECLARE_LOGGING_CATEGORY(logTasks)" << false;
        QTest::newRow("defined in the header") << "core/logging/log_categories.h"
                                               << "Q_LOGGING_CATEGORY(logTasks, \"tavrin.tasks\")" << true;
    }
    void loggingFaultsAreFound()
    {
        QFETCH(QString, path);
        QFETCH(QString, line);
        QFETCH(bool, fault);
        QCOMPARE(!loggingFault(path, line).isEmpty(), fault);
    }

    void everyMessageNamesItsCategory()
    {
        QStringList found;
        int files = 0;
        for (const SourceFile& file : sources({QStringLiteral("*.h"), QStringLiteral("*.cpp")})) {
            ++files;
            for (qsizetype i = 0; i < file.lines.size(); ++i) {
                const QString fault = loggingFault(file.path, file.lines[i]);
                if (!fault.isEmpty())
                    found << where(file, i) + QStringLiteral("  (") + fault + QLatin1Char(')');
            }
        }
        QVERIFY(files > 0);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }
    void queuedCommandFaultsAreFound_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("fault");
        const QString dialog = QStringLiteral("features/orders/presentation/order_command_view_model.cpp");
        QTest::newRow("caught in a feature") << dialog << "    } catch (const MutationQueued&) {" << true;
        QTest::newRow("thrown in a feature") << dialog << "        throw MutationQueued();" << true;
        QTest::newRow("said in a comment") << "features/warehouse/data/receiving_repository.h"
                                           << "// Commands give the answer record; MutationQueued when the server could not be reached"
                                           << false;
        QTest::newRow("another word") << dialog << "    bool wasMutationQueuedBefore = false;" << false;
        QTest::newRow("a listed place") << "features/events/application/event_actions.cpp"
                                        << "    } catch (const MutationQueued&) {" << false;
        QTest::newRow("the kit") << "core/presentation/dialog_view_model.h" << "            } catch (const MutationQueued&) {"
                                 << false;
        QTest::newRow("the app's joins") << "app/composition.cpp" << "    } catch (const MutationQueued&) {" << false;
    }
    void queuedCommandFaultsAreFound()
    {
        QFETCH(QString, path);
        QFETCH(QString, line);
        QFETCH(bool, fault);
        QCOMPARE(!queuedCommandFault(path, line).isEmpty(), fault);
    }

    void featuresMeetQueuedCommandsThroughTheKit()
    {
        QStringList found;
        QSet<QString> listedAndMet;
        int files = 0;
        for (const SourceFile& file : sources({QStringLiteral("*.h"), QStringLiteral("*.cpp")})) {
            ++files;
            for (qsizetype i = 0; i < file.lines.size(); ++i) {
                const QString fault = queuedCommandFault(file.path, file.lines[i]);
                if (!fault.isEmpty())
                    found << where(file, i) + QStringLiteral("  (") + fault + QLatin1Char(')');
                else if (code(file.lines[i]).contains(QLatin1String("MutationQueued")))
                    listedAndMet.insert(file.path);
            }
        }
        QVERIFY(files > 0);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
        // A stale entry would let the next one in unseen.
        for (const char* allowed : kQueuedCommandsMetOutsideTheKit)
            QVERIFY2(listedAndMet.contains(QLatin1String(allowed)), allowed);
    }

    void chipFaultsAreFound_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("fault");
        const QString header = QStringLiteral("features/tools/presentation/tools_view_model.h");
        const QString screen = QStringLiteral("features/tools/presentation/ToolsScreen.qml");
        QTest::newRow("a chips property") << header << "    Q_PROPERTY(RowListModel* chips READ chips CONSTANT)" << true;
        QTest::newRow("a group's chips") << header << "    Q_PROPERTY(QVariantList typeChips READ typeChips NOTIFY x)"
                                         << true;
        QTest::newRow("a chip tap") << header << "    Q_INVOKABLE void tapChip(const QString& key, bool on);" << true;
        QTest::newRow("a chip toggle") << header << "    Q_INVOKABLE void toggleChip(const QString& key, bool on);"
                                       << true;
        QTest::newRow("another property") << header << "    Q_PROPERTY(QString chipLabel READ chipLabel CONSTANT)"
                                          << false;
        QTest::newRow("another call") << header << "    Q_INVOKABLE void setQuery(const QString& text);" << false;
        QTest::newRow("a comment") << header << "    // no Q_PROPERTY(RowListModel* chips ...) here" << false;
        QTest::newRow("a chip drawn") << screen << "        SelectableChip {" << true;
        QTest::newRow("the kit's row") << screen << "        ListChipRow { viewModel: tools }" << false;
        QTest::newRow("a status chip") << screen << "        StatusChip { label: model.status }" << false;
        QTest::newRow("the kit itself") << "core/presentation/ListChipRow.qml" << "            SelectableChip {" << false;
        QTest::newRow("the kit's view model") << "core/presentation/list_view_model.h"
                                              << "    Q_PROPERTY(RowListModel* chips READ chips CONSTANT)" << false;
        QTest::newRow("the delivery centre") << "features/deliveries/presentation/DeliveryCentreScreen.qml"
                                             << "                    delegate: SelectableChip {" << false;
    }
    void chipFaultsAreFound()
    {
        QFETCH(QString, path);
        QFETCH(QString, line);
        QFETCH(bool, fault);
        QCOMPARE(!chipFault(path, line).isEmpty(), fault);
    }

    void filterChipsOnlyThroughTheListKit()
    {
        QStringList found;
        int files = 0;
        for (const SourceFile& file : sources({QStringLiteral("*.h"), QStringLiteral("*.qml")})) {
            ++files;
            for (qsizetype i = 0; i < file.lines.size(); ++i) {
                const QString fault = chipFault(file.path, file.lines[i]);
                if (!fault.isEmpty())
                    found << where(file, i) + QStringLiteral("  (") + fault + QLatin1Char(')');
            }
        }
        QVERIFY(files > 0);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    // Each file allowed chips of its own still has them: a stale entry would let the next one in.
    void everyOwnChipRowIsThere()
    {
        for (const QString& path : kOwnChipRows) {
            QFile file(kSource + path);
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
            const QString text = QString::fromUtf8(file.readAll());
            QVERIFY2(text.contains(QLatin1String("SelectableChip")) || text.contains(QLatin1String("chips READ")),
                     qPrintable(path));
        }
    }

    void errorColourFaultsAreFound_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("fault");
        const QString screen = QStringLiteral("features/tools/presentation/ToolsScreen.qml");
        QTest::newRow("a box of its own") << screen << "        color: Theme.errorContainer" << true;
        QTest::newRow("its text") << screen << "            color: Theme.onErrorContainer" << true;
        QTest::newRow("a faint tint") << screen << "    color: Theme.alpha(Theme.errorContainer, 0.12)" << true;
        QTest::newRow("the error colour") << screen << "            color: Theme.error" << false;
        QTest::newRow("a comment") << screen << "    // not Theme.errorContainer: the kit's box" << false;
        QTest::newRow("the kit's box") << screen << "    InlineErrorBox { message: vm.errorText }" << false;
        QTest::newRow("the kit itself") << "core/design/widgets/InlineErrorBox.qml" << "    color: Theme.errorContainer"
                                        << false;
        QTest::newRow("a listed screen") << "features/admin_stats/presentation/AdminStatsScreen.qml"
                                         << "    color: stats.attention ? Theme.errorContainer : Theme.primaryContainer"
                                         << false;
    }
    void errorColourFaultsAreFound()
    {
        QFETCH(QString, path);
        QFETCH(QString, line);
        QFETCH(bool, fault);
        QCOMPARE(!errorColourFault(path, line).isEmpty(), fault);
    }

    void errorBoxesOnlyFromTheKit()
    {
        QStringList found;
        QSet<QString> listedAndMet;
        int files = 0;
        for (const SourceFile& file : sources({QStringLiteral("*.qml")})) {
            ++files;
            for (qsizetype i = 0; i < file.lines.size(); ++i) {
                const QString fault = errorColourFault(file.path, file.lines[i]);
                if (!fault.isEmpty())
                    found << where(file, i) + QStringLiteral("  (") + fault + QLatin1Char(')');
                else if (code(file.lines[i]).contains(QLatin1String("rrorContainer")))
                    listedAndMet.insert(file.path);
            }
        }
        QVERIFY(files > 0);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
        // A stale entry would let the next one in unseen.
        for (const QString& allowed : kErrorColoursOutsideTheKit)
            QVERIFY2(listedAndMet.contains(allowed), qPrintable(allowed));
    }

    void dialogWidthFaultsAreFound_data()
    {
        QTest::addColumn<QString>("qml");
        QTest::addColumn<int>("faults");
        QTest::newRow("a dialog's width") << "AppDialog {\n    width: Math.min(parent.width - 32, 480)\n}" << 1;
        QTest::newRow("its preferred width") << "AppDialog {\n    preferredWidth: 480\n}" << 0;
        QTest::newRow("an implicit width") << "AppDialog {\n    implicitWidth: 480\n}" << 1;
        QTest::newRow("on one line") << "Component { AppDialog { title: t; width: 400 } }" << 1;
        QTest::newRow("its content's width")
            << "AppDialog {\n    contentItem: ColumnLayout {\n        width: parent.width\n    }\n}" << 0;
        QTest::newRow("after its content") << "AppDialog {\n    footer: Item { implicitHeight: 68 }\n    width: 300\n}"
                                           << 1;
        QTest::newRow("a dialog of a file") << "ConfirmDialog {\n    width: 300\n}" << 1;
        QTest::newRow("a dialog inline") << "Item {\n    component Box: AppDialog {\n        id: box\n    }\n"
                                            "    Box { width: 300 }\n}"
                                         << 1;
        QTest::newRow("a menu") << "AppMenu {\n    width: 200\n}" << 0;
        QTest::newRow("a card") << "AppCard {\n    width: parent.width\n}" << 0;
        QTest::newRow("a function's body") << "AppDialog {\n    function wide() {\n        width = 600\n    }\n}" << 0;
        QTest::newRow("a comment") << "AppDialog {\n    // width: 400\n}" << 0;
    }
    void dialogWidthFaultsAreFound()
    {
        QFETCH(QString, qml);
        QFETCH(int, faults);
        const SourceFile file{QStringLiteral("features/tools/presentation/ToolsScreen.qml"), qml.split(QLatin1Char('\n'))};
        const QSet<QString> dialogs{QStringLiteral("AppDialog"), QStringLiteral("ConfirmDialog")};
        QCOMPARE(dialogWidthFaults(file, dialogs).size(), faults);
    }

    void dialogsSizedByTheKit()
    {
        const QList<SourceFile> files = sources({QStringLiteral("*.qml")});
        const QSet<QString> dialogs = dialogTypes(files);
        // Dialogs built on dialogs are found too.
        QVERIFY(dialogs.contains(QStringLiteral("ConfirmDialog")));
        QVERIFY(dialogs.contains(QStringLiteral("MemberAccessDialog")));
        QVERIFY(!dialogs.contains(QStringLiteral("AppCard")));
        QStringList found;
        for (const SourceFile& file : files)
            found << dialogWidthFaults(file, dialogs);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    void jsonReadingFaultsAreFound_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fault");
        const QString record = QStringLiteral("features/a/domain/a.cpp");
        QTest::newRow("a text form trimmed") << record << "    return json::textForm(*value).trimmed();" << true;
        QTest::newRow("a text form with a fallback, trimmed")
            << record << "    out.s = v ? json::textForm(*v).trimmed() : QString();" << true;
        QTest::newRow("a text form as it is") << record << "    out.name = json::textForm(*name);" << false;
        QTest::newRow("the shared reader") << record << "    out.name = json::text(row, \"name\");" << false;
        QTest::newRow("a decimal from a JSON text")
            << record << "    const QString t = QString::fromStdString(v->get<std::string>());\n    const double d = t.toDouble(&ok);"
            << true;
        QTest::newRow("a decimal from a text form")
            << record << "    const double d = json::textForm(v).toDouble(&ok);" << true;
        QTest::newRow("a decimal a person typed")
            << "features/a/presentation/a_form.cpp" << "    const double d = text.trimmed().toDouble(&ok);" << false;
        QTest::newRow("inside core/json") << "core/json/json.cpp" << "    return json::textForm(*value).trimmed();" << false;
        QTest::newRow("in a comment") << record << "    // json::textForm(v).trimmed() would regrow a reader" << false;
    }
    void jsonReadingFaultsAreFound()
    {
        QFETCH(QString, path);
        QFETCH(QString, text);
        QFETCH(bool, fault);
        QCOMPARE(!jsonReadingFaults({path, text.split(QLatin1Char('\n'))}).isEmpty(), fault);
    }

    void recordsReadThroughTheSharedReaders()
    {
        QStringList found;
        int files = 0;
        for (const SourceFile& file : sources({QStringLiteral("*.h"), QStringLiteral("*.cpp")})) {
            ++files;
            found << jsonReadingFaults(file);
        }
        QVERIFY(files > 0);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }

    void testFileFaultsAreFound_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fault");
        const QString wrapped = QStringLiteral("namespace a_test {\n\nclass ATest;\nTAVRIN_TEST_MAIN(ATest)\n\n}  // namespace a_test\n");
        QTest::newRow("wrapped") << "#include \"x.h\"\n\n" + wrapped + "\n#include \"a_test.moc\"" << false;
        QTest::newRow("a metatype and a comment before") << "// a\nQ_DECLARE_METATYPE(X)\n" + wrapped << false;
        QTest::newRow("a helper before") << "namespace {\nint q() { return 1; }\n}\n" + wrapped << true;
        QTest::newRow("a using line before") << "using namespace std::chrono_literals;\n" + wrapped << true;
        QTest::newRow("code after") << wrapped + "int q();\n" << true;
        // (written in two pieces, or this file would break its own rule)
        QTest::newRow("Qt Test's main") << wrapped + "QTEST_" + "MAIN(ATest)\n" << true;
        QTest::newRow("another file's namespace") << QString(wrapped).replace(QLatin1String("a_test"), QLatin1String("b_test")) << true;
        QTest::newRow("not registered") << "namespace a_test {\nclass ATest;\n}  // namespace a_test\n" << true;
    }
    void testFileFaultsAreFound()
    {
        QFETCH(QString, text);
        QFETCH(bool, fault);
        QCOMPARE(!testFileFault(QStringLiteral("a_test"), text.split(QLatin1Char('\n'))).isEmpty(), fault);
    }

    void testFilesKeepToTheirNamespace()
    {
        const QString root = QStringLiteral(TAVRIN_SOURCE_DIR "/tests/");
        QStringList found;
        int files = 0;
        for (const QString& kind : {QStringLiteral("unit"), QStringLiteral("integration")}) {
            QDirIterator it(root + kind, {QStringLiteral("*_test.cpp")}, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                QFile file(it.next());
                if (!file.open(QIODevice::ReadOnly))
                    qFatal("cannot read %s", qPrintable(file.fileName()));
                ++files;
                const QString fault = testFileFault(QFileInfo(file.fileName()).completeBaseName(),
                                                    QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')));
                if (!fault.isEmpty())
                    found << QDir(root).relativeFilePath(file.fileName()) + QStringLiteral(": ") + fault;
            }
        }
        QVERIFY(files > 100);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }
};

TAVRIN_TEST_GUILESS_MAIN(TreeRulesTest)

}  // namespace tree_rules_test

#include "tree_rules_test.moc"
