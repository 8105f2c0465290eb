/*
 * Turns Markdown replies into HTML for Qt's rich text, and that HTML into plain text. render()
 * hands the text to md4c, whose callbacks drive one Renderer: blocks and spans append tags to a
 * single output string, and text pieces are appended between them. The renderer tracks the open
 * paragraph itself instead of following md4c's paragraph events one to one, because list bullets,
 * boxes and tables must end or share it. Raw HTML in the reply is dropped, and link targets are
 * never written.
 */
#include "features/assistant/presentation/assistant_markdown.h"

#include "core/design/app_typography.h"

#include <md4c.h>

#include <QList>

#include <algorithm>
#include <QTextDocumentFragment>

namespace {

constexpr int kBlockGap = 12;
constexpr int kListIndent = 24;
constexpr int kItemGap = 4;
// A block quote is a box, a one-cell table. Qt lays nested tables out in time that grows
// exponentially with their depth (a quoted mail chain of 16 levels took seconds on the UI thread),
// so only the outermost quote is a box: the next levels are indented inside it, and quotes deeper
// than kMaxQuoteLevels continue flat at the deepest indent.
constexpr int kMaxQuoteLevels = 3;
constexpr int kQuoteIndent = 16;

// One decimal and a dot in every locale: 14 becomes "14.0px".
QString px(double value) { return QString::number(value, 'f', 1) + QStringLiteral("px"); }

// md4c's text is a slice of the source without a closing zero, so the size must go along.
QString escaped(const MD_CHAR* text, MD_SIZE size)
{
    return QString::fromUtf8(text, qsizetype(size)).toHtmlEscaped();
}

// Serves a single parse: the counters and flags start at zero and are balanced by md4c's matching
// enter and leave calls. At most one paragraph is open at a time.
class Renderer {
public:
    explicit Renderer(const AssistantMarkdownStyle& style) : m_style(style) {}

    QString result()
    {
        closeParagraph();
        return m_out;
    }

