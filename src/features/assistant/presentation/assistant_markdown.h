#pragma once
// Assistant replies as rich text for a QML Text (`textFormat: Text.RichText`). Replies are untrusted
// (customers' words can reach them), so the Markdown (GitHub's dialect, parsed by md4c) is rendered
// with no raw HTML at all (tags are dropped, never shown), images as their alt text (never fetched)
// and links as styled text without a target (inert). Everything else is escaped.
//
//   AppText {
//       textFormat: Text.RichText
//       text: AssistantMarkdown.html(body, Theme.surfaceContainerHighest, Theme.primary, Theme.textScale)
//   }

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

struct AssistantMarkdownStyle {
    // Pixel sizes and weights of the text styles the replies use.
    double body = 16;
    double heading1 = 22;
    double heading2 = 16;
    double heading3 = 14;
    int heading1Weight = 400;
    int heading2Weight = 500;
    int heading3Weight = 500;
    double code = 14;
    QColor codeBackground = QColor(0xE6, 0xE0, 0xE9);
    QColor link = QColor(0x67, 0x50, 0xA4);
    QColor tableBorder = QColor(0xCA, 0xC4, 0xD0);

    // The type scale's styles (body large, title large/medium/small, body medium for code) at `scale`.
    static AssistantMarkdownStyle of(double scale, const QColor& codeBackground, const QColor& link,
                                     const QColor& tableBorder);
};

class AssistantMarkdown : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit AssistantMarkdown(QObject* parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE QString html(const QString& markdown, const QColor& codeBackground, const QColor& link,
                             const QColor& tableBorder, double textScale) const;

    // What a screen reader reads of a reply: the rendered text without its markup.
    Q_INVOKABLE QString plainText(const QString& markdown) const;

    static QString render(const QString& markdown, const AssistantMarkdownStyle& style = {});
};
