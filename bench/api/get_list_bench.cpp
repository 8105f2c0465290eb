// What a list answer costs the client beyond JSON parsing: a 1 MB getList answer of 5,000 rows is
// decoded, unwrapped and mapped into records the way a repository does, against a bare
// nlohmann::json::parse of the same text.
#include "core/api/frappe_client.h"
#include "core/api/http_response.h"
#include "core/json/json.h"
#include "core/platform/local_time.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

// A lead as a list screen reads it.
struct LeadRow {
    QString name;
    QString title;
    QString status;
    std::optional<QString> organization;
    std::optional<QString> phone;
    std::optional<double> annualRevenue;
    std::optional<QDateTime> modified;
    bool converted = false;

    static LeadRow fromJson(const Json& row)
    {
        LeadRow lead;
        lead.name = json::text(row, "name").value_or(QString());
        lead.title = json::firstText(row, {"lead_name", "first_name", "name"}).value_or(QString());
        lead.status = json::text(row, "status").value_or(QStringLiteral("New"));
        lead.organization = json::text(row, "organization");
        lead.phone = json::firstText(row, {"mobile_no", "phone"});
        lead.annualRevenue = json::number(row, "annual_revenue");
        lead.modified = json::dateTime(row, "modified");
        lead.converted = json::flag(row, "converted").value_or(false);
        return lead;
    }
};

QByteArray listAnswer(int rows)
{
    static const char* first[] = {"Асель", "Нурлан", "Ольга", "Ерлан", "Sarah", "Дмитрий", "Айгерим"};
    static const char* last[] = {"Жумабаева", "Абенов", "Смирнова", "Сейтжанов", "Mitchell", "Ковалёв"};
    static const char* statuses[] = {"New", "Contacted", "Nurture", "Qualified", "Unqualified", "Junk"};
    Json data = Json::array();
    for (int i = 0; i < rows; ++i) {
        Json row = Json::object();
        row["name"] = "CRM-LEAD-2026-" + std::to_string(10000 + i);
        row["lead_name"] = std::string(first[i % 7]) + " " + last[i % 6];
        row["status"] = statuses[i % 6];
        row["organization"] = i % 3 ? "ТОО «Алатау» " + std::to_string(i % 40) : "";
        row["mobile_no"] = "+7 701 " + std::to_string(1000000 + i * 7);
        row["annual_revenue"] = i % 5 ? Json(1250000.0 + i) : Json(std::to_string(900000 + i));
        row["converted"] = i % 9 == 0 ? 1 : 0;
        row["modified"] = "2026-12-" + std::to_string(10 + i % 18) + " 14:22:05.123456";
        data.push_back(row);
    }
    return json::dump(Json::object({{"data", data}}));
}

template <class F>
double timeOnce(F f)
{
    const auto t0 = std::chrono::steady_clock::now();
    f();
    const auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

struct Spread {
    double min, median, max;
};

Spread spread(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2], v.back()};
}

}  // namespace

int main(int argc, char** argv)
{
    // As the app does at start: a date read in local time then costs no system call.
    desktop::pinLocalTimeZone();
    QCoreApplication app(argc, argv);
    // About 200 bytes a row: 5,000 rows make the 1 MB answer.
    const QByteArray body = listAnswer(5000);
    const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;

    size_t sink = 0;
    const auto bare = [&] {
        const auto parsed = nlohmann::json::parse(body.constData(), body.constData() + body.size());
        sink += parsed["data"].size();
    };
    const auto client = [&] {
        const QList<Json> rows = FrappeClient::listRows(HttpResponse::decode(body));
        std::vector<LeadRow> leads;
        leads.reserve(size_t(rows.size()));
        for (const Json& row : rows)
            leads.push_back(LeadRow::fromJson(row));
        sink += leads.size();
    };
    const auto decodeOnly = [&] { sink += HttpResponse::decode(body).size(); };
    bare();  // warm-up: the allocator and the caches
    client();
    // In pairs, one right after the other, so that a machine's changing load cancels out.
    std::vector<double> bareMs, clientMs, decodeMs, ratios;
    for (int i = 0; i < pairs; ++i) {
        bareMs.push_back(timeOnce(bare));
        clientMs.push_back(timeOnce(client));
        decodeMs.push_back(timeOnce(decodeOnly));
        ratios.push_back(clientMs.back() / bareMs.back());
    }
    const Spread b = spread(bareMs), c = spread(clientMs), d = spread(decodeMs), r = spread(ratios);
    std::printf("getList answer of %d rows, %.2f MB, %d pairs (min / median / max)\n", 5000,
                body.size() / 1048576.0, pairs);
    std::printf("bare nlohmann::json::parse: %.1f / %.1f / %.1f ms\n", b.min, b.median, b.max);
    std::printf("decode alone: %.1f / %.1f / %.1f ms\n", d.min, d.median, d.max);
    std::printf("decode + unwrap + map into records: %.1f / %.1f / %.1f ms\n", c.min, c.median, c.max);
    std::printf("ratio %.2f / %.2f / %.2f (sink %zu)\n", r.min, r.median, r.max, sink);
    return 0;
}