    // Returning 0 tells md4c to go on; any other value would stop the parse. Blocks that bring
    // their own box, table or list first close the open paragraph, so that these never land inside
    // a <p>.
    int enterBlock(MD_BLOCKTYPE type, void* detail)
    {
        switch (type) {
        case MD_BLOCK_P:
            // The first paragraph of a loose list item continues the item's line with its bullet.
            if (!(m_open && m_fresh))
                openParagraph(m_lists.size() * kListIndent, kBlockGap);
            break;
        case MD_BLOCK_H: {
            const unsigned level = static_cast<MD_BLOCK_H_DETAIL*>(detail)->level;
            // Levels 3 to 6 share the third heading style.
            const double size = level == 1 ? m_style.heading1 : level == 2 ? m_style.heading2 : m_style.heading3;
            const int weight = level == 1   ? m_style.heading1Weight
                               : level == 2 ? m_style.heading2Weight
                                            : m_style.heading3Weight;
            openParagraph(m_lists.size() * kListIndent, kBlockGap,
                          QStringLiteral("font-size:%1; font-weight:%2;").arg(px(size)).arg(weight));
            break;
        }
        case MD_BLOCK_UL:
        case MD_BLOCK_OL: {
            // Ends the line of the item that holds a nested list, so the inner items start below
            // it.
            closeParagraph();
            List list;
            list.ordered = type == MD_BLOCK_OL;
            if (list.ordered)
                list.next = static_cast<MD_BLOCK_OL_DETAIL*>(detail)->start;
            m_lists.append(list);
            break;
        }
        case MD_BLOCK_LI: {
            closeParagraph();
            const auto* li = static_cast<MD_BLOCK_LI_DETAIL*>(detail);
            QString prefix;
            // Only the first number of the source counts: a list starting at 3 runs 3, 4, 5. Each
            // level keeps its own counter, so a nested list does not disturb the outer one.
            if (!m_lists.isEmpty() && m_lists.last().ordered)
                prefix = QString::number(m_lists.last().next++) + QStringLiteral(". ");
            else
                prefix = QStringLiteral("\u2022 ");
            if (li->is_task)
                prefix += (li->task_mark == ' ' ? QStringLiteral("\u2610 ") : QStringLiteral("\u2611 "));
            // Items are indented paragraphs with a written prefix, not <li> elements: 24px at the
            // first level, 48px at the second.
            openParagraph((m_lists.size() - 1) * kListIndent + kListIndent, kItemGap);
            m_out += prefix;
            // Must come after openParagraph(), which clears the flag. It lets a following
            // MD_BLOCK_P join this line instead of leaving the bullet alone on it.
            m_fresh = true;
            break;
        }
        case MD_BLOCK_QUOTE:
            closeParagraph();
            // Inner quotes only raise the count, which openParagraph() turns into an indent.
            if (++m_quotes == 1)
                m_out += boxStart();
            break;
        case MD_BLOCK_CODE:
            closeParagraph();
            m_out += boxStart()
                     + QStringLiteral("<pre style=\"font-family:monospace; font-size:%1; margin:0px;\">").arg(px(m_style.code));
            // From here text() collects into m_codeText until the block ends, so no paragraph is
            // opened inside the <pre>.
            m_code = true;
            m_codeText.clear();
            break;
        case MD_BLOCK_HR:
            closeParagraph();
            m_out += QStringLiteral("<hr/>");
            break;
        case MD_BLOCK_TABLE:
            closeParagraph();
            m_out += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"6\" "
                                    "style=\"border-collapse:collapse; border-color:%1; margin-bottom:%2px;\">")
                         .arg(m_style.tableBorder.name())
                         .arg(kBlockGap);
            break;
        case MD_BLOCK_TR:
            m_out += QStringLiteral("<tr>");
            break;
        case MD_BLOCK_TH:
        case MD_BLOCK_TD: {
            // Header and data cells share this detail type; a column without an alignment is set
            // left.
            const MD_ALIGN align = static_cast<MD_BLOCK_TD_DETAIL*>(detail)->align;
            const char* side = align == MD_ALIGN_CENTER ? "center" : align == MD_ALIGN_RIGHT ? "right" : "left";
            m_out += QStringLiteral("<%1 align=\"%2\">")
                         .arg(type == MD_BLOCK_TH ? QStringLiteral("th") : QStringLiteral("td"), QLatin1String(side));
            // While a cell is open, ensureParagraph() adds no <p> to it.
            ++m_cells;
            break;
        }
        case MD_BLOCK_DOC:
        case MD_BLOCK_HTML:   // its text arrives as raw HTML, which is dropped
        case MD_BLOCK_THEAD:
        case MD_BLOCK_TBODY:
            break;
        }
        return 0;
    }

    int leaveBlock(MD_BLOCKTYPE type)
    {
        switch (type) {
        case MD_BLOCK_P:
        case MD_BLOCK_H:
        case MD_BLOCK_LI:
            closeParagraph();
            break;
        case MD_BLOCK_UL:
        case MD_BLOCK_OL:
            closeParagraph();
            if (!m_lists.isEmpty())
                m_lists.removeLast();
            // Only the end of the outermost list changes a gap: the last item's 4px becomes 12px.
            // The item is found by searching the output for its style text, so itemGap() must
            // spell the margin exactly as openParagraph() writes it.
            if (m_lists.isEmpty()) {
                // Items stand close together; the list as a whole keeps the block gap below it.
                const qsizetype last = m_out.lastIndexOf(itemGap());
                if (last >= 0)
                    m_out.replace(last, itemGap().size(), blockGap());
            }
            break;
        case MD_BLOCK_QUOTE:
            closeParagraph();
            // Only the outermost quote opened a box, so only its end closes one.
            if (--m_quotes == 0)
                m_out += boxEnd();
            break;
        case MD_BLOCK_CODE:
            // md4c ends the last code line with a newline too, which would show as an empty line
            // at the bottom of the box.
            if (m_codeText.endsWith(QLatin1Char('\n')))
                m_codeText.chop(1);
            m_out += m_codeText.toHtmlEscaped() + QStringLiteral("</pre>") + boxEnd();
            m_code = false;
            break;
        case MD_BLOCK_TABLE:
            m_out += QStringLiteral("</table>") + gapAfterTable();
            break;
        case MD_BLOCK_TR:
            m_out += QStringLiteral("</tr>");
            break;
        case MD_BLOCK_TH:
        case MD_BLOCK_TD:
            --m_cells;
            m_out += type == MD_BLOCK_TH ? QStringLiteral("</th>") : QStringLiteral("</td>");
            break;
        case MD_BLOCK_DOC:
        case MD_BLOCK_HR:
        case MD_BLOCK_HTML:
        case MD_BLOCK_THEAD:
        case MD_BLOCK_TBODY:
            break;
        }
        return 0;
    }

