#include "Inspectors/AppInfosIconController.h"

#include "App/OneProject.h"
#include "Inspectors/InspectorAlert.h"
#include "Inspectors/InspectorLayout.h"
#include "Inspectors/ProjectImageCopy.h"
#include "Platform/Localized.h"

#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

namespace {
namespace appinfosicon {

QPointer<AppInfosIconController>& shared()
{
    static QPointer<AppInfosIconController> instance;
    return instance;
}

// A well under its caption, as wide as the body; the picture is fitted into it.
WidgetDropZoneImage* addWell(View* body, const QString& caption, int y, int height, const QString& objectName)
{
    InspectorLayout::label(caption, QRect(16, y, 228, 20), body);
    auto* well = new WidgetDropZoneImage(QRectF(16, y + 22, 228, height));
    well->setObjectName(objectName);
    body->addSubview(well);
    return well;
}

} // namespace appinfosicon
}

AppInfosIconController::AppInfosIconController()
{
    // The layout "AppInfosIcon": the app's name, then the icon well and the
    // two launch-picture wells one under the other, then the button that
    // restores the defaults, over a word on removing one picture.
    m_oView = InspectorLayout::body(816);
    m_oView->setObjectName(QStringLiteral("AppInfosIcon"));
    m_oAppName = InspectorLayout::field(Localized(QStringLiteral("APP_INFOS_APP_NAME")), 12, m_oView);
    m_oAppName->setObjectName(QStringLiteral("AppName"));
    m_oRegularDropView = appinfosicon::addWell(m_oView, Localized(QStringLiteral("APP_INFOS_ICON")), 74, 170, QStringLiteral("RegularDropView"));
    m_oiPhone4DropView = appinfosicon::addWell(m_oView, Localized(QStringLiteral("APP_INFOS_SPLASH_SMALL")), 280, 190,
                                 QStringLiteral("iPhone4DropView"));
    m_oiPhone6PlusDropView = appinfosicon::addWell(m_oView, Localized(QStringLiteral("APP_INFOS_SPLASH_LARGE")), 506, 190,
                                     QStringLiteral("iPhone6PlusDropView"));
    m_oRestoreDefaults = new QPushButton(Localized(QStringLiteral("APP_INFOS_RESTORE_DEFAULTS")), m_oView);
    m_oRestoreDefaults->setObjectName(QStringLiteral("RestoreDefaults"));
    m_oRestoreDefaults->setGeometry(16, 730, 150, 28);
    InspectorLayout::info(Localized(QStringLiteral("APP_INFOS_WELLS_INFO")), QRect(16, 764, 228, 44), m_oView);
    connect(m_oAppName, &QLineEdit::textEdited, this, [this] { changeAppName(); });
    connect(m_oAppName, &QLineEdit::editingFinished, this, [this] { announceInspectorChange(this); });
    connect(m_oRestoreDefaults, &QPushButton::clicked, this, [this] { restoreDefaults(); });

    m_wells = {
        {m_oRegularDropView, &ModuleSplashscreen::iconName, &ModuleSplashscreen::setIconName, "Icon_"},
        {m_oiPhone4DropView, &ModuleSplashscreen::iPhone4ImageName, &ModuleSplashscreen::setIPhone4ImageName,
         "SplashScreen_5_"},
        {m_oiPhone6PlusDropView, &ModuleSplashscreen::iPhone6PlusImageName, &ModuleSplashscreen::setIPhone6PlusImageName,
         "SplashScreen_6_"},
    };
    appinfosicon::shared() = this;
    const struct {
        WidgetDropZoneImage* well;
        qint32 width, height;
        const char* title;
        qint32 iconSize, fontSize;
    } setup[] = {
        {m_oRegularDropView, 512, 512, "Drop your icon here", 80, 24},
        {m_oiPhone4DropView, 640, 960, "Drop your image here", 64, 14},
        {m_oiPhone6PlusDropView, 1242, 2208, "Drop your image here", 64, 14},
    };
    for (const auto& row : setup) {
        row.well->setDelegate(this);
        row.well->setDataSource(this);
        row.well->setRequiredWidth(row.width);
        row.well->setRequiredHeight(row.height);
        row.well->setTitle(Localized(QLatin1String(row.title)));
        row.well->setIconSize(row.iconSize);
        row.well->setFontSize(row.fontSize);
    }
}

