/*
 * Holds the form's rules as free functions without state. A field's name from QML becomes an
 * enumerator, its text is checked on its own, and the texts together become the record to send.
 * The checks return catalogue keys rather than messages, so the caller picks the language. The
 * check and the record to send clean a text in the same way, so what passed is what goes out.
 */
#include "features/company_details/presentation/company_details_form.h"

#include "core/api/frappe_exception.h"
#include "core/presentation/failure_text.h"
#include "l10n/app_localizations.h"

#include <QRegularExpression>

namespace {

struct FieldName {
    CompanyDetailsField field;
    const char* name;
};

// Both lookups scan this one table, so they cannot disagree. An enumerator without a row would get
// the empty name and could not be reached by name.
constexpr FieldName kNames[] = {
    {CompanyDetailsField::name, "name"},         {CompanyDetailsField::bin, "bin"},
    {CompanyDetailsField::city, "city"},         {CompanyDetailsField::address, "address"},
    {CompanyDetailsField::phone, "phone"},       {CompanyDetailsField::email, "email"},
    {CompanyDetailsField::website, "website"},   {CompanyDetailsField::bankName, "bankName"},
    {CompanyDetailsField::bankAccount, "bankAccount"}, {CompanyDetailsField::bik, "bik"},
};

// Finds the pattern anywhere in the text, so a pattern meant for the whole text needs its own ^
// and $.
bool matches(const QString& text, const char* pattern)
{
    const QRegularExpression re(QString::fromLatin1(pattern));
    return re.match(text).hasMatch();
}

}  // namespace

QString companyDetailsFieldName(CompanyDetailsField field)
{
    for (const FieldName& n : kNames)
        if (n.field == field)
            return QString::fromLatin1(n.name);
    return {};
}

std::optional<CompanyDetailsField> companyDetailsFieldNamed(const QString& name)
{
    for (const FieldName& n : kNames)
        if (name == QLatin1String(n.name))
            return n.field;
    return std::nullopt;
}

QString compactIban(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (!c.isSpace())
            out += c;
    return out;
}

QString companyDetailsFieldCheck(CompanyDetailsField field, const QString& text)
{
    // A blank field is an empty one: it is sent as nothing, which clears the stored value.
    if (text.trimmed().isEmpty())
        return {};
    const QString trimmed = text.trimmed();
    switch (field) {
    case CompanyDetailsField::bin:
        // Exactly twelve ASCII digits: "123456789012" passes, "1234 56789012" does not, since only
        // the outer spaces are trimmed.
        return trimmed.size() == 12 && matches(trimmed, "^[0-9]{12}$") ? QString() : QStringLiteral("companyDetailsBinInvalid");
    case CompanyDetailsField::email:
        return trimmed.contains(QLatin1Char('@')) && trimmed.contains(QLatin1Char('.'))
                   ? QString()
                   : QStringLiteral("companyDetailsEmailInvalid");
    case CompanyDetailsField::bankAccount: {
        // Compacted first, so an IBAN typed in groups passes: "KZ12 3456 7890 1234 5678" becomes
        // 20 characters, KZ and 18 more. The KZ must be in capitals; the letters after it may be
        // in either case.
        const QString iban = compactIban(text);
        return iban.size() == 20 && matches(iban, "^KZ[0-9A-Za-z]{18}$") ? QString()
                                                                          : QStringLiteral("companyDetailsIbanInvalid");
    }
    case CompanyDetailsField::bik:
        // Any length from 8 to 11 passes, so 9 and 10 do too.
        return trimmed.size() >= 8 && trimmed.size() <= 11 && matches(trimmed, "^[A-Za-z0-9]+$")
                   ? QString()
                   : QStringLiteral("companyDetailsBicInvalid");
    default: return {};
    }
}

CompanyDetails companyDetailsToSave(const CompanyDetails& loaded, const QMap<CompanyDetailsField, QString>& texts)
{
    // QMap::value gives an empty text for a field that is not in the map, so a partly filled map
    // is no error.
    const auto text = [&](CompanyDetailsField field) { return texts.value(field).trimmed(); };
    CompanyDetails d;
    d.company = loaded.company;
    d.name = loaded.name;
    d.bin = text(CompanyDetailsField::bin);
    d.phone = text(CompanyDetailsField::phone);
    d.email = text(CompanyDetailsField::email);
    d.website = text(CompanyDetailsField::website);
    d.address = text(CompanyDetailsField::address);
    d.city = text(CompanyDetailsField::city);
    d.bankName = text(CompanyDetailsField::bankName);
    // Takes the raw text through the same function as the check, so the spaces the check
    // overlooked are not sent either.
    d.bankAccount = compactIban(texts.value(CompanyDetailsField::bankAccount));
    d.bik = text(CompanyDetailsField::bik);
    return d;
}

QString companyDetailsFailureText(const std::exception_ptr& error, const AppLocalizations& l10n)
{
    // An error with a frappe kind is worded by the shared API texts; the rest falls through to the
    // error's own words.
    if (frappeKindOf(error))
        return errorMessageOf(error, l10n);
    const QString own = errorText(error).trimmed();
    // An exception may carry no words or only blanks; the general message then keeps the box from
    // being empty.
    return own.isEmpty() ? l10n.text(QStringLiteral("somethingWentWrong")) : own;
}
