// Renders the brand SVGs to the PNGs the application bundles (white on transparent; the app tints
// them). Run after changing an SVG: `ninja tavrin_render_brand && ./tavrin_render_brand assets/brand`.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    int failures = 0;
    for (const char* name : {"tavrin_mark", "tavrin_lockup", "tavrin_ring"}) {
        QSvgRenderer svg(dir + QStringLiteral("/%1.svg").arg(QLatin1String(name)));
        if (!svg.isValid()) {
            std::fprintf(stderr, "%s.svg is not readable\n", name);
            ++failures;
            continue;
        }
        QImage image(svg.defaultSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        svg.render(&painter);
        painter.end();
        if (!image.save(dir + QStringLiteral("/%1.png").arg(QLatin1String(name))))
            ++failures;
    }
    return failures == 0 ? 0 : 1;
}
