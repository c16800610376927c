// Draws the pictures of the template bundles from a job list (JSON, made by
// tools/make-templates): the chooser's preview of each template, and the
// sample pictures of its shop, catalog and splash screen.
// Build and run: see tools/make-templates.
#include <QColor>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

// Every picture's text uses DejaVu Sans at a pixel size, so text scales with the image and not
// with any screen's DPI.
QFont font(int pixels, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// A phone seen from the front: its screen shows the app's navigation bar,
// one row per module and the tab bar with the first modules.
QImage preview(const QJsonObject& job)
{
    // Parsed by QColor from a name or #rrggbb string; an absent or unparsable value gives an
    // invalid colour.
    const QColor tint(job.value("color").toString());
    const bool grid = job.value("layout").toString() == "grid";
    // The 240×360 canvas starts transparent, and only the rounded body at x 34..206 is filled, so
    // the corners stay clear.
    QImage image(240, 360, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath body;
    body.addRoundedRect(QRectF(34, 4, 172, 352), 26, 26);
    p.fillPath(body, QColor(34, 36, 40));
    // Inset 10 px from the body's sides: x 44..196, y 40..310. The pill and circle drawn next sit
    // above and below it.
    const QRectF screen(44, 40, 152, 270);
    p.fillRect(screen, QColor(246, 247, 249));
    p.setBrush(QColor(70, 72, 78));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(100, 20, 40, 6), 3, 3);
    p.drawEllipse(QPointF(120, 333), 11, 11);

    // Navigation bar with the app's title.
    const QRectF bar(screen.left(), screen.top(), screen.width(), 30);
    p.fillRect(bar, tint);
    p.setPen(Qt::white);
    p.setFont(font(12, true));
    p.drawText(bar, Qt::AlignCenter, job.value("title").toString());

    const QJsonArray items = job.value("items").toArray();
    // The screen less the 30 px bar on top and the 30 px tab bar below: 152×210 from y 70.
    const QRectF content(screen.left(), bar.bottom(), screen.width(), screen.height() - bar.height() - 30);
    p.setFont(font(10));
    if (grid) {
        // Two columns with 6 px margins and gap: (152 − 18) / 2 = 67 px tiles. Rows step by cell +
        // 20, leaving 16 px under each tile for its label. Only the first four items show.
        const qreal cell = (content.width() - 18) / 2;
        for (int i = 0; i < items.size() && i < 4; ++i) {
            const QRectF tile(content.left() + 6 + (i % 2) * (cell + 6), content.top() + 6 + (i / 2) * (cell + 20), cell, cell);
            QLinearGradient fill(tile.topLeft(), tile.bottomRight());
            QColor c = tint;
            // Each tile turns the hue 25° further at value 230, and lowers saturation by 40, but
            // not below 60.
            c.setHsv((c.hue() + 25 * i) % 360, std::max(60, c.saturation() - 40), 230);
            fill.setColorAt(0, c.lighter(115));
            fill.setColorAt(1, c.darker(115));
            p.setPen(Qt::NoPen);
            p.setBrush(fill);
            p.drawRoundedRect(tile, 6, 6);
            p.setPen(QColor(40, 40, 40));
            p.drawText(QRectF(tile.left(), tile.bottom() + 2, tile.width(), 16), Qt::AlignCenter,
                       items.at(i).toString());
        }
    } else {
        // Six 34 px rows fill 204 of the 210 px of content, so later items are left out.
        for (int i = 0; i < items.size() && i < 6; ++i) {
            const QRectF row(content.left(), content.top() + i * 34, content.width(), 34);
            p.setPen(Qt::NoPen);
            QColor c = tint;
            // Each row's swatch turns the hue 30° further at value 210, with saturation at least
            // 80.
            c.setHsv((c.hue() + 30 * i) % 360, std::max(80, c.saturation()), 210);
            p.setBrush(c);
            p.drawRoundedRect(QRectF(row.left() + 8, row.top() + 7, 20, 20), 4, 4);
            p.setPen(QColor(40, 40, 40));
            p.drawText(QRectF(row.left() + 36, row.top(), row.width() - 40, row.height()), Qt::AlignVCenter | Qt::AlignLeft,
                       items.at(i).toString());
            p.setPen(QColor(220, 222, 226));
            // The separator starts at the label's left edge, not under the swatch.
            p.drawLine(QPointF(row.left() + 36, row.bottom()), QPointF(row.right(), row.bottom()));
        }
    }
    // Tab bar.
    const QRectF tabs(screen.left(), screen.bottom() - 30, screen.width(), 30);
    p.fillRect(tabs, QColor(250, 250, 252));
    p.setPen(QColor(210, 210, 214));
    p.drawLine(tabs.topLeft(), tabs.topRight());
    const QJsonArray tabTitles = job.value("tabs").toArray();
    // Kept at least 1 so the width division stays defined; with no tabs, the loop draws nothing.
    const int n = std::max<qsizetype>(1, tabTitles.size());
    p.setFont(font(8));
    for (int i = 0; i < tabTitles.size(); ++i) {
        const QRectF tab(tabs.left() + i * tabs.width() / n, tabs.top(), tabs.width() / n, tabs.height());
        p.setPen(Qt::NoPen);
        // The first tab is drawn in the tint, as the selected one, and the others in grey.
        p.setBrush(i == 0 ? tint : QColor(160, 162, 168));
        p.drawEllipse(QPointF(tab.center().x(), tab.top() + 10), 5, 5);
        p.setPen(i == 0 ? tint : QColor(120, 122, 128));
        p.drawText(QRectF(tab.left(), tab.top() + 16, tab.width(), 12), Qt::AlignCenter, tabTitles.at(i).toString());
    }
    return image;
}

// A square sample picture: a soft gradient, and the name unless the cells
// showing the picture print it themselves.
QImage photo(const QJsonObject& job)
{
    // Defaults to a 300 px square when the job gives no size.
    const int size = job.value("size").toInt(300);
    QImage image(size, size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor tint(job.value("color").toString());
    QLinearGradient fill(0, 0, size, size);
    fill.setColorAt(0, tint.lighter(130));
    fill.setColorAt(1, tint.darker(120));
    p.fillRect(image.rect(), fill);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 60));
    p.drawEllipse(QPointF(size * 0.5, size * 0.42), size * 0.26, size * 0.26);
    // An absent caption counts as true.
    if (!job.value("caption").toBool(true))
        return image;
    p.setPen(Qt::white);
    // Font and text band scale with size: for 300, a 27 px bold title in the band from y 222 to
    // 282.
    p.setFont(font(size / 11, true));
    p.drawText(QRectF(0, size * 0.74, size, size * 0.2), Qt::AlignCenter | Qt::TextWordWrap, job.value("title").toString());
    return image;
}