    int enterSpan(MD_SPANTYPE type)
    {
        // Checked before anything is written: spans inside the alt text leave no tags, so "![a
        // *b*](c)" shows as "a b". Nested images are counted so that the outer one ends at the
        // right place.
        if (m_image > 0) {
            // Inside an image's alt text only the words count.
            if (type == MD_SPAN_IMG)
                ++m_image;
            return 0;
        }
        // Opens the paragraph before the span's tag, so that the tag lies inside the <p>.
        ensureParagraph();
        switch (type) {
        case MD_SPAN_EM:
            m_out += QStringLiteral("<i>");
            break;
        case MD_SPAN_STRONG:
            m_out += QStringLiteral("<span style=\"font-weight:600;\">");
            break;
        case MD_SPAN_A:
        case MD_SPAN_WIKILINK:
            // Shown as a link, but with no target: nothing happens when it is clicked.
            m_out += QStringLiteral("<span style=\"color:%1; text-decoration:underline;\">").arg(m_style.link.name());
            break;
        case MD_SPAN_IMG:
            ++m_image;
            break;
        case MD_SPAN_CODE:
        // Math, wiki links and underline need md4c flags beyond the GitHub dialect that render()
        // sets; the cases settle how they would look if switched on.
        case MD_SPAN_LATEXMATH:
        case MD_SPAN_LATEXMATH_DISPLAY:
            m_out += QStringLiteral("<span style=\"font-family:monospace; font-size:%1; background-color:%2;\">")
                         .arg(px(m_style.code), m_style.codeBackground.name());
            break;
        case MD_SPAN_DEL:
            m_out += QStringLiteral("<s>");
            break;
        case MD_SPAN_U:
            m_out += QStringLiteral("<u>");
            break;
        }
        return 0;
    }

    int leaveSpan(MD_SPANTYPE type)
    {
        // Mirrors enterSpan(): spans inside an image wrote no opening tag, so they must write no
        // closing one.
        if (m_image > 0) {
            if (type == MD_SPAN_IMG)
                --m_image;
            return 0;
        }
        switch (type) {
        case MD_SPAN_EM:
            m_out += QStringLiteral("</i>");
            break;
        case MD_SPAN_STRONG:
        case MD_SPAN_A:
        case MD_SPAN_WIKILINK:
        case MD_SPAN_CODE:
        case MD_SPAN_LATEXMATH:
        case MD_SPAN_LATEXMATH_DISPLAY:
            m_out += QStringLiteral("</span>");
            break;
        case MD_SPAN_DEL:
            m_out += QStringLiteral("</s>");
            break;
        case MD_SPAN_U:
            m_out += QStringLiteral("</u>");
            break;
        case MD_SPAN_IMG:
            break;
        }
        return 0;
    }

