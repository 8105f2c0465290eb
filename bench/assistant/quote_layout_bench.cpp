// What a deeply quoted assistant reply costs to lay out: a mail chain of 50 quote levels, 20 kB,
// rendered and laid out the way the conversation's rich Text does (one QTextDocument at a reading
// width), against the same words unquoted. For scale it also lays out 12 tables nested inside each
// other, which is what such a reply was before deep quotes went flat.
#include "features/assistant/presentation/assistant_markdown.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QTextDocument>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kLevels = 50;

// One reply of the chain: about 400 bytes of words, 20 kB for the chain.
QString replyText(int level)
{
    return QStringLiteral("Ответ %1: подтверждаем размеры кухни 3200 на 600, фасады МДФ в плёнке, "
                          "столешница 38 мм, монтаж во вторник после 14:00. Please confirm the delivery "
                          "window and the hinges (soft close) before we send the order to the workshop; "
                          "the quote stays valid for ten days. Спасибо, ждём ответа до пятницы.")
        .arg(level);
}

QString quotedChain()
{
    QString markdown;
    for (int level = 1; level <= kLevels; ++level)
        markdown += QString(level, QLatin1Char('>')) + QLatin1Char(' ') + replyText(level) + QLatin1Char('\n');
    return markdown;
}

QString plainChain()
{
    QString markdown;
    for (int level = 1; level <= kLevels; ++level)
        markdown += replyText(level) + QStringLiteral("\n\n");
    return markdown;
}

// As the renderer wrote every quote before: a table inside the one around it.
QString nestedTables(int depth)
{
    QString html;
    for (int i = 0; i < depth; ++i)
        html += QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"12\"><tr><td><p>")
                + replyText(i + 1).toHtmlEscaped() + QStringLiteral("</p>");
    for (int i = 0; i < depth; ++i)
        html += QStringLiteral("</td></tr></table>");
    return html;
}

double layOutMs(const QString& html)
{
    const auto t0 = std::chrono::steady_clock::now();
    QTextDocument document;
    document.setHtml(html);
    document.setTextWidth(640);
    const QSizeF size = document.documentLayout()->documentSize();
    const auto t1 = std::chrono::steady_clock::now();
    if (size.isEmpty())
        std::fprintf(stderr, "nothing laid out\n");
    return std::chrono::duration<double, std::milli>(t1 - t0).count();
}

double medianOf(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;

    const QString quoted = quotedChain();
    const QString plain = plainChain();
    const QString quotedHtml = AssistantMarkdown::render(quoted);
    const QString plainHtml = AssistantMarkdown::render(plain);
    layOutMs(quotedHtml);   // warm-up: fonts and caches
    layOutMs(plainHtml);

    // In pairs, so that a machine's changing load cancels out.
    std::vector<double> quotedMs, plainMs, renderMs;
    for (int i = 0; i < runs; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        const QString html = AssistantMarkdown::render(quoted);
        renderMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        quotedMs.push_back(layOutMs(html));
        plainMs.push_back(layOutMs(plainHtml));
    }
    std::printf("reply: %d quote levels, %lld bytes of Markdown\n", kLevels, qlonglong(quoted.toUtf8().size()));
    std::printf("rendered to rich text:          %8.2f ms (median of %d)\n", medianOf(renderMs), runs);
    std::printf("laid out, quoted:               %8.2f ms\n", medianOf(quotedMs));
    std::printf("laid out, the same unquoted:    %8.2f ms\n", medianOf(plainMs));
    std::printf("ratio quoted / unquoted:        %8.2f\n", medianOf(quotedMs) / medianOf(plainMs));
    std::printf("for scale, 12 nested tables:    %8.2f ms (once)\n", layOutMs(nestedTables(12)));
    return 0;
}
