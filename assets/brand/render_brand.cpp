// Renders the brand SVGs to the PNGs the application bundles (white on transparent; the app tints
// them), then from those PNGs the renditions at the sizes the screens show them
// (`<name>@<width>x<height>.png`, in device pixels), made the way the app would scale the full image,
// so a screen decodes a small image and scales nothing. Run after changing an SVG or a shown size:
// `ninja tavrin_render_brand && ./tavrin_render_brand assets/brand`; with `--renditions-only` the
// committed PNGs are kept and only the renditions are written again.
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

namespace {

struct Shown {
    const char* name;
    QSizeF size;  // the item's size in the layout, as AppLogo and the screens give it
};

// The mark is `size` high and the lockup `size` wide at the aspect ratios AppLogo uses.
QSizeF mark(double size) { return {size * 0.7648054145516074, size}; }
QSizeF lockup(double size) { return {size, size / 2.7357512953367875}; }

const Shown shown[] = {
    {"tavrin_mark", mark(132)},    // splash
    {"tavrin_mark", mark(96)},     // the assistant's empty chat
    {"tavrin_mark", mark(32)},     // sidebar
    {"tavrin_lockup", lockup(208)},  // splash
    {"tavrin_lockup", lockup(240)},  // sign-in and claim
    {"tavrin_lockup", lockup(220)},  // registration
    {"tavrin_ring", {148, 148}},   // hero cards
    {"tavrin_ring", {112, 112}},   // state illustrations
    {"tavrin_ring", {64, 64}},     // compact state illustrations
};

bool writeRenditions(const QString& dir)
{
    bool ok = true;
    for (const Shown& item : shown) {
        const QString full = dir + QLatin1Char('/') + QLatin1String(item.name) + QStringLiteral(".png");
        for (const double dpr : {1.0, 2.0}) {
            // As TintedImage::paint sizes it.
            QImageReader reader(full, "png");
            const QSize target = reader.size().scaled((item.size * dpr).toSize(), Qt::KeepAspectRatio);
            reader.setScaledSize(target);
            const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32_Premultiplied);
            const QString out = dir + QLatin1Char('/') + QLatin1String(item.name)
                                + QStringLiteral("@%1x%2.png").arg(target.width()).arg(target.height());
            if (image.isNull() || !image.save(out)) {
                std::fprintf(stderr, "%s not written\n", qPrintable(out));
                ok = false;
            }
        }
    }
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    QString dir = QStringLiteral(".");
    for (const QString& arg : args) {
        if (!arg.startsWith(QLatin1String("--")))
            dir = arg;
    }
    int failures = 0;
    if (!args.contains(QStringLiteral("--renditions-only"))) {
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
    }
    if (!writeRenditions(dir))
        ++failures;
    return failures == 0 ? 0 : 1;
}
