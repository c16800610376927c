/*
 * Owns one row's check box and link field, both made without a parent. It keeps the row's entry in
 * a map under the keys "Active" and "Link". Each control's action writes its key into the map and
 * calls the controller's updateLink. refresh goes the other way and loads the map into the
 * controls.
 */
#include "Inspectors/QuickLinksCellManager.h"

#include "Inspectors/InspectorLayout.h"
#include "Inspectors/InspectorQuickLinksController.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {
namespace quicklinkscell {
// Keys of the row's entry map.
const QString kActive = QStringLiteral("Active");
const QString kLink = QStringLiteral("Link");
} // namespace quicklinkscell
}

QuickLinksCellManager::QuickLinksCellManager()
{
    m_checkBox = new QCheckBox;
    m_checkBox->setObjectName(QStringLiteral("QuickLinkActive"));
    m_checkBox->setFixedSize(16, 16);
    // clicked fires only on user clicks, not on the setChecked calls in refresh and setActive, so
    // those never write back into the map.
    connect(m_checkBox, &QCheckBox::clicked, this, [this] { click(); });

    m_textField = InspectorLayout::textField(QRect(0, 0, 260, 24), nullptr);
    m_textField->setObjectName(QStringLiteral("QuickLinkLink"));
    m_textField->setFixedSize(260, 24);
    InspectorLayout::onTextAction(m_textField, [this] { clickTextView(); });
}

QuickLinksCellManager::~QuickLinksCellManager()
{
    // The table may have taken the controls as children; whoever goes first deletes them.
    delete m_checkBox;
    delete m_textField;
}

void QuickLinksCellManager::refresh()
{
    m_checkBox->setChecked(m_data.value(quicklinkscell::kActive).toBool());
    m_textField->setText(m_data.value(quicklinkscell::kLink).toString());
}

void QuickLinksCellManager::setTag(qint32 tag)
{
    m_tag = tag;
    // The tag is also stored as a dynamic property on the check box.
    m_checkBox->setProperty("tag", tag);
}

void QuickLinksCellManager::setActive(bool active)
{
    m_isActive = active;
    m_checkBox->setChecked(active);
}

void QuickLinksCellManager::click()
{
    // The state is 1 when the box is checked and 0 when it is not.
    m_state = m_checkBox->isChecked() ? 1 : 0;
    m_textField->setEnabled(m_state != 0);
    m_data.insert(quicklinkscell::kActive, m_state != 0);
    if (m_delegate)
        m_delegate->updateLink(this);
}

void QuickLinksCellManager::clickTextView()
{
    // Stores the field's typed text and leaves the other key alone.
    m_data.insert(quicklinkscell::kLink, InspectorLayout::typedText(m_textField));
    if (m_delegate)
        m_delegate->updateLink(this);
}

QString QuickLinksCellManager::description() const
{
    // Example: "display is 1 and active is 0".
    return QStringLiteral("display is %1 and active is %2").arg(int(m_display)).arg(int(m_isActive));
}
