/*
 * Builds one module row of the menu icons inspectors and lays it out, and acts as the data source
 * and delegate of its two picture wells. Every read or write locks the module's weak reference
 * again, so once the module is gone the row shows nothing and edits nothing. A colour is written
 * into the module and the delegate is told; a dropped or deleted picture only sets the module's
 * name.
 */
#include "Design/MenuButtonsIconsView.h"

#include "Design/MenuButtonsIconsViewDelegate.h"
#include "Design/MenuInspectorControls.h"
#include "Extensions/ColorButton.h"
#include "Inspectors/ProjectImageCopy.h"

#include <QLineEdit>
#include <QPushButton>

MenuButtonsIconsView::MenuButtonsIconsView(const QRectF& frame)
    : View(frame)
{
    m_title = new QLineEdit(this);
    m_title->setObjectName(QStringLiteral("ModuleTitle"));
    // Shown only: the module is renamed in its own panel.
    m_title->setReadOnly(true);
    m_backgroundColor = new ColorButton(this);
    m_backgroundColor->setObjectName(QStringLiteral("ModuleColorWell"));
    m_backgroundColor->setFlat(true);
    m_iconWidget = new WidgetDropZoneImage();
    m_iconWidget->setObjectName(QStringLiteral("ModuleIconWell"));
    m_backgroundWidget = new WidgetDropZoneImage();
    m_backgroundWidget->setObjectName(QStringLiteral("ModuleBackgroundWell"));
    // Each well is added to the row, given the shared dashed look, and gets this row as delegate
    // and data source, so its picture comes from imageWidgetDropZoneImage().
    for (WidgetDropZoneImage* well : {m_iconWidget, m_backgroundWidget}) {
        addSubview(well);
        MenuInspectorControls::dashWell(well);
        well->setDelegate(this);
        well->setDataSource(this);
    }
    QObject::connect(m_backgroundColor, &QPushButton::clicked, this, [this] { clickButtonColor(); });
    // Placed again now that every control exists; the m_title check in setFrame returns early
    // before then.
    setFrame(frame);
}

MenuButtonsIconsView::~MenuButtonsIconsView()
{
    MenuInspectorControls::releaseWell(m_iconWidget);
    MenuInspectorControls::releaseWell(m_backgroundWidget);
}

void MenuButtonsIconsView::setFrame(const QRectF& frame)
{
    View::setFrame(frame);
    if (!m_title)
        return;
    const double w = frame.width();
    const double h = frame.height();
    // The title gives way to the wells in a narrow column.
    m_title->setGeometry(QRectF(10, (h - 20) / 2, std::clamp(w - 180, 0.0, 150.0), 20).toRect());
    // For the 60-point row, (60 - 24) / 2 puts the colour well at y 18, and (60 - 48) / 2 puts the
    // picture wells at y 6.
    m_backgroundColor->setGeometry(QRectF(w - 160, (h - 24) / 2, 24, 24).toRect());
    m_iconWidget->setFrame(QRectF(w - 126, (h - 48) / 2, 48, 48));
    m_backgroundWidget->setFrame(QRectF(w - 68, (h - 48) / 2, 48, 48));
}

void MenuButtonsIconsView::refresh()
{
    const OneModulePtr module = this->module();
    // With no module, the row shows an empty title and an invalid colour.
    m_title->setText(module ? module->title() : QString());
    m_backgroundColor->setColor(module ? module->colorButton() : QColor());
    m_iconWidget->refresh();
    m_backgroundWidget->refresh();
}

void MenuButtonsIconsView::clickButtonColor()
{
    const OneModulePtr module = this->module();
    // The popover starts at the module's colour, or an invalid one when there is no module, and
    // sends each pick to buttonColorChanged.
    MenuInspectorControls::openPopover(m_backgroundColor, module ? module->colorButton() : QColor(), this,
                                       [this](const QColor& color) { buttonColorChanged(color); });
}

void MenuButtonsIconsView::buttonColorChanged(const QColor& color)
{
    // The well takes the colour and the delegate is told even when the module has gone; only the
    // module's write is skipped.
    m_backgroundColor->setColor(color);
    if (const OneModulePtr module = this->module())
        module->setColorButton(color);
    if (m_delegate)
        m_delegate->cellViewUpdated(this);
}

Image MenuButtonsIconsView::imageWidgetDropZoneImage(WidgetDropZoneImage* well)
{
    const OneModulePtr module = this->module();
    if (!module)
        return {};
    // The wells are told apart by pointer, and any other well gets an empty image.
    if (well == m_iconWidget)
        return ProjectImageCopy::projectImage(module->buttonIconName());
    if (well == m_backgroundWidget)
        return ProjectImageCopy::projectImage(module->buttonBackgroundName());
    return {};
}

void MenuButtonsIconsView::setImageName(WidgetDropZoneImage* well, const QString& name)
{
    const OneModulePtr module = this->module();
    if (!module)
        return;
    if (well == m_iconWidget)
        module->setButtonIconName(name);
    else if (well == m_backgroundWidget)
        module->setButtonBackgroundName(name);
}

void MenuButtonsIconsView::widgetDropZoneImage(WidgetDropZoneImage* well, const QString& imagePath)
{
    // The menu is not redrawn: it shows the picture at its next redraw.
    const QString name = ProjectImageCopy::takeIntoWell(well, imagePath);
    // An empty name means the copy failed, and the module keeps its old picture name.
    if (!name.isEmpty())
        setImageName(well, name);
}

void MenuButtonsIconsView::deleteWidgetDropZone(WidgetDropZoneImage* well)
{
    // The well is cleared first; with no module only the well changes.
    ProjectImageCopy::clearWell(well);
    setImageName(well, QString());
}