// A splash screen: the app's colour with its title.
QImage splash(const QJsonObject& job)
{
    // Defaults to 320×480 when the job gives no dimensions.
    const int width = job.value("width").toInt(320);
    const int height = job.value("height").toInt(480);
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor tint(job.value("color").toString());
    QLinearGradient fill(0, 0, 0, height);
    fill.setColorAt(0, tint.lighter(120));
    fill.setColorAt(1, tint.darker(130));
    p.fillRect(image.rect(), fill);
    p.setPen(Qt::white);
    // A width of 320 gives a 29 px title, centred and wrapped onto several lines when long.
    p.setFont(font(width / 11, true));
    p.drawText(image.rect(), Qt::AlignCenter | Qt::TextWordWrap, job.value("title").toString());
    return image;
}

}

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // Exits with 2 for wrong usage, and with 1 for an unreadable job file or a failed write.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s JOBS.json\n", argv[0]);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    // A file that is not a JSON array gives an empty array, so nothing is drawn and the exit is 0.
    const QJsonArray jobs = QJsonDocument::fromJson(file.readAll()).array();
    for (const QJsonValue& value : jobs) {
        const QJsonObject job = value.toObject();
        const QString kind = job.value("kind").toString();
        // Any other kind, a missing one included, draws a photo.
        const QImage image = kind == "preview" ? preview(job) : kind == "splash" ? splash(job) : photo(job);
        // Always saved as PNG, whatever the path's suffix. The first failed write ends the run,
        // leaving later jobs undone.
        if (!image.save(job.value("path").toString(), "PNG")) {
            std::fprintf(stderr, "could not write %s\n", qPrintable(job.value("path").toString()));
            return 1;
        }
    }
    return 0;
}
