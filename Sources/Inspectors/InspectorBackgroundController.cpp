/*
 * Edits the selected screen's background: its colour through a colour well and popover, and its
 * picture through a drop zone for which this controller is both delegate and data source. setItem
 * binds a screen. Each change is written to that screen, which is then refreshed while a
 * PageAlertsKept for the open project is alive. A dropped PNG is copied into the project, named on
 * the screen and switches the screen to picture mode.
 */
#include "Inspectors/InspectorBackgroundController.h"

#include "App/OneModule.h"
#include "Canvas/PageAlertsKept.h"
#include "Canvas/iOSSimpleView.h"
#include "Extensions/ColorButton.h"
#include "Inspectors/InspectorAlert.h"
#include "Inspectors/InspectorLayout.h"
#include "Inspectors/ProjectImageCopy.h"
#include "Platform/ColorPopover.h"
#include "Platform/Localized.h"
#include "Platform/NotificationCenter.h"

#include <QFileInfo>
#include <QLabel>

namespace {
namespace inspectorbackground {

// The screen's background mode that draws its picture over its colour.
constexpr qint32 kPictureMode = 3;

QPointer<InspectorBackgroundController>& shared()
{
    // A QPointer, so a destroyed instance reads as null and sharedController builds a new one.
    static QPointer<InspectorBackgroundController> instance;
    return instance;
}

} // namespace inspectorbackground
}

InspectorBackgroundController::InspectorBackgroundController()
{
    // The layout "InspectorBackground": the colour row, then the picture well
    // (a phone screen's proportions) beside its information text.
    m_view = InspectorLayout::body(252);
    m_view->setObjectName(QStringLiteral("InspectorBackground"));
    InspectorLayout::label(Localized(QStringLiteral("INSPECTOR_BACKGROUND_COLOR")), QRect(16, 14, 150, 20), m_view);
    m_oColorButton = new ColorButton(m_view);
    m_oColorButton->setObjectName(QStringLiteral("BackgroundColorWell"));
    m_oColorButton->setGeometry(172, 10, 52, 28);
    InspectorLayout::label(Localized(QStringLiteral("INSPECTOR_BACKGROUND_IMAGE")), QRect(16, 50, 200, 20), m_view);
    m_oiPhone5DropView = new WidgetDropZoneImage(QRectF(16, 76, 90, 160));
    m_oiPhone5DropView->setObjectName(QStringLiteral("BackgroundImageWell"));
    m_oiPhone5DropView->setIconSize(32);
    m_oiPhone5DropView->setFontSize(11);
    m_view->addSubview(m_oiPhone5DropView);
    m_oImageInfos = InspectorLayout::info(Localized(QStringLiteral("INSPECTOR_BACKGROUND_IMAGE_INFO")),
                                          QRect(118, 76, 126, 160), m_view);
    QObject::connect(m_oColorButton, &QPushButton::clicked, this, [this] { changeColor(); });

    // Recorded when the layout is made: the instance made last is the shared one.
    inspectorbackground::shared() = this;
    m_oiPhone5DropView->setDelegate(this);
    m_oiPhone5DropView->setDataSource(this);
}

InspectorBackgroundController::~InspectorBackgroundController()
{
    // The drop zone is detached before its parent view is deleted, so it no longer names this
    // controller while the view is torn down.
    if (m_oiPhone5DropView) {
        m_oiPhone5DropView->setDelegate(nullptr);
        m_oiPhone5DropView->setDataSource(nullptr);
    }
    delete m_view;
}

InspectorBackgroundController* InspectorBackgroundController::sharedController()
{
    if (!inspectorbackground::shared())
        inspectorbackground::shared() = new InspectorBackgroundController; // kept for the whole run
    return inspectorbackground::shared();
}

QWidget* InspectorBackgroundController::view() const
{
    return m_view;
}

void InspectorBackgroundController::setItem(iOSSimpleView* screen)
{
    m_simpleView = screen;
    m_oColorButton->setColor(screen ? screen->backgroundColor() : QColor());
    // Refreshed after the screen is stored, so the well reflects the new screen, or no screen.
    m_oiPhone5DropView->refresh();
}

void InspectorBackgroundController::changeColor()
{
    const iOSSimpleView* screen = m_simpleView.get();
    // A screen without a colour of its own shows white.
    const QColor current = screen && screen->backgroundColor().isValid() ? screen->backgroundColor() : QColor(Qt::white);
    ColorPopover::shared()->showRelativeToWidget(m_oColorButton, current, this,
                                                 [this](const QColor& color) { colorChanged(color); });
}

void InspectorBackgroundController::colorChanged(const QColor& color)
{
    // The well shows the chosen colour even when no screen is bound any more.
    m_oColorButton->setColor(color);
    iOSSimpleView* screen = m_simpleView.get();
    if (!screen)
        return;
    screen->setBackgroundColor(color);
    // Alive until the method returns, so it spans the refresh.
    const PageAlertsKept kept(OneModule::openProject());
    screen->refresh();
}

Image InspectorBackgroundController::imageWidgetDropZoneImage(WidgetDropZoneImage*)
{
    const iOSSimpleView* screen = m_simpleView.get();
    return screen ? ProjectImageCopy::projectImage(screen->backgroundImageName()) : Image();
}

void InspectorBackgroundController::widgetDropZoneImage(WidgetDropZoneImage* zone, const QString& imagePath)
{
    // Only a PNG named so, in either case, becomes a background.
    if (QFileInfo(imagePath).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) != 0) {
        fileFormatDoesNotMatch(zone);
        return;
    }
    iOSSimpleView* screen = m_simpleView.get();
    // With no screen bound, the drop is ignored without an alert and nothing is copied.
    if (!screen)
        return;
    const QString name = ProjectImageCopy::takeIntoWell(zone, imagePath);
    // An empty name means the copy gave nothing, and the screen is left unchanged.
    if (name.isEmpty())
        return;
    screen->setBackgroundImageName(name);
    // A screen draws its picture only in the picture mode; a dropped picture
    // that did not show would look like a drop that failed.
    screen->setModeBackground(inspectorbackground::kPictureMode);
    const PageAlertsKept kept(OneModule::openProject());
    screen->refresh();
    // The canvas is told to redraw only here; colour changes and removals just refresh the screen.
    NotificationCenter::defaultCenter().post(QStringLiteral("UpdateCanvas"), this);
}

void InspectorBackgroundController::deleteWidgetDropZone(WidgetDropZoneImage* zone)
{
    // The well is cleared even when no screen is bound.
    ProjectImageCopy::clearWell(zone);
    if (iOSSimpleView* screen = m_simpleView.get()) {
        screen->setBackgroundImageName(QString());
        const PageAlertsKept kept(OneModule::openProject());
        screen->refresh();
    }
}

void InspectorBackgroundController::fileFormatDoesNotMatch(WidgetDropZoneImage*)
{
    showInspectorAlert(Localized(QStringLiteral("You must provide a PNG file.")));
}