    // The order of the checks matters: raw HTML goes first, then code is collected untouched, and
    // only ordinary text may open a paragraph.
    int text(MD_TEXTTYPE type, const MD_CHAR* text, MD_SIZE size)
    {
        if (type == MD_TEXT_HTML)
            return 0;   // raw HTML: neither rendered nor shown
        if (m_code) {
            m_codeText += type == MD_TEXT_NULLCHAR ? QString(QChar(0xFFFD)) : QString::fromUtf8(text, qsizetype(size));
            return 0;
        }
        ensureParagraph();
        // The item's line now holds more than its bullet, so the next paragraph of the same item
        // opens its own <p>.
        m_fresh = false;
        switch (type) {
        case MD_TEXT_NULLCHAR:
            m_out += QChar(0xFFFD);
            break;
        case MD_TEXT_BR:
            m_out += m_image > 0 ? QStringLiteral(" ") : QStringLiteral("<br/>");
            break;
        case MD_TEXT_SOFTBR:
            m_out += QLatin1Char(' ');
            break;
        // Not escaped, unlike other text: escaping would turn "&copy;" into "&amp;copy;" and show
        // the entity's source.
        case MD_TEXT_ENTITY:
            // md4c hands over only well-formed entities; Qt's parser turns them into their character.
            m_out += QString::fromUtf8(text, qsizetype(size));
            break;
        default:
            m_out += escaped(text, size);
            break;
        }
        return 0;
    }

private:
    // One open list; the innermost is last in m_lists, and the length of m_lists gives the indent.
    struct List {
        bool ordered = false;
        unsigned next = 1;
    };

    // Shared by quotes and code blocks; each call needs its boxEnd(), which closes the cell, row
    // and table and adds the gap below.
    QString boxStart() const
    {
        return QStringLiteral("<table width=\"100%\" cellspacing=\"0\" cellpadding=\"12\" "
                              "style=\"background-color:%1; margin-bottom:%2px;\"><tr><td>")
            .arg(m_style.codeBackground.name())
            .arg(kBlockGap);
    }
    static QString boxEnd() { return QStringLiteral("</td></tr></table>") + gapAfterTable(); }
    // Qt's rich text keeps no margin below a table, so the gap to the next block is a small empty line.
    static QString gapAfterTable()
    {
        return QStringLiteral("<p style=\"margin:0px; font-size:%1px;\">&nbsp;</p>").arg(kBlockGap - 3);
    }

    // Inside nested quotes the indent grows by 16px a level, up to the third: level 2 adds 16px,
    // level 3 adds 32px, and level 4 stays at 32px. A first-level list item in a second-level
    // quote thus stands at 24 + 16 = 40px.
    void openParagraph(qsizetype indent, int gap, const QString& extra = {})
    {
        closeParagraph();
        if (m_quotes > 1)
            indent += (std::min(m_quotes, kMaxQuoteLevels) - 1) * kQuoteIndent;
        m_out += QStringLiteral("<p style=\"margin-top:0px; margin-bottom:%1px; margin-left:%2px; %3\">")
                     .arg(gap)
                     .arg(indent)
                     .arg(extra);
        m_open = true;
        m_fresh = false;
    }

    // Text outside any paragraph (a tight list item, a table cell) needs none, except at the top.
    void ensureParagraph()
    {
        if (!m_open && m_cells == 0)
            openParagraph(m_lists.size() * kListIndent, kBlockGap);
    }

    // Does nothing when no paragraph is open, so callers need not check first.
    void closeParagraph()
    {
        if (!m_open)
            return;
        m_out += QStringLiteral("</p>");
        m_open = false;
        m_fresh = false;
    }

    static QString itemGap() { return QStringLiteral("margin-bottom:%1px;").arg(kItemGap); }
    static QString blockGap() { return QStringLiteral("margin-bottom:%1px;").arg(kBlockGap); }

    // Held by reference: the style must outlive the renderer, as it does within render().
    const AssistantMarkdownStyle& m_style;
    QString m_out;
    QList<List> m_lists;
    bool m_open = false;
    bool m_fresh = false;   // a list item's paragraph holding only its bullet
    bool m_code = false;
    QString m_codeText;
    // Depth of open images; above zero, spans write no tags and line breaks become spaces.
    int m_image = 0;
    int m_cells = 0;
    int m_quotes = 0;   // block quotes open around the text
};

}  // namespace

