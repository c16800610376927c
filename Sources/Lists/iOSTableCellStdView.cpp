#include "Lists/iOSTableCellStdView.h"

#include "App/OneCustomTheme.h"
#include "Canvas/CanvasProject.h"
#include "Extensions/ColorExtensions.h"
#include "Extensions/NSLabel.h"
#include "Platform/ImageView.h"

#include <cmath>

namespace {

constexpr int alignLeft = 0;
constexpr int alignRight = 1;
constexpr int alignCentre = 2;

// The blue-grey of a detail beside its text.
const QColor detailBlue(75, 100, 146);

QString accessoryImageName(qint32 type)
{
    switch (type) {
    case 1: return QStringLiteral("AccessoryDisclosureIndicator.png");
    case 2: return QStringLiteral("AccessoryDetailDisclosureButton.png");
    case 3: return QStringLiteral("AccessoryCheckmark.png");
    case 10: return QStringLiteral("UISwitchOn.png");
    default: return {};
    }
}

// A label keeps the look it had when its text was set: the text is set again
// so that the new look applies to the text already shown.
void restyle(NSLabel* label, const QRectF& frame, const QColor& color, const QFont& font, int alignment)
{
    label->setFrame(frame);
    label->setTextColor(color);
    label->setFont(font);
    label->setTextAlignment(alignment);
    label->setText(label->text());
}

QFont bold(int size)
{
    return OneCustomTheme::defaultBoldFontWithSize(size);
}

QFont plain(int size)
{
    return OneCustomTheme::defaultFontWithSize(size);
}

} // namespace

iOSTableCellStdView::iOSTableCellStdView(const QRectF& frame)
    : iOSTableCellView(frame)
{
    m_backgroundView = new View(frame);
    addSubview(m_backgroundView);
    m_accessoryImageView = new ImageView();
    setAccessoryView(m_accessoryImageView);
    addSubview(m_accessoryImageView);
    m_textLabel = new NSLabel();
    m_textLabel->setTextColor(Qt::black);
    m_textLabel->setFont(bold(17));
    m_textLabel->setTextAlignment(alignLeft);
    addSubview(m_textLabel);
    m_detailTextLabel = new NSLabel();
    m_detailTextLabel->setTextColor(Qt::blue);
    m_detailTextLabel->setFont(plain(14));
    m_detailTextLabel->setTextAlignment(alignCentre);
    addSubview(m_detailTextLabel);
    layoutSubviews();
}

ImageView* iOSTableCellStdView::imageView()
{
    if (!m_imageView) {
        m_imageView = new ImageView();
        addSubview(m_imageView);
        layoutSubviews();
    }
    return m_imageView;
}

void iOSTableCellStdView::setBackgroundView(View* view)
{
    if (!m_backgroundView)
        return;
    if (const QList<View*> inside = m_backgroundView->subviews(); !inside.isEmpty())
        inside.first()->removeFromSuperview();
    m_backgroundView->addSubview(view);
}

void iOSTableCellStdView::layoutSubviews()
{
    const double W = bounds().width();
    const double H = bounds().height();
    constexpr double margin = 5;

    if (m_backgroundView)
        m_backgroundView->setFrame(QRectF(0, 0, W, H));

    double C = W;
    if (const Image picture = CanvasProject::resourceImageWithName(accessoryImageName(accessoryType()));
        !picture.isNull() && m_accessoryImageView) {
        const QSizeF size = picture.size();
        m_accessoryImageView->setImage(picture);
        m_accessoryImageView->setFrame(QRectF(W - size.width() - 10, std::round((H - size.height()) / 2),
                                              size.width(), size.height()));
        C = W - (10 + size.width());
    }

    if (m_selectedBackgroundView)
        m_selectedBackgroundView->setFrame(QRectF(0, 0, C, H));
    if (contentView())
        contentView()->setFrame(QRectF(0, 0, C, H));

    // The texts follow the picture's width as it was before this layout: a
    // picture set since the last layout moves them at the next one.
    const QRectF before = m_imageView ? m_imageView->frame() : QRectF();
    if (m_imageView)
        m_imageView->setFrame(QRectF(margin, 0, m_imageView->image().isNull() ? 0 : H, H));
    const double x0 = before.width() + 2 * margin;

    if (!m_textLabel || !m_detailTextLabel)
        return;
    switch (style()) {
    case 0:
        restyle(m_textLabel, QRectF(x0, 0, C - x0 - margin, H), Qt::black, bold(18), alignLeft);
        m_detailTextLabel->setFrame(QRectF(x0 + 60, 0, 0, 0));
        break;
    case 1:
        restyle(m_textLabel, QRectF(x0, 0, C - x0 - margin, H), Qt::black, bold(16), alignLeft);
        restyle(m_detailTextLabel, QRectF(C - 110, 0, 100, H), detailBlue, plain(14), alignRight);
        break;
    case 2:
        restyle(m_textLabel, QRectF(x0, 0, 100, H), detailBlue, bold(12), alignRight);
        restyle(m_detailTextLabel, QRectF(x0 + 100, 0, C - x0 - margin - 60, H), Qt::black, bold(16), alignLeft);
        break;
    case 3:
        restyle(m_textLabel, QRectF(x0, H / 2 - 20, C - x0 - margin, 20), Qt::black, bold(18), alignLeft);
        restyle(m_detailTextLabel, QRectF(x0, H / 2, C - x0 - margin, 22), ColorExtensions::grayColorWithComponent(0.5), plain(14), alignLeft);
        break;
    default:
        break;
    }
}
