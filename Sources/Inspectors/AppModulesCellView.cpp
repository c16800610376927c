/*
 * Builds and draws one row of the module list. The constructor adds the optional check box and
 * delete button and wires their clicks to click() and deleteRow(), which pass them on to the
 * delegate. The setters store the icon, title and selection, and ask for a redraw only when the
 * look changed. drawRect paints the background, the shortened title and the 32 x 32 icon from
 * those fields, while refresh() and setFrame() keep the delete button at the right edge as the
 * row's width changes.
 */
#include "Inspectors/AppModulesCellView.h"

#include "Extensions/ImageExtensions.h"
#include "Extensions/StringExtensions.h"
#include "Inspectors/AppModulesCellViewDelegate.h"
#include "Platform/IconFont.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPushButton>

AppModulesCellView::AppModulesCellView(const QRectF& frame, bool withCheckBox, bool withDelete, QWidget* parent)
    : View(frame, parent)
{
    const double width = frame.width();
    const double height = frame.height();
    if (withCheckBox) {
        m_checkBox = new QCheckBox(this);
        m_checkBox->setObjectName(QStringLiteral("ModuleActive"));
        // A 16-point box, 8 points from the left edge and centred vertically; in a 48-point row
        // its top is at (48 - 16) / 2 = 16.
        m_checkBox->setGeometry(8, int((height - 16) / 2), 16, 16);
        m_checkBox->setFocusPolicy(Qt::NoFocus);
        connect(m_checkBox, &QCheckBox::clicked, this, [this] { click(); });
    }
    if (withDelete) {
        m_deleteButton = new QPushButton(this);
        m_deleteButton->setObjectName(QStringLiteral("ModuleDelete"));
        m_deleteButton->setFlat(true);
        m_deleteButton->setFocusPolicy(Qt::NoFocus);
        // Made once: rows are rebuilt after every change of the list.
        static const QIcon cross = [] {
            const Image glyph = IconFont::imageForGlyph(QStringLiteral("times"), 20, Qt::red);
            // A null glyph gives a null icon, and the button then falls back to a text cross.
            return glyph.isNull() ? QIcon() : QIcon(QPixmap::fromImage(glyph.pixels()));
        }();
        if (!cross.isNull()) {
            m_deleteButton->setIcon(cross);
            m_deleteButton->setIconSize(QSize(20, 20));
        } else {
            m_deleteButton->setText(QStringLiteral("\u00d7"));
        }
        m_deleteButton->setGeometry(int(width - 20), int((height - 20) / 2), 20, 20);
        connect(m_deleteButton, &QPushButton::clicked, this, [this] { deleteRow(); });
    }
}

QFont AppModulesCellView::titleFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(12);
    font.setBold(true);
    return font;
}

void AppModulesCellView::setImage(const Image& image)
{
    // The 32 x 32 icon is made from the image here; a null image gives a null icon and is never
    // resized.
    setImage(image, image.isNull() ? Image() : ImageExtensions::resizedImage(image, QSizeF(32, 32)));
}

void AppModulesCellView::setImage(const Image& image, const Image& icon32)
{
    // The list hands a kept row the same pictures at every rebuild.
    const bool changed = image.pixels().cacheKey() != m_image.pixels().cacheKey()
        || icon32.pixels().cacheKey() != m_icon.pixels().cacheKey();
    // The fields are always replaced, even when the cache keys match, so the row holds the latest
    // Image objects.
    m_image = image;
    m_icon = icon32;
    if (changed)
        setNeedsDisplay();
}

void AppModulesCellView::setTitle(const QString& title)
{
    if (title == m_title)
        return;
    m_title = title;
    setNeedsDisplay();
}

void AppModulesCellView::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    setNeedsDisplay();
}

void AppModulesCellView::refresh()
{
    const QRectF b = bounds();
    // The button is placed 30 points from the right edge at 24 x 24 and centred; in a 48-point row
    // its top is at (48 - 24) / 2 = 12.
    if (m_deleteButton)
        m_deleteButton->setGeometry(int(b.width() - 30), int((b.height() - 24) / 2), 24, 24);
    // The check box follows the module's flag only when a module is set; without one it keeps its
    // state.
    if (m_checkBox && m_module)
        m_checkBox->setChecked(m_module->active());
}

void AppModulesCellView::setFrame(const QRectF& frame)
{
    View::setFrame(frame);
    // Only the x position follows the new width; the vertical place set by the constructor or
    // refresh stays.
    if (m_deleteButton)
        m_deleteButton->move(int(frame.width() - 30), m_deleteButton->y());
}

void AppModulesCellView::click()
{
    // The module's flag is set before the delegate is told, so the delegate already sees the new
    // active state.
    if (m_module && m_checkBox)
        m_module->setActive(m_checkBox->isChecked());
    if (m_delegate)
        m_delegate->clickCheckBox(this);
}

void AppModulesCellView::deleteRow()
{
    if (m_delegate)
        m_delegate->deleteModule(this);
}

void AppModulesCellView::drawRect(QPainter& painter, const QRectF&)
{
    const QRectF b = bounds();
    painter.fillRect(b, m_selected ? QColor(200, 200, 200) : QColor(240, 240, 240));
    const QFont font = titleFont();
    const QFontMetricsF metrics(font);
    // The title is given the row's width minus 104 points: in a 300-point row it is cut to fit 196
    // points.
    const QString shown = StringExtensions::reduceToSize(m_title, int(b.width() - 104), font);
    painter.setFont(font);
    painter.setPen(m_selected ? QColor(Qt::white) : QColor(100, 100, 100));
    // The text starts 72 points in, right of the icon, and is centred vertically by the font's
    // line height.
    painter.drawText(QRectF(b.x() + 72, b.y() + (b.height() - metrics.height()) / 2, b.width(), metrics.height()),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, shown);
    // Centred across the row's height.
    if (!m_icon.isNull())
        m_icon.draw(painter, QRectF(b.x() + 32, b.y() + (b.height() - 32) / 2, 32, 32));
}
