/*
 * Builds a panel of four captioned colour wells, one for each colour of a web-content control, and
 * keeps them in step with that control. setItem reads the control's four colours into the wells. A
 * click opens the shared colour popover at one well, and each pick is painted into that well,
 * written into the control and followed by a refresh. The colours shown are mirrored in m_shown,
 * so wellColor can answer without asking the buttons.
 */
#include "Inspectors/InspectorWebContentController.h"

#include "Extensions/ColorButton.h"
#include "Inspectors/InspectorLayout.h"
#include "Platform/ColorPopover.h"
#include "Platform/Localized.h"
#include "Platform/View.h"
#include "Widgets/iOSWebContent.h"

namespace {

// Caption key and object name of one well row. kWells is indexed by the Well enum, so its order
// must stay HeaderTitle, HeaderBackground, ContentText, ContentBackground.
struct WellLayout {
    const char* caption;
    const char* name;
};

const WellLayout kWells[] = {
    {"INSPECTOR_WEB_HEADER_TITLE_COLOR", "HeaderTitleColorWell"},
    {"INSPECTOR_WEB_HEADER_BG_COLOR", "HeaderBGColorWell"},
    {"INSPECTOR_WEB_CONTENT_TEXT_COLOR", "ContentTextColorWell"},
    {"INSPECTOR_WEB_CONTENT_BG_COLOR", "ContentBGColorWell"},
};

// With no control, this gives an invalid colour, which leaves the well without a swatch.
QColor colorOf(const iOSWebContent* item, InspectorWebContentController::Well well)
{
    if (!item)
        return QColor();
    switch (well) {
    case InspectorWebContentController::HeaderTitle: return item->headerTitleColor();
    case InspectorWebContentController::HeaderBackground: return item->headerBackgroundColor();
    case InspectorWebContentController::ContentText: return item->contentTextColor();
    case InspectorWebContentController::ContentBackground: return item->contentBackgroundColor();
    }
    // Reached only for a value outside the enum; it keeps every path returning a colour.
    return QColor();
}

}

InspectorWebContentController::InspectorWebContentController()
{
    // The layout "InspectorWebContent": one captioned well a row.
    m_view = InspectorLayout::body(4 * 36 + 16);
    m_view->setObjectName(QStringLiteral("InspectorWebContent"));
    for (int index = 0; index < 4; ++index) {
        // Rows are 36 apart from y 10: the last row starts at 118, and its 28-high well ends at
        // 146, inside the 4 * 36 + 16 = 160 body.
        const int y = 10 + index * 36;
        InspectorLayout::label(Localized(kWells[index].caption), QRect(16, y + 4, 150, 20), m_view);
        auto* well = new ColorButton(m_view);
        well->setObjectName(QString::fromLatin1(kWells[index].name));
        well->setGeometry(172, y, 52, 28);
        // The wells are kept by index, so the enum values address them in the connects below and
        // in paint.
        m_wells[index] = well;
    }
    connect(m_wells[HeaderTitle], &ColorButton::clicked, this, [this] { clickHeaderTitleColorButton(); });
    connect(m_wells[HeaderBackground], &ColorButton::clicked, this, [this] { clickHeaderBGColorButton(); });
    connect(m_wells[ContentText], &ColorButton::clicked, this, [this] { clickContentTextButton(); });
    connect(m_wells[ContentBackground], &ColorButton::clicked, this, [this] { clickContentBGButton(); });
    InspectorLayout::shared<InspectorWebContentController>() = this;
}

InspectorWebContentController::~InspectorWebContentController()
{
    // The controller owns the panel. When the view was already destroyed elsewhere, the QPointer
    // is null and the delete does nothing.
    delete m_view;
}

InspectorWebContentController* InspectorWebContentController::sharedController()
{
    return InspectorLayout::sharedController<InspectorWebContentController>();
}

QWidget* InspectorWebContentController::view() const
{
    return m_view;
}

void InspectorWebContentController::setItem(iOSView* item)
{
    // dynamic_cast gives null for any other kind of view, and colorOf then gives an invalid
    // colour, so every well is blanked.
    m_currentItem = dynamic_cast<iOSWebContent*>(item);
    for (int index = 0; index < 4; ++index)
        paint(Well(index), colorOf(m_currentItem.get(), Well(index)));
}

void InspectorWebContentController::openPopover(Well well)
{
    // One popover serves the four wells: each opening names its own well, so
    // a pick always goes to the well clicked last.
    ColorPopover::shared()->showRelativeToWidget(m_wells[well], colorOf(m_currentItem.get(), well), this,
                                                 [this, well](const QColor& color) { changeColor(well, color); });
}

void InspectorWebContentController::changeColor(Well well, const QColor& color)
{
    // The well is painted before the control is checked, so a pick shows in the well even when no
    // control is set.
    paint(well, color);
    iOSWebContent* item = m_currentItem.get();
    if (!item)
        return;
    switch (well) {
    case HeaderTitle: item->setHeaderTitleColor(color); break;
    case HeaderBackground: item->setHeaderBackgroundColor(color); break;
    case ContentText: item->setContentTextColor(color); break;
    case ContentBackground: item->setContentBackgroundColor(color); break;
    }
    // One refresh follows the single setter, so the page renders with the new colour.
    item->refresh();
}

void InspectorWebContentController::paint(Well well, const QColor& color)
{
    // m_shown is updated together with the button, so the two never disagree.
    m_shown[well] = color;
    m_wells[well]->setColor(color);
}