// Each size is the named text style's size after scaling, and each heading's weight comes from the
// same style as its size. The colours are taken over as given.
AssistantMarkdownStyle AssistantMarkdownStyle::of(double scale, const QColor& codeBackground, const QColor& link,
                                                  const QColor& tableBorder)
{
    const auto sized = [scale](const char* name) { return AppTypography::style(QString::fromLatin1(name), false).scaled(scale); };
    AssistantMarkdownStyle style;
    style.body = sized("bodyLarge").size;
    const TextStyle h1 = sized("titleLarge");
    const TextStyle h2 = sized("titleMedium");
    const TextStyle h3 = sized("titleSmall");
    style.heading1 = h1.size;
    style.heading1Weight = h1.weight;
    style.heading2 = h2.size;
    style.heading2Weight = h2.weight;
    style.heading3 = h3.size;
    style.heading3Weight = h3.weight;
    style.code = sized("bodyMedium").size;
    style.codeBackground = codeBackground;
    style.link = link;
    style.tableBorder = tableBorder;
    return style;
}

// Static state is not involved: each call makes its own renderer and parser.
QString AssistantMarkdown::render(const QString& markdown, const AssistantMarkdownStyle& style)
{
    Renderer renderer(style);
    MD_PARSER parser{};
    parser.abi_version = 0;
    // GitHub's dialect with raw HTML recognised (so that it can be dropped rather than shown).
    parser.flags = MD_DIALECT_GITHUB;
    // md4c is a C library and takes plain function pointers, so the lambdas capture nothing and
    // reach the renderer through the user pointer given to md_parse().
    parser.enter_block = [](MD_BLOCKTYPE type, void* detail, void* self) {
        return static_cast<Renderer*>(self)->enterBlock(type, detail);
    };
    parser.leave_block = [](MD_BLOCKTYPE type, void*, void* self) { return static_cast<Renderer*>(self)->leaveBlock(type); };
    // The detail, which carries a link's target or an image's source, is not passed on, so the
    // renderer has nothing to write as an address attribute.
    parser.enter_span = [](MD_SPANTYPE type, void*, void* self) { return static_cast<Renderer*>(self)->enterSpan(type); };
    parser.leave_span = [](MD_SPANTYPE type, void*, void* self) { return static_cast<Renderer*>(self)->leaveSpan(type); };
    parser.text = [](MD_TEXTTYPE type, const MD_CHAR* text, MD_SIZE size, void* self) {
        return static_cast<Renderer*>(self)->text(type, text, size);
    };
    // Kept in a variable because md4c reads from this buffer during the whole parse.
    const QByteArray utf8 = markdown.toUtf8();
    // The callbacks always return 0, so a failure comes from the parser itself. The half-built
    // output is then discarded and the source text shown escaped.
    if (md_parse(utf8.constData(), MD_SIZE(utf8.size()), &parser, &renderer) != 0)
        return markdown.toHtmlEscaped();
    return renderer.result();
}

// A scale of zero or below counts as 1.0, so the text cannot shrink to nothing.
QString AssistantMarkdown::html(const QString& markdown, const QColor& codeBackground, const QColor& link,
                                const QColor& tableBorder, double textScale) const
{
    return render(markdown, AssistantMarkdownStyle::of(textScale > 0 ? textScale : 1.0, codeBackground, link, tableBorder));
}

// Goes through the HTML, so the plain text follows what is displayed: raw HTML is missing, and
// bullets and list numbers stay because they are written as text. Trimming removes the blank line
// that the gap after a closing table or box leaves at the end.
QString AssistantMarkdown::plainText(const QString& markdown) const
{
    return QTextDocumentFragment::fromHtml(render(markdown)).toPlainText().trimmed();
}
