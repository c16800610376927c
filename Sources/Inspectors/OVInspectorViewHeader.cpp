#include "Inspectors/OVInspectorViewHeader.h"

#include "Extensions/NSLabel.h"
#include "Inspectors/OVInspectorViewHeaderDelegate.h"
#include "Platform/ImageView.h"

#include <QFontDatabase>
#include <QMouseEvent>
#include <QPainterPath>

namespace {

constexpr double kChevronSize = 20;

// A chevron drawn as two strokes, pointing down or up, in a 20 x 20 picture
// made at twice the resolution so that it stays sharp on dense screens.
Image chevron(bool down, const QColor& color)
{
    return Image::render(
        QSizeF(kChevronSize, kChevronSize),
        [&](QPainter& painter) {
            QPainterPath path;
            const double tip = down ? 13.5 : 6.5;
            const double arms = down ? 7.5 : 12.5;
            path.moveTo(4.5, arms);
            path.lineTo(10, tip);
            path.lineTo(15.5, arms);
            QPen pen(color, 2.0);
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            painter.setPen(pen);
            painter.drawPath(path);
        },
        2.0);
}

}

OVInspectorViewHeader::OVInspectorViewHeader(const QRectF&, QWidget* parent)
    : View(QRectF(0, 0, 500, 40), parent)
{
    setupView();
}

QColor OVInspectorViewHeader::textColor()
{
    return QColor(150, 150, 150);
}

void OVInspectorViewHeader::setupView()
{
    const double width = bounds().width();
    const double height = bounds().height();
    const QColor text = textColor();
    m_chevronDownImage = chevron(true, text);
    m_chevronUpImage = chevron(false, text);
    m_dashColor = QColor::fromRgbF(0.502f, 0.502f, 0.502f);

    // The chevron's y is (height - 16) / 2, two points above centre.
    m_button = new ImageView(QRectF(16, (height - 16) / 2, kChevronSize, kChevronSize));
    m_button->setImage(m_chevronDownImage);
    m_button->setAttribute(Qt::WA_TransparentForMouseEvents);
    addSubview(m_button);

    m_nameField = new NSLabel(QRectF(48, 8, width - 8, 24));
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(16);
    m_nameField->setFont(font);
    m_nameField->setTextColor(text);
    addSubview(m_nameField);

    m_collapsed = false;
}

QString OVInspectorViewHeader::title() const
{
    return m_nameField->text();
}

void OVInspectorViewHeader::setTitle(const QString& title)
{
    // A null text would leave the label as it was.
    m_nameField->setText(title.isNull() ? QStringLiteral("") : title);
}

void OVInspectorViewHeader::drawRect(QPainter& painter, const QRectF&)
{
    const QRectF b = bounds();
    painter.fillRect(b, m_collapsed ? QColor::fromRgbF(250 / 255.0, 250 / 255.0, 250 / 255.0)
                                    : QColor::fromRgbF(240 / 255.0, 240 / 255.0, 240 / 255.0));
    // Only the top and bottom lines of the outline show: it runs past both
    // sides. Each line covers one whole row of the band.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(m_dashColor, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(QPointF(b.left() - 1, b.top()), QPointF(b.right() + 1, b.top()));
    painter.drawLine(QPointF(b.left() - 1, b.bottom() - 1), QPointF(b.right() + 1, b.bottom() - 1));
}

void OVInspectorViewHeader::mousePressEvent(QMouseEvent* event)
{
    // Taken so that the release comes here; the click acts on release.
    event->accept();
}

void OVInspectorViewHeader::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    m_collapsed = !m_collapsed;
    setNeedsDisplay();
    m_button->setImage(m_collapsed ? m_chevronUpImage : m_chevronDownImage);
    if (m_delegate)
        m_delegate->headerClicked(this);
}