AppInfosIconController::~AppInfosIconController()
{
    for (const Well& well : m_wells) {
        well.view->setDelegate(nullptr);
        well.view->setDataSource(nullptr);
    }
    delete m_oView;
}

AppInfosIconController* AppInfosIconController::sharedController()
{
    return appinfosicon::shared();
}

QWidget* AppInfosIconController::view() const
{
    return m_oView;
}

const AppInfosIconController::Well* AppInfosIconController::wellOf(const WidgetDropZoneImage* zone) const
{
    for (const Well& well : m_wells) {
        if (well.view == zone)
            return &well;
    }
    return nullptr;
}

void AppInfosIconController::setItem(ModuleSplashscreen* module)
{
    m_module = module;
    const OneProject* project = OneModule::openProject();
    m_oAppName->setText(project ? project->appName() : QString());
    for (const Well& well : m_wells)
        well.view->refresh();
}

void AppInfosIconController::changeAppName()
{
    OneProject* project = OneModule::openProject();
    if (!project)
        return;
    project->setAppName(InspectorLayout::typedText(m_oAppName));
    project->setAppNameNotSet(false);
}

void AppInfosIconController::restoreDefaults()
{
    if (ModuleSplashscreen* module = m_module.data()) {
        for (const Well& well : m_wells)
            (module->*well.setName)(QString());
    }
    for (const Well& well : m_wells)
        well.view->refresh();
    refreshPreview();
}

Image AppInfosIconController::imageWidgetDropZoneImage(WidgetDropZoneImage* zone)
{
    const Well* well = wellOf(zone);
    const ModuleSplashscreen* module = m_module.data();
    return well && module ? ProjectImageCopy::projectImage((module->*well->name)()) : Image();
}

void AppInfosIconController::widgetDropZoneImage(WidgetDropZoneImage* zone, const QString& imagePath)
{
    // The app's icon and launch files are PNG files made from these pictures;
    // only a file that says it is one, in either case, is taken.
    if (QFileInfo(imagePath).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) != 0) {
        showInspectorAlert(QStringLiteral("You must provide a PNG file."));
        return;
    }
    const Well* well = wellOf(zone);
    ModuleSplashscreen* module = m_module.data();
    if (!well || !module)
        return;
    const QString name = ProjectImageCopy::takeIntoWell(zone, imagePath, QLatin1String(well->prefix));
    if (name.isEmpty())
        return; // told to the user; the module keeps its earlier picture
    (module->*well->setName)(name);
    refreshPreview();
}

void AppInfosIconController::deleteWidgetDropZone(WidgetDropZoneImage* zone)
{
    const Well* well = wellOf(zone);
    ModuleSplashscreen* module = m_module.data();
    if (!well || !module)
        return;
    if (OneProject* project = OneModule::openProject(); project && !(module->*well->name)().isEmpty())
        project->deleteImage((module->*well->name)());
    ProjectImageCopy::clearWell(zone);
    (module->*well->setName)(QString());
    refreshPreview();
}

void AppInfosIconController::sizeDoesNotMatch(WidgetDropZoneImage* zone)
{
    showInspectorAlert(Localized(QStringLiteral("IMAGE_SIZE_NEEDED")).arg(zone->requiredWidth()).arg(zone->requiredHeight()));
}

void AppInfosIconController::fileFormatDoesNotMatch(WidgetDropZoneImage*)
{
    showInspectorAlert(QStringLiteral("You must provide a PNG file."));
}

void AppInfosIconController::refreshPreview()
{
    // The splash page would otherwise go on showing a picture that is no
    // longer named, or no longer in the project.
    if (ModuleSplashscreen* module = m_module.data())
        module->refresh();
    announceInspectorChange(this);
}
