/*
 * Builds tel, https and mailto addresses from a record's text and hands them to a launcher. Each
 * action runs the same path: refuse or normalise the text, build the URL, then pass it through
 * launch, which checks the scheme. Text that gives no address travels on as an empty optional, and
 * launch turns it into false. ContactLauncher is the QML side: it converts the variant, picks a
 * launcher and calls the matching static action.
 */
#include "core/contact/contact_actions.h"


namespace {

// Folds absent, empty and blank text into one case, so callers test for a missing value only once.
std::optional<QString> trimmedText(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    QString t = text->trimmed();
    if (t.isEmpty())
        return std::nullopt;
    return t;
}

// Marks that end or extend an address ("?" and "&" add parameters or mail headers, "#" a fragment, a
// line break a header of its own). A stored number or address holding one is not trusted to mean
// what it shows, so it is refused as a whole rather than cleaned into something the user never saw.
bool holdsAddressMarks(const std::optional<QString>& text)
{
    if (!text)
        return false;
    for (QChar c : *text) {
        switch (c.unicode()) {
        case u'?':
        case u'&':
        case u'#':
        case u'\n':
        case u'\r':
        case 0x0085:  // next line
        case 0x2028:  // line separator
        case 0x2029:  // paragraph separator
            return true;
        default:
            break;
        }
    }
    return false;
}

std::optional<QString> fromQml(const QVariant& value)
{
    // An undefined value from QML arrives as an invalid variant and a null one as a null variant;
    // both count as absent.
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toString();
}

}  // namespace

std::optional<QString> ContactActions::normaliseNumber(const std::optional<QString>& text)
{
    const auto trimmed = trimmedText(text);
    if (!trimmed)
        return std::nullopt;
    // Read from the trimmed text before the loop, which drops the plus sign along with the other
    // non-digits.
    const bool international = trimmed->startsWith(QLatin1Char('+'));
    QString digits;
    for (QChar c : *trimmed) {
        // Compares with ASCII digits only, so digits of other scripts are dropped like spaces and
        // brackets: "+49 (30) 12-34" becomes "+49301234".
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    }
    if (digits.isEmpty())
        return std::nullopt;
    return international ? QLatin1Char('+') + digits : digits;
}

std::optional<QUrl> ContactActions::phoneUri(const std::optional<QString>& number)
{
    // Has to look at the raw text: normaliseNumber would drop the mark and join what surrounds it,
    // so "030 12#5" would become the different number "030125".
    if (holdsAddressMarks(number))
        return std::nullopt;
    const auto normalised = normaliseNumber(number);
    if (!normalised)
        return std::nullopt;
    QUrl url;
    url.setScheme(QStringLiteral("tel"));
    url.setPath(*normalised);
    return url;
}

std::optional<QUrl> ContactActions::whatsAppUri(const std::optional<QString>& number)
{
    if (holdsAddressMarks(number))
        return std::nullopt;
    auto normalised = normaliseNumber(number);
    if (!normalised)
        return std::nullopt;
    // The chat path carries the digits without the plus sign, so "+49 30 1234" ends as
    // "/49301234". A number written without a plus goes in unchanged; no country code is added.
    if (normalised->startsWith(QLatin1Char('+')))
        normalised->remove(0, 1);
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(whatsAppHost);
    url.setPath(QLatin1Char('/') + *normalised);
    return url;
}

std::optional<QUrl> ContactActions::emailUri(const std::optional<QString>& address)
{
    // Runs before the trim, so even a line break at the very end of the address refuses it.
    if (holdsAddressMarks(address))
        return std::nullopt;
    const auto trimmed = trimmedText(address);
    if (!trimmed)
        return std::nullopt;
    // Set as the path, never parsed, so nothing in the text can act as part of the URL's syntax.
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(*trimmed);
    return url;
}

std::optional<QUrl> ContactActions::websiteUri(const std::optional<QString>& address)
{
    const auto trimmed = trimmedText(address);
    if (!trimmed)
        return std::nullopt;
    QString text = *trimmed;
    if (!text.startsWith(QLatin1String("http://")) && !text.startsWith(QLatin1String("https://")))
        text.prepend(QLatin1String("https://"));
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    return url;
}

bool ContactActions::launch(const std::optional<QUrl>& url, UrlLauncher& launcher)
{
    if (!url)
        return false;
    static const QStringList allowed{QStringLiteral("tel"), QStringLiteral("mailto"), QStringLiteral("https"),
                                     QStringLiteral("http")};
    // The last check before the desktop, shared by all four actions. A new kind of address needs
    // its scheme in this list, or its button does nothing. QUrl keeps schemes in lower case, so an
    // exact match is enough.
    if (!allowed.contains(url->scheme()))
        return false;
    try {
        return launcher.open(*url);
    } catch (...) {
        // No application for the scheme, or the desktop refused: the button simply does nothing.
        return false;
    }
}

bool ContactActions::call(const std::optional<QString>& number, UrlLauncher& launcher)
{
    return launch(phoneUri(number), launcher);
}

bool ContactActions::whatsApp(const std::optional<QString>& number, UrlLauncher& launcher)
{
    return launch(whatsAppUri(number), launcher);
}

bool ContactActions::email(const std::optional<QString>& address, UrlLauncher& launcher)
{
    return launch(emailUri(address), launcher);
}

bool ContactActions::openWebsite(const std::optional<QString>& address, UrlLauncher& launcher)
{
    return launch(websiteUri(address), launcher);
}

ContactLauncher::ContactLauncher(QObject* parent) : ViewModel(logContact, parent) {}

std::shared_ptr<UrlLauncher> ContactLauncher::launcher() const
{
    // Stays null when there is no container or the read yields nothing; the desktop launcher then
    // takes over, so callers can dereference the result without a test.
    std::shared_ptr<UrlLauncher> launcher;
    if (container())
        guarded("No launcher", [&] { launcher = container()->read(urlLauncherProvider); });
    return launcher ? launcher : std::make_shared<DesktopUrlLauncher>();
}

bool ContactLauncher::call(const QVariant& number)
{
    // The temporary shared pointer lives until the end of the full expression, so the launcher
    // outlasts the call that borrows it.
    return ContactActions::call(fromQml(number), *launcher());
}

bool ContactLauncher::whatsApp(const QVariant& number)
{
    return ContactActions::whatsApp(fromQml(number), *launcher());
}

bool ContactLauncher::email(const QVariant& address)
{
    return ContactActions::email(fromQml(address), *launcher());
}

bool ContactLauncher::openWebsite(const QVariant& address)
{
    return ContactActions::openWebsite(fromQml(address), *launcher());
}
