/*
 * Builds a list header's check box, items slider and count label inside a body view and connects
 * them to the caller's two actions. show() loads values with the signals of the box and slider
 * blocked, so that only the user's changes reach headerChanged or countChanged, which then read
 * headerOn() and takeCount().
 */
#include "Design/HeaderItemsControls.h"

#include "Inspectors/InspectorLayout.h"
#include "Platform/Localized.h"
#include "Platform/View.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>

HeaderItemsControls::HeaderItemsControls(View* body, int y, std::function<void()> headerChanged,
                                         std::function<void()> countChanged)
{
    m_checkBox = new QCheckBox(Localized(QStringLiteral("PAGE_TEMPLATE_HEADER_SHOW")), body);
    m_checkBox->setObjectName(QStringLiteral("HeaderCheckBox"));
    m_checkBox->setGeometry(16, y, 228, 22);
    InspectorLayout::label(Localized(QStringLiteral("PAGE_TEMPLATE_HEADER_ITEMS")), QRect(16, y + 32, 112, 22), body);
    m_slider = new QSlider(Qt::Horizontal, body);
    m_slider->setObjectName(QStringLiteral("HeaderItemsSlider"));
    m_slider->setGeometry(130, y + 32, 86, 22);
    // The slider runs from 1 to kMaximumItems (10), and a page step of 1 moves it one item for
    // each key press.
    m_slider->setRange(1, kMaximumItems);
    m_slider->setPageStep(1);
    m_slider->setTickPosition(QSlider::TicksBelow);
    // With tracking off, valueChanged comes only when the knob is released or a key step is taken,
    // while sliderMoved keeps coming during a drag and only sets the label.
    m_slider->setTracking(false);
    m_label = InspectorLayout::label(QString(), QRect(222, y + 32, 26, 22), body);
    m_label->setObjectName(QStringLiteral("HeaderItemsLabel"));
    m_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    QObject::connect(m_checkBox, &QCheckBox::toggled, body, [headerChanged](bool) { headerChanged(); });
    QObject::connect(m_slider, &QSlider::valueChanged, body, [countChanged](int) { countChanged(); });
    QObject::connect(m_slider, &QSlider::sliderMoved, m_label,
                     [this](int value) { m_label->setText(QString::number(value)); });
}

void HeaderItemsControls::show(qint32 headerType, qint32 numberOfItems)
{
    const qint32 shown = numberOfItems == 0 ? 1 : numberOfItems;
    // Both blockers last until show() returns, so neither setChecked nor setValue calls an action.
    const QSignalBlocker box(m_checkBox);
    const QSignalBlocker slider(m_slider);
    m_checkBox->setChecked(headerType != 0);
    m_slider->setValue(shown);
    // The label says what the module holds, even past the slider's range.
    m_label->setText(QString::number(shown));
}

bool HeaderItemsControls::headerOn() const
{
    return m_checkBox->isChecked();
}

qint32 HeaderItemsControls::takeCount()
{
    // After show(3, 14), the slider is clamped to 10 while the label reads 14; this returns 10 and
    // corrects the label.
    const qint32 value = m_slider->value();
    m_label->setText(QString::number(value));
    return value;
}
